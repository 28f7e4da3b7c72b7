// CXDPageRewriteHandler: rewrites a page in its own part for a page object printed on
// its own (a source page, a poster tile). The FixedPage element stays, with Width,
// Height and ContentBox taken from the page object (a ContentBox is added when the page
// has none), and the whole body is wrapped in one Canvas that carries the page object's
// RenderTransform and its Clip, limited to the content rect. Before the closing
// FixedPage tag come the Canvas's closing tag and the page object's extra markup.
//
// The FixedPage keeps the name the page gives it ("p:FixedPage" stays prefixed, with its
// declaration); a page that declares no default namespace gets the XPS namespace as its
// default, which the Canvas and the extra markup are written in. Markup rewritten into
// another part (a poster tile) has its relative part references resolved against the
// part it came from.
//
// A text of the page object that cannot be had (a number that is not finite) fails the
// element and so the parse: the page is never written with a part of its frame missing.
#pragma once

#include "xps/filter/filters/layout/markup/page_markup_handler.h"

class CXDPageRewriteHandler : public CXDPageMarkupHandler {
 public:
  // Writes to stream (held with a reference) from page (borrowed). sourceUri: the part
  // name of the markup's page when the markup goes into another part, else null (see
  // CXDPageMarkupHandler). A null page throws CXDException (E_POINTER); a null stream
  // fails the parse at its start.
  CXDPageRewriteHandler(IPrintWriteStream* stream, CXDPageTexts* page, BSTR sourceUri = nullptr);

  // One rewrite: markup (read from its current position) parsed through a new handler
  // over target, page and sourceUri, then target closed whatever the parse gave. The
  // parse's result, or the failure that kept it from starting.
  static HRESULT Rewrite(IPrintReadStream* markup,
                         IPrintWriteStream* target,
                         CXDPageTexts* page,
                         BSTR sourceUri = nullptr);

  // Writes the XML declaration; no stream: E_FAIL.
  HRESULT startDocument() override;

 protected:
  ~CXDPageRewriteHandler() override;

  HRESULT BuildStartTag(std::u16string* text,
                        std::u16string_view name,
                        bool root,
                        ISAXAttributes* attributes) override;
  HRESULT BuildEndTag(std::u16string* text, std::u16string_view name, bool root) override;
};
