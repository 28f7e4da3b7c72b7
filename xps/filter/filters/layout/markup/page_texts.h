// CXDPageTexts: what the markup handlers ask of the page object whose markup they write:
// its size and content box as six-decimal texts, the Canvas that places it on its sheet,
// and the markup added to it. The page objects answer; the handlers know nothing else of
// them.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"

class CXDPageTexts {
 public:
  // The height, the width and the content box ("x,y,width,height"), new BSTRs for the
  // caller.
  virtual HRESULT GetHeightText(BSTR* out) = 0;
  virtual HRESULT GetWidthText(BSTR* out) = 0;
  virtual HRESULT GetContentBoxText(BSTR* out) = 0;
  // The extra markup, written before the page's closing tag.
  virtual HRESULT GetExtraMarkup(BSTR* out) = 0;
  // The start of the Canvas that places the page, ending inside its start tag; with
  // clipToContent, clipped to the content rect too.
  virtual HRESULT GetCanvasOpen(BSTR* out, int clipToContent) = 0;
  // The Canvas's closing tag.
  virtual HRESULT GetCanvasClose(BSTR* out) = 0;

 protected:
  ~CXDPageTexts() = default;
};
