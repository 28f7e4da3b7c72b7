// CXDSourcePage: one incoming FixedPage of the job as a page object. Printed on its own
// it is rewritten in place: its own part gets new markup (the body in a Canvas with the
// page object's transform and clip, on a page of the object's size) and a new print
// ticket, and is sent on under its own name. Placed on a sheet it is drawn there as a
// Canvas (CXDPage::WriteAsCanvas).
#pragma once

#include "xps/filter/filters/layout/sheets/page.h"

class CXDSourcePage : public CXDPage {
 public:
  // A page of size with its printable area contentRect (XPS units), holding pagePart
  // (a reference is added); the clip is the content rect.
  CXDSourcePage(const CXDSize& size, const CXDRect& contentRect, IFixedPage* pagePart);
  // A copy of other's size, content rect, clip, matrix and part (a poster's tile); its
  // ticket flags, page format and extra markup start empty. Null other throws
  // CXDException (E_POINTER).
  explicit CXDSourcePage(CXDPage* other);

  // Rewrites the page's markup and ticket in its own part and sends it. A page whose
  // markup or ticket cannot be written is not sent, and that failure is the result.
  // consumer null: E_POINTER.
  HRESULT Write(IXpsDocumentConsumer* consumer) override;

 private:
  HRESULT RewriteMarkup(IFixedPage* part);
};
