// CXDBstrValue: a BSTR held by a value record. Unlike CXDBstr it is copyable: a copy
// duplicates the string, so that records copied by value (the settings of one page kept
// for comparison with the next) own their texts. A null string reads as empty.
#pragma once

#include "xps/platform/com/bstr.h"

class CXDBstrValue {
 public:
  CXDBstrValue() = default;
  // A copy of text (null stays null). Out of memory throws E_OUTOFMEMORY.
  explicit CXDBstrValue(const WCHAR* text);
  CXDBstrValue(const CXDBstrValue& other);
  CXDBstrValue(CXDBstrValue&& other) noexcept;
  // Frees the old string first; assigning a value to itself does nothing.
  CXDBstrValue& operator=(const CXDBstrValue& other);
  CXDBstrValue& operator=(CXDBstrValue&& other) noexcept;
  ~CXDBstrValue();

  BSTR Get() const { return text_; }
  // Never null: "" for a null string.
  const WCHAR* Text() const { return text_ != nullptr ? text_ : u""; }
  UINT Length() const { return SysStringLen(text_); }
  bool IsEmpty() const { return Length() == 0; }
  // Replaces the string with a copy of text. Out of memory throws E_OUTOFMEMORY.
  void Assign(const WCHAR* text);
  // Frees the string and gives its slot, for an out-parameter.
  BSTR* Put();
  // Frees the string and takes over text.
  void Attach(BSTR text);
  // Exact comparison of the texts; null equals empty.
  bool Equals(const WCHAR* text) const;

 private:
  BSTR text_ = nullptr;
};
