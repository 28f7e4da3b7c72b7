// CXDPageGeometry: the steps that move a page object into place on its output paper,
// for the settings of one page: the source page object sized to the output paper,
// scaling to the output printable area, the binding gutter, the image shift, the turn by
// 180 degrees and the quarter turn. Each step appends to the page object's matrix or sets
// its clip; lengths are XPS units (1/96 inch), papers are taken in the settings'
// orientation.
//
// Every step returns the first failing page-object call's HRESULT and leaves the page
// object with the transforms applied so far.
#pragma once

#include <cstdint>
#include <memory>

#include "xps/filter/filters/layout/geometry/point.h"
#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/filters/layout/geometry/size.h"
#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/framework/filter_helper.h"

class CXDPageGeometry {
 public:
  // settings are borrowed for the object's life. resolutionIndex: 0 600 dpi, 1 1200 dpi.
  // fullBleed: PageZOdmFullBleed of the page's merged ticket is ON.
  CXDPageGeometry(const CXDLayoutSettings& settings, int resolutionIndex, bool fullBleed);

  // The printable areas of the input and the output paper. E_INVALIDARG for an unknown
  // resolution index, and for a paper without a printable area (HasPrintableArea).
  HRESULT GetPrintableRects(CXDRect* in, CXDRect* out) const;
  // The scale that fits in into out (1 on full-bleed paper) and the manual scale, the
  // offsets that centre the scaled area in out, and the move from in's origin to out's.
  // Any null output: E_POINTER, and nothing is written.
  HRESULT ComputeFit(const CXDRect& in,
                     const CXDRect& out,
                     double* fitScale,
                     double* manualScale,
                     CXDPoint* fitOffset,
                     CXDPoint* manualOffset,
                     CXDPoint* delta) const;

  // A source page object holding part, the size of the output paper with its printable
  // area as content rect.
  HRESULT CreateSourcePage(IFixedPage* part, std::unique_ptr<CXDPage>* out) const;
  // Fits the input printable area into the output printable area, centred (Auto), or
  // scales it by the manual scale; content scaled beyond the fitted size is cut at the
  // output printable area.
  HRESULT ApplyScaling(CXDPage* page) const;
  // The gutter of the bind shift on the front or back side, in XPS units (0 when off).
  double GetGutterLength(bool backSide) const;
  // Moves the page away from the binding side by the gutter (Parallel), or reduces it to
  // fit beside the gutter, centred (Auto). On a back side the binding side is mirrored
  // when it is that of the page that began the last page object. A poster's gutter is
  // shared by its tiles.
  HRESULT ApplyBindShift(CXDPage* page,
                         bool backSide,
                         const CXDBindingSetting& lastBindingForFilter,
                         const CXDBindingSetting& lastBinding) const;
  // Moves page by the image shift of its side.
  HRESULT ApplyImageShift(CXDPage* page, bool backSide) const;
  // Turns page by 180 degrees when the settings ask for it.
  HRESULT ApplyRotate180(CXDPage* page) const;
  // Turns page by a quarter: 90 degrees for a Portrait orientation, else 270.
  HRESULT ApplyOrientationTurn(CXDPage* page) const;
  // For a poster N-in-1, replaces *page by the poster of it (S_OK); S_FALSE and nothing
  // else for any other. helper and resolution are borrowed by the poster. A poster that
  // cannot be made leaves *page as it was and gives E_FAIL (or the constructor's HRESULT).
  HRESULT MakePosterPage(std::unique_ptr<CXDPage>* page,
                         CXDFilterHelper* helper,
                         const int* resolution) const;

 private:
  // The papers' printable areas and how the one fits into the other.
  struct Fit {
    CXDRect in;
    CXDRect out;
    double fit = 1.0;
    double manual = 1.0;
    CXDPoint fitOffset;
    CXDPoint manualOffset;
    CXDPoint delta;
  };
  HRESULT FitPapers(Fit* fit) const;

  const CXDLayoutSettings& settings_;
  int resolutionIndex_;
  bool fullBleed_;
};
