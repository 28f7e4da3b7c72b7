/*
 * Keeps the geometry, clip and ticket changes of one page and turns them into Canvas markup and a
 * new print ticket. Scaling, moving and turning are appended to one matrix, while the clip corners
 * stay in page coordinates; clipping therefore maps them to the sheet, cuts them there and maps
 * them back. The Canvas texts are built from the matrix and corners as they stand at the call, so
 * the layout must be final before the page is written. Ticket flags gathered on the way are
 * applied when the ticket is rewritten.
 */
#include "xps/filter/filters/layout/sheets/page.h"

#include <algorithm>
#include <utility>

#include "xps/filter/base/xps_filter.h"
#include "xps/filter/filters/layout/geometry/path_data.h"
#include "xps/filter/filters/layout/markup/page_to_canvas_handler.h"
#include "xps/filter/filters/layout/settings/ticket_flag_writer.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/build_constants.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/number_text.h"
#include "xps/filter/framework/parse_markup.h"
#include "xps/filter/framework/part_namer.h"
#include "xps/filter/framework/part_writer.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/printticket/print_ticket_manager.h"

namespace {

// The layout variant whose placements scale about the origin and then move to a point.
constexpr INT kScaleThenMoveVariant = 3;

constexpr WCHAR kCanvasClose[] = u"</Canvas>\n";

// Appends the six-decimal text of value; a number that is not finite throws
// E_INVALIDARG.
void AppendNumber(CXDWideString* text, double value) {
  const CXDNumberText number(value);
  text->Append(number.GetText());
}

// Appends the values as six-decimal texts separated by separator.
void AppendNumbers(CXDWideString* text,
                   std::initializer_list<double> values,
                   const WCHAR* separator) {
  bool first = true;
  for (double value : values) {
    if (!first)
      text->Append(separator);
    first = false;
    AppendNumber(text, value);
  }
}

// A new BSTR of text in *out; throws E_OUTOFMEMORY.
void HandOut(const CXDWideString& text, BSTR* out) {
  // The length is passed explicitly and *out is assigned only after the allocation succeeded, so a
  // failure here leaves the caller's pointer as it was. The caller owns the new BSTR.
  BSTR copy = SysAllocStringLen(text.GetBuffer(), static_cast<UINT>(text.GetLength()));
  if (copy == nullptr)
    throw CXDException(E_OUTOFMEMORY);
  *out = copy;
}

// The text of a number as a new BSTR; null out: E_FAIL.
HRESULT NumberTextOf(double value, BSTR* out) {
  if (out == nullptr)
    return E_FAIL;
  *out = nullptr;
  // The text helpers report failure by throwing; each method that uses them catches everything, so
  // callers see an HRESULT and no exception.
  try {
    CXDWideString text;
    AppendNumber(&text, value);
    HandOut(text, out);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// The rectangle spanned by two opposite corners, with a positive width and height.
CXDRect BoundsOf(const CXDPoint& a, const CXDPoint& b) {
  // Either corner may be the greater one, because a turned page swaps them. With a = (300,50) and
  // b = (100,250) the width starts as -200; x then becomes 100 and the width 200, while y = 50 and
  // the height 200 stay.
  CXDRect r = {a.x, a.y, b.x - a.x, b.y - a.y};
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

// Maps points through the inverse of matrix; E_FAIL (points unchanged) when there is
// none.
HRESULT MapThroughInverse(CXDMatrix* matrix, CXDPoint* points, int count) {
  // The inversion is done on a copy, since the page still needs its forward matrix to be drawn. A
  // matrix scaled by 0 has no inverse and ends in E_FAIL before any point is touched.
  std::unique_ptr<CXDMatrix> inverse = matrix->Clone();
  if (!inverse)
    return E_OUTOFMEMORY;
  if (inverse->Invert() != kMatrixOk)
    return E_FAIL;
  return inverse->TransformPoints(points, count) == kMatrixOk ? S_OK : E_FAIL;
}

}  // namespace

CXDPage::CXDPage() = default;

CXDPage::CXDPage(const CXDSize& size, const CXDRect& contentRect, IFixedPage* pagePart)
    : size_(size), contentRect_(contentRect), pagePart_(pagePart) {
  // With the identity matrix, page and sheet coordinates are the same, so a new page starts out
  // clipped to its printable area.
  SetCorners(contentRect);
}

CXDPage::~CXDPage() = default;

// The points run around the rectangle, so 0 and 2 are opposite corners. GetBounds and Clip rebuild
// a rectangle from just those two; another order would break them as well as the polygon.
void CXDPage::CornersOf(const CXDRect& r, CXDPoint* out) {
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x + r.width, r.y + r.height};
  out[3] = {r.x, r.y + r.height};
}

HRESULT CXDPage::SetCorners(const CXDRect& r) {
  CornersOf(r, corners_);
  return S_OK;
}

HRESULT CXDPage::GetMatrix(CXDMatrix* out) {
  if (out == nullptr)
    return E_POINTER;
  *out = matrix_;
  return S_OK;
}

HRESULT CXDPage::AppendMatrix(const CXDMatrix* m) {
  if (m == nullptr)
    return E_FAIL;
  return static_cast<HRESULT>(matrix_.Multiply(m, MatrixOrderAppend));
}

HRESULT CXDPage::Translate(double dx, double dy) {
  double e[6];
  matrix_.GetElements(e);
  // Adding to the offsets equals appending a move, so dx and dy are sheet units and are not
  // scaled: a page already scaled by 0.5 still moves by the full dx.
  matrix_.SetElements(e[0], e[1], e[2], e[3], e[4] + dx, e[5] + dy);
  return S_OK;
}

HRESULT CXDPage::PlacementScaleAt(double s, const CXDPoint& p) {
  // The offset (1 - s) * p keeps p in place: with s = 0.5 and p = (100,40) it is (50,20), and p
  // maps to (50 + 50, 20 + 20) = (100,40). Under the other variant the offset is p itself, so the
  // origin lands on (100,40) and p is the target position, not a fixed point.
  const CXDMatrix scaling = GetLayoutVariant() == kScaleThenMoveVariant
                                ? CXDMatrix(s, 0.0, 0.0, s, p.x, p.y)
                                : CXDMatrix(s, 0.0, 0.0, s, (1 - s) * p.x, (1 - s) * p.y);
  return matrix_.Multiply(&scaling, MatrixOrderAppend) == kMatrixOk ? S_OK : E_FAIL;
}

HRESULT CXDPage::PlacementScale(double s, const CXDPoint& p) {
  if (GetLayoutVariant() == kScaleThenMoveVariant)
    return PlacementScaleAt(s, p);
  return PlacementScaleAt(s, {contentRect_.x, contentRect_.y});
}

HRESULT CXDPage::ScaleAt(double s, const CXDPoint& p) {
  const CXDMatrix scaling(s, 0.0, 0.0, s, (1 - s) * p.x, (1 - s) * p.y);
  return matrix_.Multiply(&scaling, MatrixOrderAppend) == kMatrixOk ? S_OK : E_FAIL;
}

HRESULT CXDPage::Scale(double s) {
  return ScaleAt(s, {contentRect_.x, contentRect_.y});
}

HRESULT CXDPage::SetClipRect(const CXDRect& r, int pageCoordinates) {
  // The clip is stored in page coordinates. A sheet rectangle is mapped back with the matrix as it
  // is now, so a later move or scaling carries the clip along with the page. With scale 0.5 and
  // offset 100, sheet x from 100 to 300 becomes page x from 0 to 400.
  SetCorners(r);
  if (pageCoordinates != 0)
    return S_OK;
  return MapThroughInverse(&matrix_, corners_, kCornerCount);
}

HRESULT CXDPage::GetBounds(CXDRect* out) {
  // The result is in page coordinates; the matrix is not applied.
  if (out == nullptr)
    return E_FAIL;
  *out = BoundsOf(corners_[0], corners_[2]);
  return S_OK;
}

HRESULT CXDPage::SetContentRect(const CXDRect& r) {
  contentRect_ = r;
  return S_OK;
}

HRESULT CXDPage::GetContentRect(CXDRect* out) {
  if (out == nullptr)
    return E_FAIL;
  *out = contentRect_;
  return S_OK;
}

HRESULT CXDPage::GetSize(CXDSize* out) {
  if (out == nullptr)
    return E_FAIL;
  *out = size_;
  return S_OK;
}

HRESULT CXDPage::SetSize(const CXDSize& size) {
  size_ = size;
  return S_OK;
}

HRESULT CXDPage::Rotate180() {
  return RotateAboutCentre(180.0);
}

HRESULT CXDPage::Rotate90(int direction) {
  if (direction != 0 && direction != 1)
    return E_INVALIDARG;
  // For a page of 800 by 1000 at the origin, the turn about (400,500) puts the top-left of the
  // turned box at (-100,100). Then d = -100, and the move by (100,-100) returns it to (0,0). d
  // must be taken before the sides are swapped. After the swap the size describes the turned page,
  // so a further turn starts from the right centre.
  const HRESULT hr = RotateAboutCentre(direction == 0 ? 90.0 : 270.0);
  RETURN_IF_FAILED(hr);
  // The turn about the centre leaves the page off the origin by half the difference of
  // its sides; the move brings it back.
  const double d = (size_.width - size_.height) * 0.5;
  if (FAILED(Translate(-d, d)))
    return hr;
  std::swap(size_.width, size_.height);
  std::swap(contentRect_.x, contentRect_.y);
  std::swap(contentRect_.width, contentRect_.height);
  return hr;
}

HRESULT CXDPage::RotateAboutCentre(double angle) {
  // The rotation is appended, so this centre is read in the coordinates the matrix already
  // produces. It is the page's own centre only while the page lies at the origin at full size;
  // turn a page before scaling or moving it.
  const CXDPoint centre = {size_.width / 2, size_.height / 2};
  return matrix_.RotateAt(angle, centre, MatrixOrderAppend) == kMatrixOk ? S_OK : E_FAIL;
}

HRESULT CXDPage::GetHeightText(BSTR* out) {
  return NumberTextOf(size_.height, out);
}

HRESULT CXDPage::GetWidthText(BSTR* out) {
  return NumberTextOf(size_.width, out);
}

HRESULT CXDPage::GetContentBoxText(BSTR* out) {
  if (out == nullptr)
    return E_FAIL;
  *out = nullptr;
  try {
    CXDWideString text;
    AppendNumbers(&text, {contentRect_.x, contentRect_.y, contentRect_.width, contentRect_.height},
                  u",");
    HandOut(text, out);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::GetExtraMarkup(BSTR* out) {
  if (out == nullptr)
    return E_POINTER;
  try {
    HandOut(extraMarkup_, out);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::GetCanvasOpen(BSTR* out, int clipToContent) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  double e[6];
  if (matrix_.GetElements(e) != kMatrixOk)
    return E_FAIL;
  try {
    CXDWideString text(u"><Canvas");
    if (!matrix_.IsIdentity()) {
      text.Append(u" RenderTransform=\"");
      AppendNumbers(&text, {e[0], e[1], e[2], e[3], e[4], e[5]}, u",");
      text.Append(u"\"");
    }
    // The narrowed clip is stored in the corners, so this call changes the page: GetBounds and
    // later Canvas texts see the smaller clip, even when they are asked for without clipping.
    if (clipToContent != 0)
      ClipToContent();  // a matrix without an inverse keeps the clip it had
    text.Append(u" Clip=\"");
    AppendFigure(&text, corners_, kCornerCount);
    text.Append(u"\"");
    HandOut(text, out);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::GetCanvasClose(BSTR* out) {
  if (out == nullptr)
    return E_POINTER;
  *out = SysAllocString(kCanvasClose);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CXDPage::SetFixedPage(IFixedPage* page) {
  pagePart_ = page;
  return S_OK;
}

HRESULT CXDPage::GetFixedPage(IFixedPage** out) {
  // No reference is added, unlike the usual COM getter. A caller must not release the pointer, and
  // must add its own reference to keep it past SetFixedPage or the life of this page.
  if (out == nullptr)
    return E_POINTER;
  *out = pagePart_.Get();
  return S_OK;
}

HRESULT CXDPage::GetTicketFlags(int* out) {
  if (out == nullptr)
    return E_POINTER;
  *out = ticketFlags_;
  return S_OK;
}

HRESULT CXDPage::AddTicketFlags(int bits) {
  // Bits are only added, never cleared. A single one is enough to make WritePrintTicket create a
  // ticket for a source that has none.
  ticketFlags_ |= bits;
  return S_OK;
}

bool CXDPage::IsReady() {
  return static_cast<bool>(pagePart_);
}

HRESULT CXDPage::ClipToContent() {
  return Clip(contentRect_);
}

HRESULT CXDPage::Clip(const CXDRect& r) {
  // The work is done on copies, so a failing step leaves the old clip. With scale 0.5, page x from
  // 0 to 800 covers sheet x from 0 to 400; limited to 50 to 350, it is stored as 100 to 700. Two
  // opposite corners give the whole box for quarter turns, not for slanted angles.
  CXDPoint mapped[kCornerCount];
  std::copy(corners_, corners_ + kCornerCount, mapped);
  if (matrix_.TransformPoints(mapped, kCornerCount) != kMatrixOk)
    return E_FAIL;
  CXDRect bounds = BoundsOf(mapped[0], mapped[2]);
  IntersectRect(&bounds, bounds, r);
  // A page that does not overlap r keeps a clip of no area.
  bounds.width = std::max(bounds.width, 0.0);
  bounds.height = std::max(bounds.height, 0.0);
  CXDPoint clipped[kCornerCount];
  CornersOf(bounds, clipped);
  RETURN_IF_FAILED(MapThroughInverse(&matrix_, clipped, kCornerCount));
  std::copy(clipped, clipped + kCornerCount, corners_);
  return S_OK;
}

HRESULT CXDPage::WriteAsCanvas(IPrintWriteStream* stream,
                               IFixedPage* target,
                               CXDFilterHelper* helper,
                               int /*clipToContent*/) {
  if (!pagePart_)
    return E_PENDING;
  try {
    CXDComPtr<IPrintReadStream> markup;
    RETURN_IF_FAILED(pagePart_->GetStream(markup.Put()));
    // The sheet is another part: the page's references are resolved against its own name.
    CXDBstr pageUri;
    RETURN_IF_FAILED(pagePart_->GetUri(pageUri.Put()));
    CXDComPtr<CXDPageToCanvasHandler> handler;
    RETURN_IF_FAILED(
        NewComObject<CXDPageToCanvasHandler>(handler.Put(), stream, this, pageUri.Get()));
    // The resources are copied only once the whole markup has been parsed; a parse failure returns
    // before target receives any.
    RETURN_IF_FAILED(ParseMarkup(markup, handler));
    if (helper == nullptr)
      return E_PENDING;
    return helper->CopyPageResources(pagePart_, target);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::AppendExtraMarkup(BSTR text) {
  if (text == nullptr)
    return E_POINTER;
  try {
    extraMarkup_.Append(CXDWideString(text, static_cast<int>(SysStringLen(text))).GetBuffer());
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::WritePrintTicketInPlace(IFixedPage* page, IXpsDocumentConsumer* consumer) {
  // One page can be both source and target because its old ticket is loaded into a document before
  // the new part is attached.
  return WritePrintTicket(page, page, consumer);
}

HRESULT CXDPage::WritePrintTicket(IFixedPage* source,
                                  IFixedPage* target,
                                  IXpsDocumentConsumer* consumer) {
  if (source == nullptr)
    return E_POINTER;
  CXDComPtr<IPartPrintTicket> ticketPart;
  const HRESULT found = source->GetPrintTicket(ticketPart.Put());
  if (FAILED(found) && found != kNotFound)
    return found;
  // A successful call that yields no part counts as having no ticket. With flags the rewrite then
  // starts from an empty ticket; without flags there is nothing to do, and target may even be
  // null.
  const bool ownTicket = SUCCEEDED(found) && ticketPart;
  if (!ownTicket && ticketFlags_ == 0)
    return S_OK;
  if (target == nullptr)
    return E_POINTER;
  try {
    CXDBstr name;
    CXDBstr extension(u"xml");
    RETURN_IF_FAILED(CXDPartNamer(kPartStem).MakePartNameWithExtension(
        kPartKindPrintTicket, extension.Get(), name.Put()));
    if (!ownTicket) {
      // The changes are made on an empty ticket, attached first under the same name. It
      // is never sent, so the part made from it later may take its name.
      CXDPartWriter writer(consumer);
      RETURN_IF_FAILED(writer.AttachNewPrintTicketToPage(target, name.Get()));
      RETURN_IF_FAILED(target->GetPrintTicket(ticketPart.Put()));
    }
    CXDComPtr<IXMLDOMDocument2> ticket;
    RETURN_IF_FAILED(CXDPrintTicketManager().LoadPartTicket(ticketPart, ticket.Put()));
    RETURN_IF_FAILED(CXDTicketFlagWriter::Apply(ticket, ticketFlags_, pageFormat_));
    return AttachPrintTicket(ticket, name.Get(), target, consumer);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::SetPageFormat(const CXDPageFormat& format) {
  try {
    pageFormat_ = format;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::GetPageFormat(CXDPageFormat* out) {
  if (out == nullptr)
    return E_POINTER;
  try {
    *out = pageFormat_;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPage::WriteTicketXml(IXMLDOMDocument2* ticket, IPrintWriteStream* stream) {
  return CXDXpsFilter::WriteTicketXml(ticket, stream);
}

HRESULT CXDPage::AttachPrintTicket(IXMLDOMDocument2* ticket,
                                   BSTR name,
                                   IFixedPage* page,
                                   IXpsDocumentConsumer* consumer) {
  return CXDXpsFilter::WriteTicketPart(consumer, ticket, name, page);
}
