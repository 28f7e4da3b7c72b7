#include "tests/support/fake_property_bag.h"

#include "tests/support/fake_read_stream_factory.h"

namespace xps_test {

ComRef<FakePropertyBag> FakePropertyBag::Create() {
  return Make<FakePropertyBag>();
}

FakePropertyBag::~FakePropertyBag() {
  for (auto& entry : values_)
    VariantClear(&entry.second);
}

HRESULT FakePropertyBag::AddProperty(LPCWSTR pszName, const VARIANT* pVar) {
  if (pszName == nullptr || pVar == nullptr)
    return E_POINTER;
  VARIANT& slot = values_[pszName];
  // A new slot is zeroed, which is VT_EMPTY.
  return VariantCopy(&slot, pVar);
}

HRESULT FakePropertyBag::GetProperty(LPCWSTR pszName, VARIANT* pVar) {
  if (pszName == nullptr || pVar == nullptr)
    return E_POINTER;
  VariantInit(pVar);
  const std::u16string name(pszName);
  ++reads_[name];
  auto failure = failures_.find(name);
  if (failure != failures_.end())
    return failure->second;
  auto value = values_.find(name);
  if (value == values_.end())
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  return VariantCopy(pVar, &value->second);
}

BOOL FakePropertyBag::DeleteProperty(LPCWSTR pszName) {
  if (pszName == nullptr)
    return FALSE;
  auto value = values_.find(pszName);
  if (value == values_.end())
    return FALSE;
  VariantClear(&value->second);
  values_.erase(value);
  return TRUE;
}

void FakePropertyBag::SetPrintTicket(const std::string& xml) {
  ComRef<FakeReadStreamFactory> factory = FakeReadStreamFactory::Create(xml);
  SetUnknown(kPropertyPerUserPrintTicket, factory.get());
}

void FakePropertyBag::SetString(const std::u16string& name, const std::u16string& value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  AddProperty(name.c_str(), &v);
  VariantClear(&v);
}

void FakePropertyBag::SetUnknown(const std::u16string& name, IUnknown* value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_UNKNOWN;
  v.punkVal = value;  // borrowed: AddProperty copies with a reference of its own
  AddProperty(name.c_str(), &v);
}

void FakePropertyBag::SetHandle(const std::u16string& name, HANDLE value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_UINT_PTR;
  v.uintPtrVal = reinterpret_cast<ULONG_PTR>(value);
  AddProperty(name.c_str(), &v);
}

void FakePropertyBag::SetUint(const std::u16string& name, ULONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_UI4;
  v.ulVal = value;
  AddProperty(name.c_str(), &v);
}

void FakePropertyBag::SetVariant(const std::u16string& name, const VARIANT& value) {
  AddProperty(name.c_str(), &value);
}

void FakePropertyBag::FailGet(const std::u16string& name, HRESULT hr) {
  if (SUCCEEDED(hr)) {
    failures_.erase(name);
  } else {
    failures_[name] = hr;
  }
}

int FakePropertyBag::readsOf(const std::u16string& name) const {
  auto found = reads_.find(name);
  return found != reads_.end() ? found->second : 0;
}

}  // namespace xps_test
