// The write and removal of the standard PageMediaSize feature. A fixed size carries its
// width and height (micrometres) as integer scored properties of the option; the option
// "CustomMediaSize" refers to them through ParameterRefs to the ParameterInits
// "PageMediaSizeMediaSizeWidth" and "PageMediaSizeMediaSizeHeight" at the root.
#pragma once

#include "xps/filter/printticket/media_size.h"
#include "xps/filter/printticket/print_schema_dom.h"

// Replaces the feature and its parameters with the media size. An empty media name gives
// E_INVALIDARG before the ticket is touched.
HRESULT WriteMediaSizeFeature(CXDPrintSchemaDom& ticket, const CXDMediaSize* media);

// Removes every PageMediaSize feature and every ParameterInit of its size; S_FALSE once
// none is left.
HRESULT RemoveMediaSizeFeature(CXDPrintSchemaDom& ticket);
