// CXDNupPage: the output sheet of the N-in-1 layouts ("2in1" to "16in1"), and the
// two-cell sheet inside a two-page spread. Page objects are added one by one until the
// sheet is full or the settings change; written, the sheet becomes a new FixedPage
// holding one Canvas with a Canvas per placed page and the border lines, with a new
// print ticket.
//
// The first page added fixes the sheet: the orientation of its grid (from the page's
// settings, or from the orientation requested for the sheet's paper), the order type,
// columns and rows, and the sheet's size and printable area, which are the first page's,
// turned when the grid's cells are turned against the sheet ("2in1", "6in1") or the
// sheet's paper is requested in the other orientation. Pages whose orientation differs
// from the grid's are turned a quarter before they are placed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/filters/layout/sheets/placement.h"
#include "xps/filter/printticket/nin1_setting.h"

class CXDNupPage : public CXDPage {
 public:
  // A sheet that takes its orientation from the first page's settings. helper (copies
  // page resources) and resolution (the filter's resolution index, 0: 600 dpi, 1: 1200
  // dpi, read when the border lines are drawn) are borrowed; either null throws
  // CXDException (E_POINTER).
  CXDNupPage(const CXDNin1Setting& nin1, CXDFilterHelper* helper, const int* resolution);
  // A sheet whose paper takes the requested orientation, whatever its first page's.
  CXDNupPage(const CXDNin1Setting& nin1,
             int32_t requestedOrientation,
             CXDFilterHelper* helper,
             const int* resolution);
  ~CXDNupPage() override;

  // A quarter turn of the whole sheet; its paper's orientation turns with it.
  HRESULT Rotate90(int direction) override;
  // Writes the sheet as a new FixedPage, with a ticket built from the first page that
  // holds a part (or an empty one when none does) and the sheet's flags, and sends it.
  // A sheet that cannot be written is not sent; the ticket's failure is returned after
  // the sheet was sent. consumer null: E_POINTER.
  HRESULT Write(IXpsDocumentConsumer* consumer) override;
  // Every cell holds a page.
  bool IsReady() override;
  // Arranges the pages and writes the sheet as one Canvas holding a Canvas per page and
  // the border lines. stream, target or helper null: E_POINTER.
  HRESULT WriteAsCanvas(IPrintWriteStream* stream,
                        IFixedPage* target,
                        CXDFilterHelper* helper,
                        int clipToContent) override;
  // The format built from the first page's settings as the sheet holds them (its paper
  // in the sheet's orientation), not a stored one. out null: E_POINTER.
  HRESULT GetPageFormat(CXDPageFormat* out) override;

  // Adds page with its settings to the next cell. On success the sheet owns the page
  // (page is left empty); on failure it stays with the caller. page empty: E_POINTER; a
  // full sheet, or a sheet whose N-in-1 is not an N-up type: E_FAIL.
  virtual HRESULT AddPage(std::unique_ptr<CXDPage>& page, const CXDLayoutSettings& settings);
  // The placement that Arrange uses instead of the regular grid; borrowed, it must
  // outlive the sheet's writing.
  virtual HRESULT SetPlacement(CXDPlacement* placement);
  // Scales and moves every page into its cell. No page: E_FAIL.
  virtual HRESULT Arrange();

  // The border lines of the pages whose settings ask for them, as a sheet fragment in
  // *out; out stays as it was when no page has a border. out null: E_POINTER; no page,
  // or an order that does not fit the grid: E_FAIL.
  HRESULT BuildBorderMarkup(CXDWideString* out);

  // Pages added so far.
  int GetPageCount() const { return count_; }
  // Whether the sheet took its orientation from its first page's settings.
  bool TakesOrientationFromSettings() const { return followSettings_ != 0; }
  // The orientation of the sheet's paper (1 Portrait, 0 Landscape), once a page is
  // added: the one to request for the next sheet so that it comes out the same way.
  int32_t GetSheetOrientation() const { return settings_.orientation; }
  // The orientation of the grid (the input of NupColumns, NupRows and PageOrder).
  int32_t GetGridOrientation() const { return orientation_; }

 private:
  HRESULT TakeSheetFromFirstPage(CXDPage* page, const CXDLayoutSettings& settings);
  HRESULT TurnToSheet(CXDPage* page, const CXDLayoutSettings& settings);
  HRESULT WriteSheetTicket(IFixedPage* sheetPart, IXpsDocumentConsumer* consumer);
  std::vector<CXDPage*> PagesInOrder() const;

  std::vector<std::unique_ptr<CXDPage>> pages_;
  CXDNin1Setting nin1_;
  CXDLayoutSettings settings_;
  int32_t orientation_ = kOrientationPortrait;
  const int* resolution_;
  int32_t requestedOrientation_;
  int followSettings_;
  CXDFilterHelper* helper_;
  int count_ = 0;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  CXDSize sheetSize_;
  CXDRect sheetContentRect_;
  CXDPlacement* placement_ = nullptr;
  std::vector<CXDNin1Setting> cellSettings_;
};
