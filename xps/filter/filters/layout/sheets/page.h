// CXDPage: the base of the layout filter's page objects (an incoming page, an N-up sheet,
// a two-page spread, a poster, an inserted blank page). A page object knows its size,
// its printable content rectangle, the matrix from its own coordinates to those of the
// sheet it is drawn on, a clip polygon, the part that holds (or will hold) its markup,
// extra markup added to it, and the print-ticket changes its new ticket must carry.
// The layout steps compose its geometry; the markup handlers ask it for the texts they
// write (CXDPageTexts); each kind's Write sends the finished page on.
//
// Geometry is in XPS units (1/96 inch). Numbers in markup are six-decimal texts: a
// number that is not finite cannot be written, and the text operations then fail, so a
// page with a broken transform is never written with "nan" in it.
//
// Sheet markup is written as fragments into a part's stream: each fragment leaves its
// last start tag open, and the next begins with ">" to close it.
#pragma once

#include "xps/filter/filters/layout/geometry/matrix.h"
#include "xps/filter/filters/layout/geometry/point.h"
#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/filters/layout/geometry/size.h"
#include "xps/filter/filters/layout/markup/page_texts.h"
#include "xps/filter/filters/layout/settings/page_format.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/filter_helper.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/platform/com/bstr.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/pipeline/print_stream.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"
#include "xps/platform/pipeline/xps_parts.h"

class CXDPage : public CXDPageTexts {
 public:
  // The corners of the clip polygon: top-left, top-right, bottom-right, bottom-left.
  static constexpr int kCornerCount = 4;
  // The stem of the names of the parts the layout filter makes.
  static constexpr WCHAR kPartStem[] = u"Layout";

  // Identity matrix, zero geometry, no part, no extra markup, no flags, the default page
  // format.
  CXDPage();
  // As the default, with the size and content rect copied, the part held with a
  // reference of its own and the corners at the content rect's corners.
  CXDPage(const CXDSize& size, const CXDRect& contentRect, IFixedPage* pagePart);
  CXDPage(const CXDPage&) = delete;
  CXDPage& operator=(const CXDPage&) = delete;
  virtual ~CXDPage();

