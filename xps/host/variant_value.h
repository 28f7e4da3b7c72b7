// Owner of one VARIANT: cleared when replaced or destroyed.
#pragma once

#include <string>

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/variant.h"

// value_ is a valid VARIANT from construction on, which the VariantClear in the destructor relies
// on.
class VariantValue {
 public:
  VariantValue() { VariantInit(&value_); }
  // The default constructor runs first because VariantCopy clears its destination, which must be
  // initialised by then.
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

  // The values of the property bag: an interface, a handle, a text, a number.
  static VariantValue Unknown(IUnknown* value) {
    VariantValue made;
    made.value_.vt = VT_UNKNOWN;
    made.value_.punkVal = value;
    // Balances the Release that VariantClear makes later; value must not be null.
    value->AddRef();
    return made;
  }
  static VariantValue Handle(HANDLE handle) {
    VariantValue made;
    // VariantClear treats this type as a plain number, so the handle is not closed here and its
    // owner must keep it open while it is used.
    made.value_.vt = VT_UINT_PTR;
    made.value_.uintPtrVal = reinterpret_cast<ULONG_PTR>(handle);
    return made;
  }
  static VariantValue Text(const std::u16string& value) {
    VariantValue made;
    made.value_.vt = VT_BSTR;
    made.value_.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return made;
  }
  static VariantValue UnsignedLong(ULONG value) {
    VariantValue made;
    made.value_.vt = VT_UI4;
    made.value_.ulVal = value;
    return made;
  }

  const VARIANT& get() const { return value_; }
  VARIANT* Receive() {
    // The old value is released first, as a callee filling an out-parameter would overwrite it.
    VariantClear(&value_);
    return &value_;
  }

 private:
  VARIANT value_;
};
