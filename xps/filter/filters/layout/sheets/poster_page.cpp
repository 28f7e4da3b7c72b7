/*
 * Prints one page as n x n enlarged tiles, each sent as a FixedPage of its own. The constructor
 * copies the source page once for the poster and once for each tile. Write then places the tiles,
 * builds the margin line once and has WriteTile rewrite the same source markup for one tile after
 * another, adding the poster's own matrix last. Placement and writing append to the tiles'
 * matrices, so a poster object is meant to be written once.
 */
#include "xps/filter/filters/layout/sheets/poster_page.h"

#include "xps/filter/filters/layout/geometry/path_data.h"
#include "xps/filter/filters/layout/markup/page_rewrite_handler.h"
#include "xps/filter/filters/layout/sheets/sheet_part.h"
#include "xps/filter/filters/layout/sheets/source_page.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/number_text.h"
#include "xps/platform/com/stream.h"

namespace {

// The margin line: a thin line dashed by 15 dots with gaps of 30 dots at the printer's
// resolution. The dash array is written as these numbers, which XPS counts in stroke
// thicknesses.
constexpr double kMarginLineThickness = 0.16;
// At 600 dpi 15 dots are 15 * 96 / 600 = 2.4 XPS units and the gap of 30 dots is 4.8; at 1200 dpi
// both are half that.
constexpr double kMarginDashDots = 15;
constexpr double kMarginGapDots = 30;

}  // namespace

CXDPosterPage::CXDPosterPage(CXDPage* source,
                             const CXDNin1Setting& nin1,
                             CXDFilterHelper* helper,
                             const int* resolution)
    : helper_(helper), nin1_(nin1), resolution_(resolution) {
  if (source == nullptr || helper == nullptr || resolution == nullptr)
    throw CXDException(E_POINTER);
  const int n = nin1_.GetPosterDivisions();
  CXDSize size;
  CXDRect content;
  CXDRect bounds;
  int flags = 0;
  CXDPageFormat format;
  IFixedPage* part = nullptr;
  // The source's matrix is not among the values taken over here. The tiles copy it, and WriteTile
  // appends the poster's matrix to theirs, so holding it here too would apply it twice. A getter
  // that fails throws, as a constructor has no HRESULT to return; MakePosterPage turns the
  // exception into one.
  ThrowIfFailed(source->GetSize(&size));
  ThrowIfFailed(source->GetContentRect(&content));
  ThrowIfFailed(source->GetBounds(&bounds));
  ThrowIfFailed(source->GetTicketFlags(&flags));
  ThrowIfFailed(source->GetPageFormat(&format));
  ThrowIfFailed(source->GetFixedPage(&part));
  SetSize(size);
  SetContentRect(content);
  SetClipRect(bounds, 1);
  AddTicketFlags(flags);
  ThrowIfFailed(SetPageFormat(format));
  SetFixedPage(part);
  tiles_.reserve(static_cast<size_t>(n * n));
  for (int k = 0; k < n * n; ++k)
    tiles_.push_back(std::make_unique<CXDSourcePage>(source));
}

CXDPosterPage::~CXDPosterPage() = default;

HRESULT CXDPosterPage::PlaceTiles() {
  const int n = nin1_.GetPosterDivisions();
  if (tiles_.size() != static_cast<size_t>(n * n))
    return E_FAIL;
  CXDRect content;
  RETURN_IF_FAILED(GetContentRect(&content));
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      CXDPage* tile = tiles_[static_cast<size_t>(row * n + column)].get();
      // Enlarge first, then move by whole printable areas, since the move is measured on the
      // enlarged page. With n = 2 and a content rect of 700 x 1000, the tile of row 1, column 1
      // moves by (-700, -1000), which brings the lower right quarter into view. A second call
      // would enlarge and move the tiles again.
      RETURN_IF_FAILED(tile->Scale(n));
      RETURN_IF_FAILED(tile->Translate(-column * content.width, -row * content.height));
    }
  }
  return S_OK;
}

