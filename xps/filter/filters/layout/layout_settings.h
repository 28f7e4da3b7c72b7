// CXDLayoutSettings: every layout choice of a job, a document or a page, read from its
// merged print ticket; the layout filter decides from it how the page is placed and
// whether two pages share a sheet. A plain record copied by value: the settings of one
// page are kept to compare with the next.
#pragma once

#include <cstdint>

#include "xps/filter/filters/layout/layout_options.h"
#include "xps/filter/filters/layout/page_format.h"
#include "xps/filter/framework/bstr_value.h"
#include "xps/filter/printticket/bind_shift_setting.h"
#include "xps/filter/printticket/cover_settings.h"
#include "xps/filter/printticket/image_shift_setting.h"
#include "xps/filter/printticket/media_size.h"
#include "xps/filter/printticket/nin1_setting.h"
#include "xps/filter/printticket/paper_sizes.h"
#include "xps/filter/printticket/tray_setting.h"

class CXDLayoutSettings {
 public:
  // PageZOdmScaling.
  struct Scaling {
    // 0 "Auto", 1 "Manual".
    int32_t manual = 0;
    // In percent; used when manual.
    int32_t scale = 0;
  };
  // PageZOdmDuplexType with its booklet choices.
  struct DuplexType {
    // DuplexType.
    int32_t type = kDuplexSimplex;
    // BookletBindingType.
    int32_t bookletBindingType = kBookletBindingLeft;
    int32_t bookletBorder = 0;
  };
  // PageZOdmBinding or PageZOdmBindingForFilter.
  struct Binding {
    // BindingSide.
    int32_t side = kBindingSideAuto;
    // 0 plain, 1 long edge, 2 short edge.
    int32_t edgeKind = 0;
  };

  CXDLayoutSettings();

  // The input and output paper, turned for a Landscape orientation. out null: nothing.
  void GetOrientedPaperSizes(CXDPaperSizes* out) const;

  // Whether a page with these settings needs other paper handling than one with other's:
  // input tray index, output tray, media type or output paper (name and size).
  bool DiffersInOutput(const CXDLayoutSettings& other) const;
  // The same, or another duplex type.
  bool DiffersInOutputOrDuplex(const CXDLayoutSettings& other) const;
  // Whether a page with these settings cannot go on the same N-up sheet as one with
  // other's: another N-in-1 layout (type and effective order), other paper handling or
  // duplex type, or both bindings on other sides.
  bool DiffersForSheet(const CXDLayoutSettings& other) const;

  // Brings the choices into agreement after reading: the booklet binding of a booklet
  // the filter makes, no bind shift without a binding side, and the covers and N-in-1
  // that each duplex type allows.
  void Normalize();
  // A duplex job with an N-in-1 booklet becomes a booklet with that binding and border.
  void NormalizeBookletNup();
  // The binding-for-filter side of the booklet binding type.
  void SetBookletBindingSide();
  // A booklet binds along the long side of its spread: Left or Right when the pages stand
  // upright on the sheet, else Top or Bottom; any other binding becomes Left or Top.
  void FixBookletBindingType();

  // ZOdmBindingEdge "3Bind".
  static bool IsThreeBind(const WCHAR* bindingEdge);
  // Same width and height.
  static bool MediaSizeEquals(const CXDMediaSize& a, const CXDMediaSize& b);

  // Input and output paper with their "UsePaperSize" and "PaperSizeTwice" flags.
  CXDPaperSizes paperSizes;
  // PaperOrientation.
  int32_t orientation = kOrientationPortrait;
  Scaling scaling;
  CXDNin1Setting nin1;
  CXDTraySetting inputTray;
  // PageZOdmOutputTray option index.
  int32_t outputTray = 0;
  // PageZOdmRotate180 ON.
  int32_t rotate180 = 0;
  // PageZOdmMediaType option index.
  int32_t mediaType = 0;
  DuplexType duplex;
  Binding bindingForFilter;
  Binding binding;
  CXDBindShiftSetting bindShift;
  CXDImageShiftSetting imageShift;
  CXDCoverSettings covers;
  // PageZOdmAdhesiveBind ON.
  int32_t adhesiveBind = 0;
  // Device values of ZOdmFeatureBookletPrint and ZOdmImageShiftPrint: "Printer",
  // "Driver" or empty.
  CXDBstrValue bookletPrint;
  CXDBstrValue imageShiftPrint;
};
