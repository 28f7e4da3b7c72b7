// The output paper of a page's settings as the page objects measure it: its size and its
// printable area in XPS units, with the paper in the settings' orientation.
#pragma once

#include "xps/filter/filters/layout/layout_settings.h"
#include "xps/filter/filters/layout/rect.h"
#include "xps/filter/filters/layout/size.h"

// At the resolution of the index (0: 600 dpi, 1: 1200 dpi). size or printable null:
// E_POINTER; another index: E_INVALIDARG, and nothing is set.
HRESULT GetOutputPaperGeometry(const CXDLayoutSettings& settings,
                               int resolutionIndex,
                               CXDSize* size,
                               CXDRect* printable);
