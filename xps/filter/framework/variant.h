// CXDVariant: owns one VARIANT and clears it.
#pragma once

#include "xps/platform/com/variant.h"

class CXDVariant {
 public:
  CXDVariant() { VariantInit(&value_); }
  // A VT_UNKNOWN holding p, with a reference added when p is not null: the form in which
  // a stream is handed to the SAX reader and to a DOM document's load.
  explicit CXDVariant(IUnknown* p);
  CXDVariant(const CXDVariant&) = delete;
  CXDVariant& operator=(const CXDVariant&) = delete;
  ~CXDVariant() { Clear(); }

  // Frees what the value holds and leaves it VT_EMPTY.
  void Clear();

  const VARIANT& Get() const { return value_; }
  VARIANT* GetAddress() { return &value_; }
  // Clears the value and gives its address, for an out-parameter.
  VARIANT* Put() {
    Clear();
    return &value_;
  }

 private:
  VARIANT value_;
};
