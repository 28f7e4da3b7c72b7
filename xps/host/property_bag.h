// The pipeline's property bag: named values every filter of the run shares.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "xps/host/com_object.h"
#include "xps/host/variant_value.h"
#include "xps/platform/pipeline/pipeline_filter.h"

class PropertyBag : public ComObject<IPrintPipelinePropertyBag> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // Stores a copy; an existing value of that name is replaced.
  HRESULT AddProperty(LPCWSTR pszName, const VARIANT* pVar) override;
  // HRESULT_FROM_WIN32(ERROR_NOT_FOUND) for a name that has no value.
  HRESULT GetProperty(LPCWSTR pszName, VARIANT* pVar) override;
  BOOL DeleteProperty(LPCWSTR pszName) override;

 private:
  std::mutex lock_;
  std::map<std::u16string, VariantValue> values_;
};
