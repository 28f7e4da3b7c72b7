// Reads of what the device says of itself in a ticket: the device's own name of a paper
// size or tray, and the device properties that tell whether the device or the filter
// carries out a feature.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"
#include "xps/filter/printticket/print_schema_dom.h"

// The ZODevicePrintTicketName scored property below the zodm feature: a QName. Its
// prefix gives *kind (a NamespaceKind; a name without a prefix reads as psk) and the rest
// becomes *name. An absent or empty value empties *name, leaves *kind and answers S_FALSE;
// other failures are returned with both as they were.
HRESULT ReadDeviceName(CXDPrintSchemaDom& ticket,
                       const WCHAR* feature,
                       int32_t* kind,
                       CXDBstrValue* name);

// The text of a zodm device property into *value; an absent property reads as the empty
// string with S_OK. Other failures are returned.
HRESULT ReadDeviceProperty(CXDPrintSchemaDom& ticket, const WCHAR* property, CXDBstrValue* value);

// True when the device property says the filter does the work ("Driver", exactly).
bool IsDriver(const WCHAR* text);
