// CXDBlankPage: an inserted empty page (a blank cell of a booklet spread, a blank cover
// page). Written on its own it becomes a new empty FixedPage part of its size with a
// new print ticket; on a sheet it contributes no markup. Its geometry operations do
// nothing, except the quarter turn, which exchanges its size and content rect.
#pragma once

#include "xps/filter/filters/layout/sheets/page.h"

class CXDBlankPage : public CXDPage {
 public:
  CXDBlankPage(const CXDSize& size, const CXDRect& contentRect);

  // S_OK and nothing else; out-arguments are left as they were.
  HRESULT GetMatrix(CXDMatrix* out) override;
  HRESULT AppendMatrix(const CXDMatrix* m) override;
  HRESULT Translate(double dx, double dy) override;
  HRESULT Scale(double s) override;
  HRESULT Rotate180() override;
  HRESULT RotateAboutCentre(double angle) override;
  HRESULT GetExtraMarkup(BSTR* out) override;
  HRESULT GetCanvasClose(BSTR* out) override;
  HRESULT Clip(const CXDRect& r) override;
  HRESULT WriteAsCanvas(IPrintWriteStream* stream,
                        IFixedPage* target,
                        CXDFilterHelper* helper,
                        int clipToContent) override;
  // Always true.
  bool IsReady() override;
  // A new empty page with its ticket, sent. The page is sent even when its ticket could
  // not be written, and that failure is then the result; a page that cannot be made or
  // sent is an error. consumer null: E_POINTER.
  HRESULT Write(IXpsDocumentConsumer* consumer) override;
};
