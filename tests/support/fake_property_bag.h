// An IPrintPipelinePropertyBag holding copies of the values a test puts in, with
// setters for the kinds of value the pipeline passes: the base ticket as a stream
// factory (VT_UNKNOWN), names (VT_BSTR), handles (VT_UINT_PTR) and the job id (VT_UI4).
#pragma once

#include <map>
#include <string>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace xps_test {

class FakePropertyBag : public FakeComObject<IPrintPipelinePropertyBag> {
 public:
  static ComRef<FakePropertyBag> Create();

  ~FakePropertyBag() override;

  HRESULT AddProperty(LPCWSTR pszName, const VARIANT* pVar) override;
  // A missing name answers 0x80070490 with the value left empty.
  HRESULT GetProperty(LPCWSTR pszName, VARIANT* pVar) override;
  BOOL DeleteProperty(LPCWSTR pszName) override;

  // "PerUserPrintTicket": a stream factory over the ticket's XML.
  void SetPrintTicket(const std::string& xml);
  void SetString(const std::u16string& name, const std::u16string& value);
  void SetUnknown(const std::u16string& name, IUnknown* value);
  void SetHandle(const std::u16string& name, HANDLE value);
  void SetUint(const std::u16string& name, ULONG value);
  // Any value, stored as given (to test values of the wrong type).
  void SetVariant(const std::u16string& name, const VARIANT& value);
  // GetProperty of that name answers hr; S_OK to stop.
  void FailGet(const std::u16string& name, HRESULT hr);

  bool Has(const std::u16string& name) const { return values_.count(name) != 0; }
  int readsOf(const std::u16string& name) const;

 private:
  std::map<std::u16string, VARIANT> values_;
  std::map<std::u16string, HRESULT> failures_;
  std::map<std::u16string, int> reads_;
};

}  // namespace xps_test
