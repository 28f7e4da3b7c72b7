/*
 * Gathers pages into the cells of one sheet and writes them as a single fixed page. The first page
 * added fixes the sheet's size, orientation and grid; later pages are turned to match it. Nothing
 * is scaled or moved until the sheet is written, when Arrange places the pages through the given
 * placement or the regular grid, and the pages and then the borders go to the stream. pages_ and
 * cellSettings_ run in parallel, in the order of adding, and the page order maps cells to them.
 */
#include "xps/filter/filters/layout/sheets/nup_page.h"

#include <utility>

#include "xps/filter/filters/layout/sheets/grid_lines.h"
#include "xps/filter/filters/layout/sheets/grid_placement.h"
#include "xps/filter/filters/layout/sheets/nup_grid.h"
#include "xps/filter/filters/layout/sheets/sheet_part.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/utf8_output.h"

namespace {

// Starts with the end of a tag because the text before it leaves its last tag open: border markup
// ends in "/", and this supplies the ">".
constexpr WCHAR kCanvasEnd[] = u"></Canvas";

}  // namespace

CXDNupPage::CXDNupPage(const CXDNin1Setting& nin1, CXDFilterHelper* helper, const int* resolution)
    : CXDNupPage(nin1, kOrientationPortrait, helper, resolution) {
  // From here on the first page's settings decide the orientation, and the Portrait passed above
  // is not consulted.
  followSettings_ = 1;
}

// The resolution pointer is kept, not the number, and is read when borders are built, so the
// integer must outlive the sheet.
CXDNupPage::CXDNupPage(const CXDNin1Setting& nin1,
                       int32_t requestedOrientation,
                       CXDFilterHelper* helper,
                       const int* resolution)
    : nin1_(nin1),
      resolution_(resolution),
      requestedOrientation_(requestedOrientation),
      followSettings_(0),
      helper_(helper) {
  if (helper == nullptr || resolution == nullptr)
    throw CXDException(E_POINTER);
}

CXDNupPage::~CXDNupPage() = default;

HRESULT CXDNupPage::Rotate90(int direction) {
  RETURN_IF_FAILED(CXDPage::Rotate90(direction));
  // The page format is filled from settings_, so its orientation has to follow the turn.
  settings_.orientation = OppositeOrientation(settings_.orientation);
  return S_OK;
}

bool CXDNupPage::IsReady() {
  // The grid's dimensions come with the first page, hence the test for a page first. A "2in1"
  // sheet is ready at two pages; Write also accepts a sheet that is not full.
  return count_ > 0 && count_ == columns_ * rows_;
}

HRESULT CXDNupPage::GetPageFormat(CXDPageFormat* out) {
  if (out == nullptr)
    return E_POINTER;
  return settings_.FillPageFormat(out);
}

HRESULT CXDNupPage::TakeSheetFromFirstPage(CXDPage* page, const CXDLayoutSettings& settings) {
  settings_ = settings;
  // orientation_ is the orientation of the cells, not of the paper. It has to be known before the
  // order type is adjusted and the grid is measured, since both depend on it.
  orientation_ =
      followSettings_ != 0 ? settings_.orientation : CellOrientation(nin1_, requestedOrientation_);
  AdjustOrderType(&nin1_, orientation_);
  columns_ = NupColumns(nin1_, orientation_);
  rows_ = NupRows(nin1_, orientation_);
  CXDSize size;
  CXDRect content;
  RETURN_IF_FAILED(page->GetSize(&size));
  RETURN_IF_FAILED(page->GetContentRect(&content));
  // The sheet's paper turns against the page when the cells are turned, or when the
  // sheet is asked for in the other orientation.
  const bool turn = followSettings_ != 0 ? nin1_.HasRotatedCells()
                                         : requestedOrientation_ != settings.orientation;
  if (turn) {
    // Portrait "2in1" pages of 600 x 800 that set the orientation themselves give two columns, one
    // row and a sheet of 800 x 600, recorded as Landscape.
    std::swap(size.width, size.height);
    std::swap(content.x, content.y);
    std::swap(content.width, content.height);
    settings_.orientation = OppositeOrientation(settings_.orientation);
  }
  sheetSize_ = size;
  sheetContentRect_ = content;
  RETURN_IF_FAILED(SetSize(size));
  RETURN_IF_FAILED(SetContentRect(content));
  return SetClipRect(content, 1);
}

HRESULT CXDNupPage::TurnToSheet(CXDPage* page, const CXDLayoutSettings& settings) {
  HRESULT hr = S_OK;
  // The page is compared with the cells, not with the paper: on a Landscape sheet with Portrait
  // cells, a Portrait page is left as it is and a Landscape one gets Rotate90(1).
  if (settings.orientation != orientation_)
    hr = page->Rotate90(settings.orientation == kOrientationPortrait ? 0 : 1);
  if (settings.rotate180 != settings_.rotate180)
    hr = page->Rotate180();
  return hr;
}

