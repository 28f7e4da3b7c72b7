// CXDSpreadPage: the output sheet of a booklet: two cells side by side or one above the
// other, each holding a page of the job or a blank, with an optional frame around each
// printed cell and a binding gutter per cell. It is built on an inner two-cell N-up
// sheet placed by a CXDSpreadPlacement.
//
// The sheet is the settings' output paper turned so that two pages of that paper fit
// on it across the fold; when the pages are themselves "2in1" or "6in1" sheets (turned
// against their paper), the paper stays as it is and the two sheets are stacked.
#pragma once

#include <cstdint>
#include <memory>

#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/sheets/nup_page.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/filters/layout/sheets/spread_placement.h"

class CXDSpreadPage : public CXDPage {
 public:
  // The spread of the settings' output paper. backSide (the front or the back of the
  // booklet sheet) and the booklet binding type of the settings choose which cell takes the
  // first page. helper and resolution (the filter's resolution index) are borrowed;
  // either null throws CXDException (E_POINTER), and so does an unknown resolution
  // index (E_INVALIDARG).
  CXDSpreadPage(const CXDLayoutSettings& settings,
                CXDFilterHelper* helper,
                bool backSide,
                const int* resolution);
  ~CXDSpreadPage() override;

  // A page of the job into the next cell; on success the spread owns it (page is left
  // empty). A full spread: E_FAIL; page empty: E_POINTER.
  HRESULT AddPage(std::unique_ptr<CXDPage>& page, const CXDLayoutSettings& settings);
  // A blank page into the next cell. A full spread: E_FAIL.
  HRESULT AddBlankCell();
  // The gutter (XPS units) of the cell that the next page fills, taken out of the cell
  // with autoFit ("Auto") or moving the page without ("Parallel"). Always S_OK.
  HRESULT SetCellGutter(double length, bool autoFit);

  // Writes the spread as a new FixedPage with a ticket built in place from the spread's
  // flags and format, and sends it. A spread that cannot be written is not sent; the
  // ticket's failure is returned after the spread was sent. consumer null: E_POINTER.
  HRESULT Write(IXpsDocumentConsumer* consumer) override;
  // Both cells are filled.
  bool IsReady() override;
  // The spread as one Canvas holding the inner sheet and the frames; always clipped to
  // the spread's content. stream, target or helper null: E_POINTER.
  HRESULT WriteAsCanvas(IPrintWriteStream* stream,
                        IFixedPage* target,
                        CXDFilterHelper* helper,
                        int clipToContent) override;
  // No cell holds a page of the job.
  virtual bool IsAllBlank();

  // The frames of the cells that hold a page of the job, when the settings ask for a
  // booklet border, as sheet fragments in *out (empty otherwise). out null: E_FAIL.
  HRESULT BuildFrameMarkup(CXDWideString* out);

 private:
  // The two-cell record: "2in1" with the order of the side and the binding.
  CXDNin1Setting SpreadRecord() const;

  CXDLayoutSettings settings_;
  CXDFilterHelper* helper_;
  bool backSide_;
  int count_ = 0;
  // The settings' orientation before the sheet was turned; blank cells take it.
  int32_t orientation_;
  const int* resolution_;
  bool onlyBlanks_ = true;
  bool cellHasPage_[CXDSpreadPlacement::kCellCount] = {false, false};
  // Declared before the inner sheet, which borrows it, so that it outlives the sheet.
  std::unique_ptr<CXDSpreadPlacement> placement_;
  std::unique_ptr<CXDNupPage> inner_;
};
