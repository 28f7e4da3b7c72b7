// A stand-in pattern filter object until the filter itself is built: it answers
// IUnknown and IPrintPipelineFilter, accepts the pipeline's interfaces and cannot run a
// job yet.
#include "xps/filter/filters/pattern/pattern_filter_creator.h"
#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace {

class CXDPatternPlaceholderFilter : public CXDComObject<IPrintPipelineFilter> {
 public:
  CXDPatternPlaceholderFilter() : CXDComObject(IID_IPrintPipelineFilter) {}

  HRESULT InitializeFilter(IInterFilterCommunicator*,
                           IPrintPipelinePropertyBag*,
                           IPrintPipelineManagerControl*) override {
    return S_OK;
  }
  HRESULT ShutdownOperation() override { return S_OK; }
  HRESULT StartOperation() override { return E_NOTIMPL; }
};

}  // namespace

HRESULT CreatePatternFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDPatternPlaceholderFilter>(riid, ppv);
}
