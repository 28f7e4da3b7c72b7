// ParseMarkup: one parse of a part's markup by the SAX reader into a content handler,
// the way every rewriting handler of the filters is run.
#pragma once

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/pipeline/print_stream.h"

// Creates a SAX reader, hands it handler and parses markup from its current position.
// The reader is released before this returns, while the caller still holds the handler:
// the reader's reference to the handler is never the last one. The parse's result, or
// the first failure of the steps before it. markup or handler null: E_POINTER.
HRESULT ParseMarkup(IPrintReadStream* markup, ISAXContentHandler* handler);

// One rewrite of a part's markup into a new one: a handler made by makeHandler(&handler)
// (an HRESULT; on success *handler holds the one reference it was made with, as
// NewComObject hands it out) parses markup, and target is closed whatever the parse gave.
// The parse's result, or the failure that kept it from starting. target null: E_POINTER.
template <class MakeHandler>
HRESULT RewriteMarkup(IPrintReadStream* markup,
                      IPrintWriteStream* target,
                      MakeHandler makeHandler) {
  if (target == nullptr)
    return E_POINTER;
  HRESULT hr = S_OK;
  {
    CXDComPtr<ISAXContentHandler> handler;
    hr = makeHandler(handler.Put());
    if (SUCCEEDED(hr))
      hr = ParseMarkup(markup, handler);
  }
  target->Close();
  return hr;
}
