// The test filter of the layout filter's source page objects: every page of the job
// becomes a source page object on Letter paper with a printable area
// inset on every side, clipped to that area and rewritten in place. Its class ID chooses
// the ticket changes the page objects carry.
#include "tests/filter/filters/layout/test_filter/test_filters.h"
#include "xps/filter/base/xps_filter.h"
#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/filters/layout/sheets/source_page.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/module_entry.h"

namespace {

// Letter paper in XPS units, with a printable area inset by kMargin on every side
// (tests/e2e/test_layout_source_page.py knows both, and the class IDs below).
constexpr double kMargin = 24;
constexpr CXDSize kPaper = {816, 1056};
constexpr CXDRect kPrintable = {kMargin, kMargin, 816 - 2 * kMargin, 1056 - 2 * kMargin};

template <int Flags>
class SourcePageFilter : public CXDXpsFilter {
 protected:
  ~SourcePageFilter() override = default;

  HRESULT OnFixedPage(IFixedPage* page) override {
    if (page == nullptr)
      return E_POINTER;
    CXDSourcePage source(kPaper, kPrintable, page);
    RETURN_IF_FAILED(source.ClipToContent());
    RETURN_IF_FAILED(source.AddTicketFlags(Flags));
    return source.Write(GetWriter());
  }
};

// {0F0F0002-0000-4000-8000-000000000001}: every page rewritten in place, no ticket change.
constexpr CLSID kInPlace = {0x0F0F0002, 0x0000, 0x4000, {0x80, 0x00, 0, 0, 0, 0, 0, 0x01}};
// {0F0F0002-0000-4000-8000-000000000002}: the same, every page's ticket marking it an
// inserted blank page (a page without a ticket gets one).
constexpr CLSID kMarkedBlank = {0x0F0F0002, 0x0000, 0x4000, {0x80, 0x00, 0, 0, 0, 0, 0, 0x02}};

}  // namespace

HRESULT GetSourcePageFilter(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (IsEqualCLSID(rclsid, kMarkedBlank)) {
    return ModuleDllGetClassObject(rclsid, kMarkedBlank,
                                   CreateComObject<SourcePageFilter<TF_INSERT_BLANK>>, riid, ppv);
  }
  return ModuleDllGetClassObject(rclsid, kInPlace, CreateComObject<SourcePageFilter<0>>, riid, ppv);
}
