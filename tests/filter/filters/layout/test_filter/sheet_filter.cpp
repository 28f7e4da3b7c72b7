// The test filter of the layout filter's sheets: every page of the job becomes a source page on
// Letter paper (in the orientation of the job) with a printable area inset on every side, and goes
// onto N-up sheets or a poster. Each sheet after the first asks for the orientation of the sheet
// before it, as the layout filter does. The class ID carries the layout
// (tests/e2e/test_layout_sheets.py builds it):
//
//   {0F0F0003-TTTT-OOOO-80PP-BBMM00000000}
//
// TTTT the N-in-1 type, OOOO the order type (both option indexes of PageZOdmNin1Type and
// PageZOdmNin1OrderType), PP the orientation of the job's pages (1 Portrait, 0
// Landscape), BB the border (0 none, 1 "Frame", 2 "Line"), MM the poster margin line.
#include <memory>

#include "tests/filter/filters/layout/test_filter/test_filters.h"
#include "xps/filter/base/xps_filter.h"
#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/sheets/nup_page.h"
#include "xps/filter/filters/layout/sheets/poster_page.h"
#include "xps/filter/filters/layout/sheets/source_page.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/module_entry.h"

namespace {

constexpr ULONG kSheetFilterFamily = 0x0F0F0003;
// The printable area is inset by this on every side of the paper.
constexpr double kMargin = 24;
constexpr CXDSize kLetter = {816, 1056};

struct SheetLayout {
  CXDLayoutSettings settings;
  CXDSize paper;
  CXDRect printable;
};

// The layout of the class ID the host asked for; the host makes one filter per library.
SheetLayout g_layout;

bool DecodeLayout(REFCLSID clsid, SheetLayout* layout) {
  if (clsid.Data1 != kSheetFilterFamily || clsid.Data4[0] != 0x80)
    return false;
  CXDNin1Setting& nin1 = layout->settings.nin1;
  nin1.enabled = 1;
  nin1.type = clsid.Data2;
  nin1.orderType = clsid.Data3;
  nin1.border = clsid.Data4[2] != 0 ? 1 : 0;
  nin1.borderType = clsid.Data4[2] == 2 ? 1 : 0;
  nin1.posterMarginLine = clsid.Data4[3];
  const bool portrait = clsid.Data4[1] == 1;
  layout->settings.orientation = portrait ? kOrientationPortrait : kOrientationLandscape;
  layout->paper = portrait ? kLetter : CXDSize{kLetter.height, kLetter.width};
  layout->printable = {kMargin, kMargin, layout->paper.width - 2 * kMargin,
                       layout->paper.height - 2 * kMargin};
  return nin1.IsNup() || nin1.IsPoster();
}

class SheetFilter : public CXDXpsFilter {
 protected:
  ~SheetFilter() override = default;

  HRESULT OnFixedPage(IFixedPage* page) override {
    if (page == nullptr)
      return E_POINTER;
    std::unique_ptr<CXDPage> source =
        std::make_unique<CXDSourcePage>(layout_.paper, layout_.printable, page);
    if (layout_.settings.nin1.IsPoster())
      return CXDPosterPage(source.get(), layout_.settings.nin1, &helper_, &resolution_)
          .Write(GetWriter());
    if (!sheet_) {
      sheet_ = sheets_ == 0
                   ? std::make_unique<CXDNupPage>(layout_.settings.nin1, &helper_, &resolution_)
                   : std::make_unique<CXDNupPage>(layout_.settings.nin1, sheetOrientation_,
                                                  &helper_, &resolution_);
    }
    RETURN_IF_FAILED(sheet_->AddPage(source, layout_.settings));
    sheetOrientation_ = sheet_->GetSheetOrientation();
    return sheet_->IsReady() ? FlushSheet() : S_OK;
  }

  HRESULT OnEndOfParts() override { return sheet_ ? FlushSheet() : S_OK; }

 private:
  HRESULT FlushSheet() {
    RETURN_IF_FAILED(sheet_->Write(GetWriter()));
    sheet_.reset();
    ++sheets_;
    return S_OK;
  }

  const SheetLayout layout_ = g_layout;
  CXDFilterHelper helper_;
  int resolution_ = 0;
  std::unique_ptr<CXDNupPage> sheet_;
  int sheets_ = 0;
  int32_t sheetOrientation_ = kOrientationPortrait;
};

}  // namespace

HRESULT GetSheetFilter(REFCLSID rclsid, REFIID riid, void** ppv) {
  SheetLayout layout;
  if (!DecodeLayout(rclsid, &layout))
    return CLASS_E_CLASSNOTAVAILABLE;
  g_layout = layout;
  return ModuleDllGetClassObject(rclsid, rclsid, CreateComObject<SheetFilter>, riid, ppv);
}
