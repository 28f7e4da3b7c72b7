// The device-model variant of this build, fixed at build time.
#pragma once

#include "xps/platform/win32/types.h"

BOOL IsModelGroupA();
BOOL IsModelGroupB();
// Computed from the two base constants at every call.
BOOL IsModelGroupBOnly();
BOOL IsModelGroupNone();
// The printer margin, in device dots, by which the layout filter shrinks page rectangles.
INT GetPrinterMarginDots();
INT GetLayoutVariant();
