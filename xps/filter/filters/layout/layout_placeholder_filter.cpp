// A stand-in layout filter object until the filter itself is built: it answers
// IUnknown and IPrintPipelineFilter, accepts the pipeline's interfaces and cannot run a
// job yet.
#include "xps/filter/filters/layout/layout_filter_creator.h"
#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace {

class CXDLayoutPlaceholderFilter : public CXDComObject<IPrintPipelineFilter> {
 public:
  CXDLayoutPlaceholderFilter() : CXDComObject(IID_IPrintPipelineFilter) {}

  HRESULT InitializeFilter(IInterFilterCommunicator*,
                           IPrintPipelinePropertyBag*,
                           IPrintPipelineManagerControl*) override {
    return S_OK;
  }
  HRESULT ShutdownOperation() override { return S_OK; }
  HRESULT StartOperation() override { return E_NOTIMPL; }
};

}  // namespace

HRESULT CreateLayoutFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDLayoutPlaceholderFilter>(riid, ppv);
}
