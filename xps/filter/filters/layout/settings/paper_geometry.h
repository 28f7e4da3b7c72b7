// The output paper of a page's settings as the page objects measure it: its size and its
// printable area in XPS units, with the paper in the settings' orientation.
#pragma once

#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/filters/layout/geometry/size.h"
#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/printticket/paper_size.h"

// A paper that pages can be laid out from or onto: its printable width and height are
// more than nothing. A size of zero or less (a ticket's mistake) would give sheets that
// no reader can draw, or pages turned inside out by a negative scale.
bool HasPrintableArea(const CXDPaperSize& paper);
// ... and so are its width and height.
bool HasPaperArea(const CXDPaperSize& paper);

// At the resolution of the index (0: 600 dpi, 1: 1200 dpi). size or printable null:
// E_POINTER; another index, or an output paper without a size or a printable area
// (HasPaperArea): E_INVALIDARG, and nothing is set.
HRESULT GetOutputPaperGeometry(const CXDLayoutSettings& settings,
                               int resolutionIndex,
                               CXDSize* size,
                               CXDRect* printable);
