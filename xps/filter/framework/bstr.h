// CXDBstr: owns one BSTR and frees it. A null BSTR is the empty string, as in COM.
#pragma once

#include "xps/platform/com/bstr.h"

class CXDBstr {
 public:
  CXDBstr() = default;
  // A copy of text; a null text holds null. Out of memory throws E_OUTOFMEMORY.
  explicit CXDBstr(const WCHAR* text);
  CXDBstr(const CXDBstr&) = delete;
  CXDBstr& operator=(const CXDBstr&) = delete;
  CXDBstr(CXDBstr&& other) noexcept : text_(other.Detach()) {}
  CXDBstr& operator=(CXDBstr&& other) noexcept {
    if (this != &other)
      Attach(other.Detach());
    return *this;
  }
  ~CXDBstr() { SysFreeString(text_); }

  // A new string of the texts one after the other; a null text counts as empty. Out of
  // memory throws E_OUTOFMEMORY.
  static CXDBstr Concat(const WCHAR* first, const WCHAR* second, const WCHAR* third = nullptr);

  BSTR Get() const { return text_; }
  // The text, or "" when null: never null, for code that needs a zero-terminated text.
  const WCHAR* Text() const { return text_ != nullptr ? text_ : u""; }
  UINT Length() const { return SysStringLen(text_); }
  bool IsNull() const { return text_ == nullptr; }

  // Frees the held string and gives its slot, for an out-parameter.
  BSTR* Put() {
    Attach(nullptr);
    return &text_;
  }
  // Frees the held string and holds text.
  void Attach(BSTR text) {
    if (text != text_)
      SysFreeString(text_);
    text_ = text;
  }
  // Hands the string to the caller, who frees it.
  BSTR Detach() {
    BSTR text = text_;
    text_ = nullptr;
    return text;
  }

 private:
  BSTR text_ = nullptr;
};
