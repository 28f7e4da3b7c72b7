// Owner of one VARIANT: cleared when replaced or destroyed.
#pragma once

#include "xps/platform/com/variant.h"

class VariantValue {
 public:
  VariantValue() { VariantInit(&value_); }
  VariantValue(const VariantValue& other) : VariantValue() { VariantCopy(&value_, &other.value_); }
  VariantValue& operator=(const VariantValue& other) {
    if (this != &other)
      VariantCopy(&value_, &other.value_);
    return *this;
  }
  ~VariantValue() { VariantClear(&value_); }

  // A deep copy of value.
  static VariantValue CopyOf(const VARIANT& value) {
    VariantValue copy;
    VariantCopy(&copy.value_, &value);
    return copy;
  }

  const VARIANT& get() const { return value_; }
  VARIANT* Receive() {
    VariantClear(&value_);
    return &value_;
  }

 private:
  VARIANT value_;
};
