/*
 * Builds a two-page booklet sheet by feeding an inner two-cell N-up sheet and adding optional
 * frames after it. The constructor derives the sheet and cell sizes from the paper, then hands one
 * two-cell record to both the inner sheet and the placement, so that their grids and page orders
 * agree. Pages and blanks go in one at a time; count_ is both the number of filled cells and the
 * index of the next page. That index also keys the placement's gutters and cellHasPage_, so a
 * page's gutter must be set before the page is added.
 */
#include "xps/filter/filters/layout/sheets/spread_page.h"

#include <utility>

#include "xps/filter/filters/layout/geometry/path_data.h"
#include "xps/filter/filters/layout/settings/paper_geometry.h"
#include "xps/filter/filters/layout/sheets/blank_page.h"
#include "xps/filter/filters/layout/sheets/nup_grid.h"
#include "xps/filter/filters/layout/sheets/sheet_part.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/number_text.h"
#include "xps/filter/framework/utf8_output.h"

namespace {

// Starts with the bracket that ends the tag left open by the text before it, and leaves its own
// closing bracket to whatever is written next. RectPath keeps the same convention, so the pieces
// fit only when joined whole and in order.
constexpr WCHAR kCanvasEnd[] = u"></Canvas";
constexpr WCHAR kFrameStroke[] = u"#FF000000";
// The thickness of the frame lines, in XPS units.
constexpr double kFrameThickness = 0.32;

// The order of the two cells by booklet binding type, for the back and the front of the
// booklet sheet: the front's first page is the outer page, on the
// half away from the binding.
struct SpreadOrder {
  int32_t bindingType;
  int32_t back;
  int32_t front;
};
// The two orders of a row are the reverse of each other, so the first page changes halves between
// the sides. With right binding the front puts its first page on the left and the back puts it on
// the right.
constexpr SpreadOrder kSpreadOrders[] = {
    {kBookletBindingRight, kNin1OrderRightToLeft, kNin1OrderLeftToRight},
    {kBookletBindingTop, kNin1OrderTopToBottom, kNin1OrderBottomToTop},
    {kBookletBindingBottom, kNin1OrderBottomToTop, kNin1OrderTopToBottom},
};
// Any other binding type (Left).
constexpr SpreadOrder kLeftBinding = {kBookletBindingLeft, kNin1OrderLeftToRight,
                                      kNin1OrderRightToLeft};

const SpreadOrder& SpreadOrderOf(int32_t bindingType) {
  for (const SpreadOrder& order : kSpreadOrders) {
    if (order.bindingType == bindingType)
      return order;
  }
  return kLeftBinding;
}

// Checks the pointer before the constructor reads through it. The spread keeps the pointer, not
// the value, and reads the index again for blank cells and frames, so the caller's integer must
// outlive the spread.
int ResolutionOf(const int* resolution) {
  if (resolution == nullptr)
    throw CXDException(E_POINTER);
  return *resolution;
}

// "><Path Stroke=... StrokeThickness=... Data=.../": a closed rectangle as a sheet
// fragment that the sheet's next text closes.
CXDWideString RectPath(const WCHAR* stroke, double thickness, const CXDRect& r) {
  CXDWideString data;
  AppendRectFigure(&data, r);
  const CXDNumberText width(thickness);
  CXDWideString path;
  path.Format(u"><Path Stroke=\"%ws\" StrokeThickness=\"%ws\" Data=\"%ws\"/", stroke,
              width.GetText(), data.GetBuffer());
  return path;
}

}  // namespace

CXDSpreadPage::CXDSpreadPage(const CXDLayoutSettings& settings,
                             CXDFilterHelper* helper,
                             bool backSide,
                             const int* resolution)
    : settings_(settings),
      helper_(helper),
      backSide_(backSide),
      orientation_(settings.orientation),
      resolution_(resolution) {
  if (helper == nullptr)
    throw CXDException(E_POINTER);
  CXDSize sheet;
  CXDRect content;
  ThrowIfFailed(GetOutputPaperGeometry(settings_, ResolutionOf(resolution), &sheet, &content));
  // For pages with rotated cells the paper keeps its shape and the cell is the paper turned: an
  // 816 by 1056 sheet takes cells of 1056 by 816, one above the other.
  CXDSize cell = {sheet.height, sheet.width};
  if (!settings_.nin1.HasRotatedCells()) {
    // Two pages of the paper across the fold: the sheet is the paper turned.
    cell = sheet;
    // Swapping both sizes and both margins turns the printable area together with the paper. An
    // 816 by 1056 paper becomes a sheet of 1056 by 816, while cell, copied before the swap, stays
    // 816 by 1056.
    std::swap(sheet.width, sheet.height);
    std::swap(content.x, content.y);
    std::swap(content.width, content.height);
    settings_.orientation = OppositeOrientation(settings_.orientation);
  }
  // The base page takes its size, content and clip only now, because the branch above may have
  // turned them.
  ThrowIfFailed(SetSize(sheet));
  ThrowIfFailed(SetContentRect(content));
  ThrowIfFailed(SetClipRect(content, 1));
  const CXDNin1Setting record = SpreadRecord();
  inner_ = std::make_unique<CXDNupPage>(record, settings_.orientation, helper, resolution);
  // The placement's grid is the inner sheet's: both follow the orientation asked of the
  // sheet's paper.
  placement_ = std::make_unique<CXDSpreadPlacement>(CellOrientation(record, settings_.orientation),
                                                    cell, sheet, content, record);
  inner_->SetPlacement(placement_.get());
}

