#include "xps/filter/framework/bstr_value.h"

#include <utility>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"

namespace {

BSTR CopyOrThrow(BSTR text) {
  if (text == nullptr)
    return nullptr;
  BSTR copy = SysAllocStringLen(text, SysStringLen(text));
  if (copy == nullptr)
    throw CXDException(E_OUTOFMEMORY);
  return copy;
}

}  // namespace

CXDBstrValue::CXDBstrValue(const WCHAR* text) {
  Assign(text);
}

CXDBstrValue::CXDBstrValue(const CXDBstrValue& other) : text_(CopyOrThrow(other.text_)) {}

CXDBstrValue::CXDBstrValue(CXDBstrValue&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)) {}

CXDBstrValue& CXDBstrValue::operator=(const CXDBstrValue& other) {
  if (other.text_ != text_)
    Attach(CopyOrThrow(other.text_));
  return *this;
}

CXDBstrValue& CXDBstrValue::operator=(CXDBstrValue&& other) noexcept {
  if (this != &other)
    Attach(std::exchange(other.text_, nullptr));
  return *this;
}

CXDBstrValue::~CXDBstrValue() {
  SysFreeString(text_);
}

void CXDBstrValue::Assign(const WCHAR* text) {
  if (text == nullptr) {
    Attach(nullptr);
    return;
  }
  BSTR copy = SysAllocString(text);
  if (copy == nullptr)
    throw CXDException(E_OUTOFMEMORY);
  Attach(copy);
}

BSTR* CXDBstrValue::Put() {
  Attach(nullptr);
  return &text_;
}

void CXDBstrValue::Attach(BSTR text) {
  if (text != text_)
    SysFreeString(text_);
  text_ = text;
}

bool CXDBstrValue::Equals(const WCHAR* text) const {
  return SameText(Text(), text);
}