// Ownership passes only on success. After a failure the caller still holds the page, which may
// already have been turned.
HRESULT CXDNupPage::AddPage(std::unique_ptr<CXDPage>& page, const CXDLayoutSettings& settings) {
  if (!page)
    return E_POINTER;
  if (!nin1_.IsNup())
    return E_FAIL;
  try {
    if (count_ == 0)
      RETURN_IF_FAILED(TakeSheetFromFirstPage(page.get(), settings));
    else if (count_ >= columns_ * rows_)
      return E_FAIL;
    RETURN_IF_FAILED(TurnToSheet(page.get(), settings));
    // Room is made first so that the later push_back cannot throw once cellSettings_ has grown;
    // the two lists must stay equally long, as the border code indexes both with one number.
    pages_.reserve(pages_.size() + 1);
    cellSettings_.push_back(settings.nin1);
    pages_.push_back(std::move(page));
    ++count_;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDNupPage::SetPlacement(CXDPlacement* placement) {
  // Takes effect at the next Arrange; null selects the regular grid.
  placement_ = placement;
  return S_OK;
}

std::vector<CXDPage*> CXDNupPage::PagesInOrder() const {
  std::vector<CXDPage*> pages;
  pages.reserve(pages_.size());
  for (const std::unique_ptr<CXDPage>& page : pages_)
    pages.push_back(page.get());
  return pages;
}

HRESULT CXDNupPage::Arrange() {
  if (pages_.empty())
    return E_FAIL;
  try {
    const std::vector<CXDPage*> pages = PagesInOrder();
    if (placement_ != nullptr)
      return placement_->Place(pages);
    CXDSize pageSize;
    // Read after the page was turned to the cells, so this is its size as it lies in a cell.
    RETURN_IF_FAILED(pages_.front()->GetSize(&pageSize));
    CXDGridPlacement grid(orientation_, pageSize, sheetSize_, sheetContentRect_, nin1_);
    return grid.Place(pages);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDNupPage::BuildBorderMarkup(CXDWideString* out) {
  if (out == nullptr)
    return E_POINTER;
  if (pages_.empty())
    return E_FAIL;
  try {
    std::vector<int32_t> order;
    RETURN_IF_FAILED(PageOrder(nin1_, orientation_, &order));
    if (order.size() != static_cast<size_t>(columns_ * rows_))
      return E_FAIL;
    CXDRect rect = sheetContentRect_;
    RETURN_IF_FAILED(ShrinkByPrinterMargin(&rect, *resolution_));
    CXDGridLines grid(rect, columns_, rows_);
    bool any = false;
    for (int32_t column = 0; column < columns_; ++column) {
      for (int32_t row = 0; row < rows_; ++row) {
        // Order numbers start at 1. A right-to-left "2in1" in two columns has the order {2, 1}, so
        // column 0 takes k = 1; with one page added, that cell is skipped. A 0 would wrap to the
        // largest size_t and be skipped too.
        const size_t k = static_cast<size_t>(order[row * columns_ + column]) - 1;
        if (k >= pages_.size() || cellSettings_[k].border == 0)
          continue;
        // Border type 0 frames the whole cell; 1 ("Line") draws only between cells.
        RETURN_IF_FAILED(
            grid.AddCell(cellSettings_[k].borderType == kNin1BorderFrame, column, row));
        any = true;
      }
    }
    // Without a bordered cell, out is left untouched and the call still succeeds.
    if (!any)
      return S_OK;
    return grid.GetPathMarkup(out);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDNupPage::WriteAsCanvas(IPrintWriteStream* stream,
                                  IFixedPage* target,
                                  CXDFilterHelper* helper,
                                  int clipToContent) {
  if (stream == nullptr || target == nullptr || helper == nullptr)
    return E_POINTER;
  try {
    CXDBstr open;
    RETURN_IF_FAILED(GetCanvasOpen(open.Put(), clipToContent));
    RETURN_IF_FAILED(WriteSheetText(open.Get(), stream));
    // Has to come before the loop, because it gives the pages the scale and position they are
    // written with.
    RETURN_IF_FAILED(Arrange());
    for (const std::unique_ptr<CXDPage>& page : pages_)
      RETURN_IF_FAILED(page->WriteAsCanvas(stream, target, helper, clipToContent));
    // A sheet whose borders cannot be drawn is still written, without them.
    CXDWideString borders;
    // The result is dropped on purpose: out is assigned only once the markup is complete, so a
    // failure leaves borders as constructed. Coming after the pages, the lines are painted over
    // them.
    BuildBorderMarkup(&borders);
    RETURN_IF_FAILED(WriteUtf8ToPrintStream(&borders, stream));
    return WriteSheetText(kCanvasEnd, stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDNupPage::WriteSheetTicket(IFixedPage* sheetPart, IXpsDocumentConsumer* consumer) {
  CXDPageFormat format;
  RETURN_IF_FAILED(GetPageFormat(&format));
  RETURN_IF_FAILED(SetPageFormat(format));
  // The ticket of the first page that has a part; blank pages have none, and then the
  // sheet starts from an empty ticket of its own.
  for (const std::unique_ptr<CXDPage>& page : pages_) {
    // Reset for each page, so a page that supplies no part is passed over.
    IFixedPage* source = nullptr;
    page->GetFixedPage(&source);
    if (source != nullptr)
      return WritePrintTicket(source, sheetPart, consumer);
  }
  return WritePrintTicketInPlace(sheetPart, consumer);
}

HRESULT CXDNupPage::Write(IXpsDocumentConsumer* consumer) {
  if (consumer == nullptr)
    return E_POINTER;
  if (pages_.empty())
    return E_FAIL;
  CXDComPtr<IFixedPage> sheetPart;
  RETURN_IF_FAILED(WriteSheetPart(this, consumer, helper_, sheetPart.Put()));
  // Kept until the sheet is sent, so a ticket failure does not lose the page; a failure to send
  // takes precedence.
  const HRESULT ticket = WriteSheetTicket(sheetPart, consumer);
  RETURN_IF_FAILED(consumer->SendFixedPage(sheetPart));
  return ticket;
}