HRESULT CXDPosterPage::BuildMarginLine(CXDWideString* out) {
  if (out == nullptr)
    return E_FAIL;
  try {
    CXDRect r;
    RETURN_IF_FAILED(GetContentRect(&r));
    // The resolution is read through the borrowed pointer at this point, not in the constructor,
    // so the pointer must still be valid when the poster is written.
    RETURN_IF_FAILED(ShrinkByPrinterMargin(&r, *resolution_));
    const int dpi = DotsPerInch(*resolution_);
    const CXDNumberText thickness(kMarginLineThickness);
    const CXDNumberText dash(DotsToXpsUnits(kMarginDashDots, dpi));
    const CXDNumberText gap(DotsToXpsUnits(kMarginGapDots, dpi));
    CXDWideString data;
    AppendRectFigure(&data, r);
    CXDWideString line;
    line.Format(
        u"<Path Stroke=\"#000000\" StrokeThickness=\"%ws\" StrokeDashArray=\"%ws %ws\" "
        u"Data=\"%ws\"/>",
        thickness.GetText(), dash.GetText(), gap.GetText(), data.GetBuffer());
    *out = line;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPosterPage::WriteTile(CXDPage* tile,
                                 IFixedPage* source,
                                 IPrintReadStream* markup,
                                 const CXDMatrix& posterMatrix,
                                 const CXDWideString& marginLine,
                                 IXpsDocumentConsumer* consumer) {
  // The tiles share one read stream, which the tile before has already read, so it has to go back
  // to the start.
  RETURN_IF_FAILED(markup->Seek(0, STREAM_SEEK_SET, nullptr));
  // The poster's own turn or shift applies after the tile's placement.
  RETURN_IF_FAILED(tile->AppendMatrix(&posterMatrix));
  if (nin1_.posterMarginLine != 0) {
    CXDBstr line(marginLine.GetBuffer());
    RETURN_IF_FAILED(tile->AppendExtraMarkup(line.Get()));
  }
  CXDSize size;
  RETURN_IF_FAILED(GetSize(&size));
  CXDComPtr<IFixedPage> page;
  RETURN_IF_FAILED(CreateLayoutPage(consumer, size, page.Put()));
  RETURN_IF_FAILED(tile->SetFixedPage(page));
  CXDComPtr<IPrintWriteStream> target;
  RETURN_IF_FAILED(page->GetWriteStream(target.Put()));
  // The tile is a part of its own: the page's references are resolved against the page.
  CXDBstr sourceUri;
  RETURN_IF_FAILED(source->GetUri(sourceUri.Put()));
  // The rewrite takes the transform and extra markup from the tile, so both have to be complete by
  // now.
  RETURN_IF_FAILED(CXDPageRewriteHandler::Rewrite(markup, target, tile, sourceUri.Get()));
  RETURN_IF_FAILED(helper_->CopyPageResources(source, page));
  // Called on the poster, not on the tile: the poster took over the source's ticket flags, while a
  // tile's flags start empty.
  RETURN_IF_FAILED(WritePrintTicket(source, page, consumer));
  return consumer->SendFixedPage(page);
}

HRESULT CXDPosterPage::Write(IXpsDocumentConsumer* consumer) {
  if (consumer == nullptr)
    return E_POINTER;
  try {
    CXDMatrix posterMatrix;
    RETURN_IF_FAILED(GetMatrix(&posterMatrix));
    IFixedPage* source = nullptr;
    GetFixedPage(&source);
    // Without a source part there is nothing to rewrite, and the poster ends before a tile is
    // placed or sent.
    if (source == nullptr)
      return E_PENDING;
    CXDComPtr<IPrintReadStream> markup;
    RETURN_IF_FAILED(source->GetStream(markup.Put()));
    RETURN_IF_FAILED(PlaceTiles());
    // A poster whose margin line cannot be drawn is printed without it.
    CXDWideString marginLine;
    BuildMarginLine(&marginLine);
    for (const std::unique_ptr<CXDPage>& tile : tiles_)
      RETURN_IF_FAILED(WriteTile(tile.get(), source, markup, posterMatrix, marginLine, consumer));
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