  // Copies the matrix out; null out: E_POINTER.
  virtual HRESULT GetMatrix(CXDMatrix* out);
  // matrix := matrix * m (m applied after it). Null m: E_FAIL; else the matrix status.
  virtual HRESULT AppendMatrix(const CXDMatrix* m);
  // Moves the page on the sheet: OffsetX += dx, OffsetY += dy.
  virtual HRESULT Translate(double dx, double dy);
  // A scaling by s about p, appended (under layout variant 3: a scaling about the
  // origin, then a move to p). E_FAIL when the matrix reports a failure.
  virtual HRESULT PlacementScaleAt(double s, const CXDPoint& p);
  // PlacementScaleAt about the content origin (under layout variant 3: about p).
  virtual HRESULT PlacementScale(double s, const CXDPoint& p);
  // A scaling by s about p, appended, in every variant. E_FAIL on a matrix failure.
  virtual HRESULT ScaleAt(double s, const CXDPoint& p);
  // ScaleAt about the content origin.
  virtual HRESULT Scale(double s);
  // Clips to r: in page coordinates when pageCoordinates is not 0, else in sheet
  // coordinates, mapped back through the inverse matrix. A matrix without an inverse:
  // E_FAIL, and the corners are those of r.
  virtual HRESULT SetClipRect(const CXDRect& r, int pageCoordinates);
  // The rectangle from corner 0 to corner 2, with a positive width and height. Null
  // out: E_FAIL.
  virtual HRESULT GetBounds(CXDRect* out);
  virtual HRESULT SetContentRect(const CXDRect& r);
  // Null out: E_FAIL.
  virtual HRESULT GetContentRect(CXDRect* out);
  // Null out: E_FAIL.
  virtual HRESULT GetSize(CXDSize* out);
  virtual HRESULT SetSize(const CXDSize& size);
  virtual HRESULT Rotate180();
  // A quarter turn (direction 0: 90 degrees, 1: 270 degrees) that leaves the page at the
  // origin, with width and height and the content rect's axes exchanged. The corners
  // stay. Any other direction: E_INVALIDARG and nothing changes.
  virtual HRESULT Rotate90(int direction);
  // A rotation by angle degrees about the page's centre, appended. E_FAIL on a matrix
  // failure.
  virtual HRESULT RotateAboutCentre(double angle);
  // The height, the width and the content box ("x,y,width,height") as six-decimal
  // texts, new BSTRs for the caller. Null out: E_FAIL; a number that is not finite:
  // E_INVALIDARG.
  HRESULT GetHeightText(BSTR* out) override;
  HRESULT GetWidthText(BSTR* out) override;
  HRESULT GetContentBoxText(BSTR* out) override;
  // Writes the page and sends it to the consumer.
  virtual HRESULT Write(IXpsDocumentConsumer* consumer) = 0;
  // A copy of the extra markup (an empty BSTR when there is none). Null out: E_POINTER.
  HRESULT GetExtraMarkup(BSTR* out) override;
  // "><Canvas", the RenderTransform unless the matrix is the identity, and the Clip of
  // the corners, ending inside the start tag. With clipToContent, the clip is first
  // limited to the content rect. Null out: E_POINTER; a number that is not finite:
  // E_INVALIDARG, and *out stays null.
  HRESULT GetCanvasOpen(BSTR* out, int clipToContent) override;
  // "</Canvas>" and a line feed. Null out: E_POINTER.
  HRESULT GetCanvasClose(BSTR* out) override;
  // Holds page (a reference is added) and releases the old part.
  virtual HRESULT SetFixedPage(IFixedPage* page);
  // The held part, borrowed (no reference added). Null out: E_POINTER.
  virtual HRESULT GetFixedPage(IFixedPage** out);
  // Null out: E_POINTER.
  virtual HRESULT GetTicketFlags(int* out);
  virtual HRESULT AddTicketFlags(int bits);
  // Whether the page can be written: the base holds a part.
  virtual bool IsReady();
  // Clip(content rect).
  virtual HRESULT ClipToContent();
  // Limits the clip to r, given in sheet coordinates. A matrix without an inverse leaves
  // the corners as they were and gives E_FAIL.
  virtual HRESULT Clip(const CXDRect& r);
  // Writes the page's markup as a Canvas into a sheet's stream and attaches the page's
  // resources to target. A null helper: E_PENDING after the markup was written.
  virtual HRESULT WriteAsCanvas(IPrintWriteStream* stream,
                                IFixedPage* target,
                                CXDFilterHelper* helper,
                                int clipToContent);
  // Appends a copy of text to the extra markup. Null text: E_POINTER.
  virtual HRESULT AppendExtraMarkup(BSTR text);
  // WritePrintTicket(page, page, consumer).
  virtual HRESULT WritePrintTicketInPlace(IFixedPage* page, IXpsDocumentConsumer* consumer);
  // Gives target a new print ticket: the source's own ticket (not the merged one), or an
  // empty one when it has none, with the page's ticket flags applied. A source without a
  // ticket and a page without flags: S_OK and nothing is written. A source that cannot
  // report its ticket fails with that HRESULT; a change that cannot be made stops the
  // rewrite and attaches nothing new.
  virtual HRESULT WritePrintTicket(IFixedPage* source,
                                   IFixedPage* target,
                                   IXpsDocumentConsumer* consumer);
  // Copies the format that the page's new ticket is built from.
  virtual HRESULT SetPageFormat(const CXDPageFormat& format);
  // Copies it out; null out: E_POINTER.
  virtual HRESULT GetPageFormat(CXDPageFormat* out);
  // Writes ticket as a UTF-8 ticket part with the XML declaration.
  virtual HRESULT WriteTicketXml(IXMLDOMDocument2* ticket, IPrintWriteStream* stream);
  // A new print-ticket part named name holding ticket, set as page's ticket. ticket or
  // page null: E_POINTER; an empty name: E_INVALIDARG, and no part is made.
  virtual HRESULT AttachPrintTicket(IXMLDOMDocument2* ticket,
                                    BSTR name,
                                    IFixedPage* page,
                                    IXpsDocumentConsumer* consumer);
  // Sets the corners to those of r.
  HRESULT SetCorners(const CXDRect& r);

 private:
  // The corners of r in the order of the clip polygon.
  static void CornersOf(const CXDRect& r, CXDPoint* out);

  CXDMatrix matrix_;
  CXDSize size_;
  CXDRect contentRect_;
  CXDPoint corners_[kCornerCount];
  CXDComPtr<IFixedPage> pagePart_;
  CXDWideString extraMarkup_;
  int ticketFlags_ = 0;
  CXDPageFormat pageFormat_;
};
