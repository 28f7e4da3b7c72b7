// ParseMarkup: one parse of a part's markup by the SAX reader into a content handler,
// the way every rewriting handler of the filters is run.
#pragma once

#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/pipeline/print_stream.h"

// Creates a SAX reader, hands it handler and parses markup from its current position.
// The reader is released before this returns, while the caller still holds the handler:
// the reader's reference to the handler is never the last one. The parse's result, or
// the first failure of the steps before it. markup or handler null: E_POINTER.
HRESULT ParseMarkup(IPrintReadStream* markup, ISAXContentHandler* handler);
