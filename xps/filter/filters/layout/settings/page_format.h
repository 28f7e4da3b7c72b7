// CXDPageFormat: what a page object and the ticket rewrites need of the layout settings:
// the output paper, the orientation, the binding, the media size, the tray and media,
// and the job and document duplex choices of the job ticket rewrite.
#pragma once

#include <cstdint>

#include "xps/filter/filters/layout/settings/layout_options.h"
#include "xps/filter/printticket/media_size.h"
#include "xps/filter/printticket/paper_size.h"
#include "xps/filter/printticket/tray_setting.h"

class CXDPageFormat {
 public:
  // The output paper.
  CXDPaperSize paper;
  // PaperOrientation.
  int32_t orientation = kOrientationPortrait;
  // PageZOdmBindingForFilter: BindingSide, and 0 plain, 1 long edge, 2 short edge.
  int32_t bindingSide = kBindingSideAuto;
  int32_t bindingKind = kBindingEdgePlain;
  // 1 when the orientation is Portrait.
  bool portrait = true;
  // The PageMediaSize value of the output paper.
  CXDMediaSize mediaSize;
  CXDTraySetting inputTray;
  // Option indexes of JobDuplexAllDocumentsContiguously and DocumentDuplex (0 OneSided,
  // 1 TwoSidedShortEdge, 2 TwoSidedLongEdge); only the job and document rewrites set them.
  int32_t jobDuplex = 0;
  int32_t documentDuplex = 0;
  // PageZOdmMediaType and PageZOdmOutputTray option indexes.
  int32_t mediaType = 0;
  int32_t outputTray = 0;
};
