// CXDLayoutSettings: every layout choice of a job, a document or a page, read from its
// merged print ticket; the layout filter decides from it how the page is placed and
// whether two pages share a sheet. A plain record copied by value: the settings of one
// page are kept to compare with the next.
#pragma once

#include <cstdint>

#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/filters/layout/settings/layout_options.h"
#include "xps/filter/filters/layout/settings/page_format.h"
#include "xps/filter/framework/bstr_value.h"
#include "xps/filter/printticket/bind_shift_setting.h"
#include "xps/filter/printticket/binding_setting.h"
#include "xps/filter/printticket/cover_settings.h"
#include "xps/filter/printticket/duplex_type_setting.h"
#include "xps/filter/printticket/image_shift_setting.h"
#include "xps/filter/printticket/media_size.h"
#include "xps/filter/printticket/nin1_setting.h"
#include "xps/filter/printticket/paper_sizes.h"
#include "xps/filter/printticket/scaling_setting.h"
#include "xps/filter/printticket/tray_setting.h"
#include "xps/platform/com/hresult.h"

class CXDLayoutSettings {
 public:
  CXDLayoutSettings();

  // The page format of these settings: the output paper and its media size, the
  // orientation, the binding for filter, the input tray, media type and output tray; the
  // two duplex fields of out stay as they are. out null: E_POINTER. A paper whose media
  // size cannot be made leaves out as it was and gives MakeMediaSize's failure.
  HRESULT FillPageFormat(CXDPageFormat* out) const;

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

  // The printable area of the paper in XPS units (1/96 inch), from its margins and
  // printable size in dots at the resolution of the index (0: 600 dpi, 1: 1200 dpi).
  // out null or another index: nothing.
  static void GetPrintableRect(const CXDPaperSize& paper, int resolutionIndex, CXDRect* out);
  // The input tray of no choice: index 0, no device tray name.
  static CXDTraySetting NoInputTray();
  // ZOdmBindingEdge "3Bind".
  static bool IsThreeBind(const WCHAR* bindingEdge);
  // Same width and height.
  static bool MediaSizeEquals(const CXDMediaSize& a, const CXDMediaSize& b);

  // Input and output paper with their "UsePaperSize" and "PaperSizeTwice" flags.
  CXDPaperSizes paperSizes;
  // PaperOrientation.
  int32_t orientation = kOrientationPortrait;
  CXDScalingSetting scaling;
  CXDNin1Setting nin1;
  CXDTraySetting inputTray;
  // PageZOdmOutputTray option index.
  int32_t outputTray = 0;
  // PageZOdmRotate180 ON.
  int32_t rotate180 = 0;
  // PageZOdmMediaType option index.
  int32_t mediaType = 0;
  CXDDuplexTypeSetting duplex;
  CXDBindingSetting bindingForFilter;
  CXDBindingSetting binding;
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
