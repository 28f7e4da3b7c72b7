// CXDLayoutState: what the layout filter knows of the job it lays out, shared by its part
// loop, its page hook and its booklet pass: the settings in force (through the settings
// reader, which also keeps the job-level choices), the copies of the job's and the latest
// document's settings, the page object under construction, the side of the duplex sheet,
// the cover formats and the page and sheet counters.
//
// One record per filter object, living as long as the job.
#pragma once

#include <cstdint>
#include <memory>

#include "xps/filter/filters/layout/document_folders.h"
#include "xps/filter/filters/layout/settings/layout_options.h"
#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/settings/layout_settings_reader.h"
#include "xps/filter/filters/layout/settings/page_format.h"
#include "xps/filter/filters/layout/sheets/nup_page.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/filters/layout/sheets/sheet_side.h"
#include "xps/filter/filters/layout/sheets/spread_page.h"
#include "xps/filter/framework/filter_helper.h"
#include "xps/filter/printticket/binding_setting.h"

class CXDLayoutState {
 public:
  CXDLayoutState();
  CXDLayoutState(const CXDLayoutState&) = delete;
  CXDLayoutState& operator=(const CXDLayoutState&) = delete;
  ~CXDLayoutState();

  // The settings of the part being handled.
  CXDLayoutSettings& Current() { return reader.Current(); }
  // The combination's alternation of the job, or null before the job ticket was read.
  CXDCombinationCounter* Combination();
  // The page object that the next flush writes: the single page or poster under
  // construction, else the N-up sheet being filled.
  CXDPage* Page() const { return page ? page.get() : sheet.get(); }
  // Hands that page object over (a spread takes it), leaving none.
  std::unique_ptr<CXDPage> TakePage();

  CXDLayoutSettingsReader reader;
  CXDLayoutSettings jobSettings;
  // The settings of the latest document that named the paper keywords.
  CXDLayoutSettings documentSettings;
  // 0: 600 dpi, 1: 1200 dpi.
  int resolutionIndex = 0;
  // The page object under construction: a source page or a poster, or a source page on
  // its way onto the sheet.
  std::unique_ptr<CXDPage> page;
  // The N-up sheet being filled; it owns the pages placed on it.
  std::unique_ptr<CXDNupPage> sheet;
  // The booklet spread under construction.
  std::unique_ptr<CXDSpreadPage> spread;
  // Copies page resources for the page objects; stateless.
  CXDFilterHelper helper;
  // The document folders of the parts seen and sent before the booklet's new document.
  CXDDocumentFolders documentFolders;
  // The job is a booklet this filter imposes (read whole, emitted as spreads).
  bool bookletByDriver = false;
  // The job has a back cover (read whole, replayed once its length is known).
  bool backCover = false;
  CXDSheetSide side;
  // Pages taken by a printed front cover in the back-cover replay.
  uint32_t frontCoverPages = 0;
  // Booklet pass: some page turns by 180 degrees other than the job, so pages turn one
  // by one instead of the spreads.
  bool bookletRotate = false;
  // Booklet pass: N-in-1 is off for the page being placed (a cover page).
  bool bookletNoNup = false;
  CXDPageFormat frontCoverFormat;
  CXDPageFormat backCoverFormat;
  // The orientation of the last sheet the page hook flushed.
  int32_t lastSheetOrientation = kOrientationPortrait;
  // The orientation carried from sheet to sheet: the job's first page's, then that of
  // each N-up sheet that takes its orientation from its first page.
  int32_t sheetOrientation = kOrientationPortrait;
  // FixedPage parts handled by the page hook.
  uint32_t pageCounter = 0;
  // Pages of the job, known only in the back-cover replay (0 otherwise).
  uint32_t pageCount = 0;
  // The number of the next output sheet.
  uint32_t sheetCounter = 1;
  // The bindings of the page that began the last page object.
  CXDBindingSetting lastBindingForFilter;
  CXDBindingSetting lastBinding;
};