CXDSpreadPage::~CXDSpreadPage() = default;

CXDNin1Setting CXDSpreadPage::SpreadRecord() const {
  CXDNin1Setting record;
  record.enabled = 1;
  record.type = kNin1Type2in1;
  const SpreadOrder& order = SpreadOrderOf(settings_.duplex.bookletBindingType);
  // The side counts only here; from this point on the front and the back differ just in the page
  // order of the record.
  record.orderType = backSide_ ? order.back : order.front;
  return record;
}

bool CXDSpreadPage::IsReady() {
  return count_ == CXDSpreadPlacement::kCellCount;
}

bool CXDSpreadPage::IsAllBlank() {
  return onlyBlanks_;
}

HRESULT CXDSpreadPage::SetCellGutter(double length, bool autoFit) {
  // count_ is the index of the page still to come. On a full spread it equals kCellCount, which
  // the placement ignores.
  return placement_->SetCellGutter(count_, {length, autoFit});
}

HRESULT CXDSpreadPage::AddPage(std::unique_ptr<CXDPage>& page, const CXDLayoutSettings& settings) {
  if (IsReady())
    return E_FAIL;
  if (!page)
    return E_POINTER;
  try {
    // The spread's own state changes only after the inner sheet has accepted the page, so a failed
    // call leaves the count where it was and the same cell can be tried again.
    RETURN_IF_FAILED(inner_->AddPage(page, settings));
  } catch (...) {
    return HresultFromCaughtException();
  }
  cellHasPage_[count_] = true;
  onlyBlanks_ = false;
  ++count_;
  return S_OK;
}

HRESULT CXDSpreadPage::AddBlankCell() {
  if (IsReady())
    return E_FAIL;
  try {
    CXDLayoutSettings settings = settings_;
    // settings_ may hold the turned orientation of the sheet. A blank stands for a page of the
    // paper, so it is measured with the orientation the settings came with.
    settings.orientation = orientation_;
    CXDSize size;
    CXDRect content;
    RETURN_IF_FAILED(GetOutputPaperGeometry(settings, *resolution_, &size, &content));
    std::unique_ptr<CXDPage> blank = std::make_unique<CXDBlankPage>(size, content);
    RETURN_IF_FAILED(inner_->AddPage(blank, settings));
    // The blank uses up a cell, but cellHasPage_ stays false for it and onlyBlanks_ is untouched,
    // so it gets no frame and does not make the spread count as printed.
    ++count_;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDSpreadPage::BuildFrameMarkup(CXDWideString* out) {
  if (out == nullptr)
    return E_FAIL;
  try {
    *out = u"";
    if (settings_.duplex.bookletBorder == 0)
      return S_OK;
    for (int cell = 0; cell < CXDSpreadPlacement::kCellCount; ++cell) {
      // The index is that of the page in order of adding, not the position on the sheet; the
      // placement turns it into the left, right, upper or lower half.
      if (!cellHasPage_[cell])
        continue;
      CXDRect frame;
      placement_->GetFrameRect(cell, *resolution_, &frame);
      out->Append(RectPath(kFrameStroke, kFrameThickness, frame).GetBuffer());
    }
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDSpreadPage::WriteAsCanvas(IPrintWriteStream* stream,
                                     IFixedPage* target,
                                     CXDFilterHelper* helper,
                                     int /*clipToContent*/) {
  if (stream == nullptr || target == nullptr || helper == nullptr)
    return E_POINTER;
  try {
    CXDBstr open;
    RETURN_IF_FAILED(GetCanvasOpen(open.Put(), 1));
    // A spread whose frames cannot be drawn is still written, without them.
    CXDWideString frames;
    BuildFrameMarkup(&frames);
    // The order of these writes is the nesting of the markup: canvas start, inner sheet, frames,
    // canvas end. The frames follow the inner sheet and so are painted over its pages.
    RETURN_IF_FAILED(WriteSheetText(open.Get(), stream));
    RETURN_IF_FAILED(inner_->WriteAsCanvas(stream, target, helper, 0));
    RETURN_IF_FAILED(WriteUtf8ToPrintStream(&frames, stream));
    return WriteSheetText(kCanvasEnd, stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDSpreadPage::Write(IXpsDocumentConsumer* consumer) {
  if (consumer == nullptr)
    return E_POINTER;
  CXDComPtr<IFixedPage> sheetPart;
  RETURN_IF_FAILED(WriteSheetPart(this, consumer, helper_, sheetPart.Put()));
  // The result is held back instead of returned at once, since an early return would drop a sheet
  // whose markup is already written.
  const HRESULT ticket = WritePrintTicketInPlace(sheetPart, consumer);
  RETURN_IF_FAILED(consumer->SendFixedPage(sheetPart));
  return ticket;
}
