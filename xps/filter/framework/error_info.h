// CXDErrorInfo: the words that go with a filter's request to stop the job, handed to the
// pipeline beside the HRESULT (IImgErrorInfo), so that the user learns what was wrong
// and where, not only a code.
#pragma once

#include <string_view>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_object.h"
#include "xps/platform/pipeline/pipeline_filter.h"

class CXDErrorInfo : public CXDComObject<IImgErrorInfo> {
 public:
  // A copy of description. Out of memory throws E_OUTOFMEMORY.
  explicit CXDErrorInfo(std::u16string_view description);

  // A copy of the description; E_POINTER for a null out, E_OUTOFMEMORY.
  HRESULT GetDescription(BSTR* pbstrDescription) override;

 protected:
  ~CXDErrorInfo() override = default;

 private:
  CXDBstr description_;
};
