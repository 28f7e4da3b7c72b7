// The new FixedPage parts that the layout filter's page kinds write: an empty page of a
// given size under a new "Layout" name, and the markup of a sheet written into it.
#pragma once

#include "xps/filter/filters/layout/geometry/size.h"
#include "xps/filter/framework/filter_helper.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"
#include "xps/platform/pipeline/xps_parts.h"

class CXDPage;

// A new empty FixedPage of size in consumer, named by the layout filter's namer; the
// caller holds the new page. consumer or page null: E_POINTER.
HRESULT CreateLayoutPage(IXpsDocumentConsumer* consumer, const CXDSize& size, IFixedPage** page);

// The new FixedPage of a sheet (an N-up sheet, a spread): a page of the sheet's size,
// held by the sheet (SetFixedPage) and in *page for the caller, holding the XML
// declaration and a FixedPage with the sheet as a Canvas (WriteAsCanvas, clipped to its
// content), the resources of the sheet's pages attached. The page's write stream is
// closed only when everything was written: after a failure the page is left unfinished,
// not to be sent. Any argument null: E_POINTER.
HRESULT WriteSheetPart(CXDPage* sheet,
                       IXpsDocumentConsumer* consumer,
                       CXDFilterHelper* helper,
                       IFixedPage** page);

// Writes text into a sheet's stream as UTF-8; an empty text writes nothing.
HRESULT WriteSheetText(const WCHAR* text, IPrintWriteStream* stream);
