// CXDPageToCanvasHandler: writes a page into a sheet that another page object is
// writing (N-up sheets and spreads). The FixedPage element itself is not written: a
// Canvas takes its place, with the page object's RenderTransform and Clip; of the
// page's own attributes only its prefixed namespace declarations move onto that Canvas,
// so that the prefixes its body uses (x:Key, or the page's own prefix for the XPS
// elements) stay declared, and with them its markup-compatibility attributes
// (Ignorable, ProcessContent, MustUnderstand of the markup-compatibility namespace), so
// that what the page's body may ignore stays ignorable. The page's relative part
// references are written resolved against the page's part name.
//
// The output is a fragment of the sheet: it begins with ">" (closing the sheet's last
// open tag) and ends with "</Canvas" without its ">", which the sheet's next fragment
// brings.
#pragma once

#include "xps/filter/filters/layout/markup/page_markup_handler.h"

class CXDPageToCanvasHandler : public CXDPageMarkupHandler {
 public:
  // Writes to stream (held with a reference) from page (borrowed), the markup of the
  // part named pageUri (see CXDPageMarkupHandler). A null stream throws CXDException
  // (E_PENDING), a null page E_POINTER.
  CXDPageToCanvasHandler(IPrintWriteStream* stream, CXDPageTexts* page, BSTR pageUri);

  // Writes nothing: the output is a fragment inside a sheet.
  HRESULT startDocument() override;

 protected:
  ~CXDPageToCanvasHandler() override;

  HRESULT BuildStartTag(std::u16string* text,
                        std::u16string_view name,
                        bool root,
                        ISAXAttributes* attributes) override;
  HRESULT BuildEndTag(std::u16string* text, std::u16string_view name, bool root) override;

 private:
  HRESULT BuildRootStart(std::u16string* text, ISAXAttributes* attributes);
};
