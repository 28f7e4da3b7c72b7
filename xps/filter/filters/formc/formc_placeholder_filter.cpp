// A stand-in form-create filter object until the filter itself is built: it answers
// IUnknown and IPrintPipelineFilter, accepts the pipeline's interfaces and cannot run a
// job yet.
#include "xps/filter/filters/formc/formc_filter_creator.h"
#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace {

class CXDFormCreatePlaceholderFilter : public CXDComObject<IPrintPipelineFilter> {
 public:
  CXDFormCreatePlaceholderFilter() : CXDComObject(IID_IPrintPipelineFilter) {}

  HRESULT InitializeFilter(IInterFilterCommunicator*,
                           IPrintPipelinePropertyBag*,
                           IPrintPipelineManagerControl*) override {
    return S_OK;
  }
  HRESULT ShutdownOperation() override { return S_OK; }
  HRESULT StartOperation() override { return E_NOTIMPL; }
};

}  // namespace

HRESULT CreateFormCreateFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDFormCreatePlaceholderFilter>(riid, ppv);
}
