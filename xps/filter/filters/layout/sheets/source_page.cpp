/*
 * Holds an incoming page and, when it is printed alone, rewrites its markup, then its ticket, and
 * then sends it, stopping at the first failure. A second constructor copies another page object,
 * which is how a poster gets its tiles.
 */
#include "xps/filter/filters/layout/sheets/source_page.h"

#include "xps/filter/filters/layout/markup/page_rewrite_handler.h"
#include "xps/filter/framework/exception.h"

CXDSourcePage::CXDSourcePage(const CXDSize& size, const CXDRect& contentRect, IFixedPage* pagePart)
    : CXDPage(size, contentRect, pagePart) {}

CXDSourcePage::CXDSourcePage(CXDPage* other) {
  if (other == nullptr)
    throw CXDException(E_POINTER);
  CXDSize size;
  CXDRect content;
  CXDRect clip;
  CXDMatrix matrix;
  IFixedPage* part = nullptr;
  // Failures throw, as a constructor cannot return them, and reach the code that makes the poster.
  ThrowIfFailed(other->GetSize(&size));
  ThrowIfFailed(other->GetContentRect(&content));
  ThrowIfFailed(other->GetBounds(&clip));
  ThrowIfFailed(other->GetMatrix(&matrix));
  ThrowIfFailed(other->GetFixedPage(&part));
  SetSize(size);
  SetContentRect(content);
  SetClipRect(clip, 1);
  // The new object has no transform yet, so appending other's matrix makes the two equal.
  ThrowIfFailed(AppendMatrix(&matrix));
  SetFixedPage(part);
}

HRESULT CXDSourcePage::Write(IXpsDocumentConsumer* consumer) {
  if (consumer == nullptr)
    return E_POINTER;
  IFixedPage* part = nullptr;
  GetFixedPage(&part);
  // A page object can exist without a part; there is then nothing to rewrite or send.
  if (part == nullptr)
    return E_PENDING;
  RETURN_IF_FAILED(RewriteMarkup(part));
  RETURN_IF_FAILED(WritePrintTicketInPlace(part, consumer));
  return consumer->SendFixedPage(part);
}

// The new markup replaces the part's own when its write stream is closed; the streams
// opened before still read the old markup, which is what the parse reads.
HRESULT CXDSourcePage::RewriteMarkup(IFixedPage* part) {
  CXDComPtr<IPrintReadStream> markup;
  RETURN_IF_FAILED(part->GetStream(markup.Put()));
  CXDComPtr<IPrintWriteStream> target;
  RETURN_IF_FAILED(part->GetWriteStream(target.Put()));
  return CXDPageRewriteHandler::Rewrite(markup, target, this);
}
