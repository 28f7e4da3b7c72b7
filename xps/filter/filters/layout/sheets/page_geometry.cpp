/*
 * Works out, from the layout settings and paper sizes, the moves, scales, turns and clip that
 * bring a page object onto its output paper, and can replace the page by its poster. ApplyScaling
 * and ApplyBindShift both start from FitPapers, which runs GetPrintableRects and then ComputeFit,
 * so the two agree on the fitted area. The object keeps no results of its own: they build up in
 * the page's matrix, so the order in which a caller applies the steps matters.
 */
#include "xps/filter/filters/layout/sheets/page_geometry.h"

#include <algorithm>

#include "xps/filter/filters/layout/settings/paper_geometry.h"
#include "xps/filter/filters/layout/sheets/poster_page.h"
#include "xps/filter/filters/layout/sheets/source_page.h"
#include "xps/filter/framework/exception.h"

namespace {

// Bind shift and image shift lengths are given in 1/1000 inch.
constexpr double kXpsUnitsPerThousandth = 96.0 / 1000.0;

// The side across the sheet: Left and Right, Top and Bottom exchanged.
int32_t MirrorSide(int32_t side) {
  switch (side) {
    case kBindingSideLeft:
      return kBindingSideRight;
    case kBindingSideRight:
      return kBindingSideLeft;
    case kBindingSideTop:
      return kBindingSideBottom;
    case kBindingSideBottom:
      return kBindingSideTop;
  }
  return side;
}

// The move of a Parallel gutter of length for a binding side.
CXDPoint ParallelShift(int32_t side, double length) {
  // Each move points away from the bound edge, and y grows downward in XPS: a left gutter of 24
  // units gives (24, 0), a bottom one (0, -24). An unknown side gives no move.
  switch (side) {
    case kBindingSideLeft:
      return {length, 0};
    case kBindingSideRight:
      return {-length, 0};
    case kBindingSideTop:
      return {0, length};
    case kBindingSideBottom:
      return {0, -length};
  }
  return {0, 0};
}

}  // namespace

CXDPageGeometry::CXDPageGeometry(const CXDLayoutSettings& settings,
                                 int resolutionIndex,
                                 bool fullBleed)
    : settings_(settings), resolutionIndex_(resolutionIndex), fullBleed_(fullBleed) {}

HRESULT CXDPageGeometry::GetPrintableRects(CXDRect* in, CXDRect* out) const {
  if (in == nullptr || out == nullptr)
    return E_POINTER;
  if (DotsPerInch(resolutionIndex_) == 0)
    return E_INVALIDARG;
  try {
    CXDPaperSizes papers;
    settings_.GetOrientedPaperSizes(&papers);
    // The fit divides by the one and scales onto the other.
    if (!HasPrintableArea(papers.input) || !HasPrintableArea(papers.output))
      return E_INVALIDARG;
    CXDLayoutSettings::GetPrintableRect(papers.input, resolutionIndex_, in);
    CXDLayoutSettings::GetPrintableRect(papers.output, resolutionIndex_, out);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageGeometry::ComputeFit(const CXDRect& in,
                                    const CXDRect& out,
                                    double* fitScale,
                                    double* manualScale,
                                    CXDPoint* fitOffset,
                                    CXDPoint* manualOffset,
                                    CXDPoint* delta) const {
  if (fitScale == nullptr || manualScale == nullptr || fitOffset == nullptr ||
      manualOffset == nullptr || delta == nullptr) {
    return E_POINTER;
  }
  // The smaller ratio keeps all of in inside out without distortion: 800 x 1000 into 400 x 600
  // gives min(0.5, 0.6) = 0.5 and the offset (0, 50). in needs a nonzero width and height, which
  // GetPrintableRects checks for FitPapers. The manual scale shares this offset; none is worked
  // out from its own size.
  double fit = std::min(out.width / in.width, out.height / in.height);
  // The offset centres the fitted area even where full-bleed paper keeps the scale at 1.
  const CXDPoint offset = {(out.width - fit * in.width) * 0.5,
                           (out.height - fit * in.height) * 0.5};
  if (fullBleed_)
    fit = 1.0;
  *fitScale = fit;
  *manualScale = settings_.scaling.scale / 100.0;
  *fitOffset = offset;
  *manualOffset = offset;
  *delta = {out.x - in.x, out.y - in.y};
  return S_OK;
}

HRESULT CXDPageGeometry::CreateSourcePage(IFixedPage* part, std::unique_ptr<CXDPage>* out) const {
  if (out == nullptr)
    return E_POINTER;
  CXDSize size;
  CXDRect printable;
  RETURN_IF_FAILED(GetOutputPaperGeometry(settings_, resolutionIndex_, &size, &printable));
  try {
    *out = std::make_unique<CXDSourcePage>(size, printable, part);
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CXDPageGeometry::FitPapers(Fit* f) const {
  RETURN_IF_FAILED(GetPrintableRects(&f->in, &f->out));
  return ComputeFit(f->in, f->out, &f->fit, &f->manual, &f->fitOffset, &f->manualOffset, &f->delta);
}

HRESULT CXDPageGeometry::ApplyScaling(CXDPage* page) const {
  if (page == nullptr)
    return E_POINTER;
  Fit f;
  RETURN_IF_FAILED(FitPapers(&f));
  const CXDRect& in = f.in;
  const double fit = f.fit;
  const bool isManual = settings_.scaling.manual != 0;
  const double scale = isManual ? f.manual : fit;
  const CXDPoint offset = isManual ? f.manualOffset : f.fitOffset;
  // Each call appends to the matrix, so the order counts. The offset is measured in output units
  // and has to follow the scale, or it would be scaled as well.
  RETURN_IF_FAILED(page->Translate(f.delta.x, f.delta.y));
  RETURN_IF_FAILED(page->Scale(scale));
  RETURN_IF_FAILED(page->Translate(offset.x, offset.y));
  // Content scaled beyond the fitted size is cut where the fitted size would end, which
  // after the scaling is the output printable area.
  CXDRect clip = in;
  // The clip is in units before the scaling, hence the division by scale. For an input width of
  // 800, a fit of 0.5 and a manual scale of 1 it is 800 * 0.5 / 1 = 400 wide, the same as the
  // fitted width. At or below the fit the whole input area stays.
  if (scale * in.width > fit * in.width)
    clip.width = in.width * fit / scale;
  if (scale * in.height > fit * in.height)
    clip.height = in.height * fit / scale;
  RETURN_IF_FAILED(page->SetClipRect(clip, 1));
  return page->ClipToContent();
}

double CXDPageGeometry::GetGutterLength(bool backSide) const {
  const CXDBindShiftSetting& shift = settings_.bindShift;
  if (shift.on == 0)
    return 0.0;
  // 250 thousandths become 250 * 0.096 = 24 units. The share of a poster is taken in
  // ApplyBindShift, so callers of this method get the undivided gutter.
  return (backSide ? shift.backLength : shift.frontLength) * kXpsUnitsPerThousandth;
}

HRESULT CXDPageGeometry::ApplyBindShift(CXDPage* page,
                                        bool backSide,
                                        const CXDBindingSetting& lastBindingForFilter,
                                        const CXDBindingSetting& lastBinding) const {
  if (page == nullptr)
    return E_POINTER;
  const CXDBindShiftSetting& shift = settings_.bindShift;
  if (shift.on == 0)
    return S_OK;
  double length = GetGutterLength(backSide);
  int32_t side = settings_.bindingForFilter.side;
  // A match in either of the two binding settings is enough to mirror the side; a left binding
  // then puts the back side's gutter on the right.
  if (backSide &&
      (side == lastBindingForFilter.side || settings_.binding.side == lastBinding.side)) {
    side = MirrorSide(side);
  }
  // PlaceTiles enlarges a page n times together with the moves already in its matrix: for a page
  // shifted before its poster is made, a gutter of 24 at n = 2 goes in as 12 and comes out as 24.
  if (settings_.nin1.IsPoster())
    length /= settings_.nin1.GetPosterDivisions();
  if (shift.mode == kBindShiftParallel) {
    const CXDPoint move = ParallelShift(side, length);
    return page->Translate(move.x, move.y);
  }
  if (shift.mode != kBindShiftAuto)
    return S_OK;

  Fit f;
  RETURN_IF_FAILED(FitPapers(&f));
  const CXDRect& out = f.out;
  // The fitted content, and where the page's scaled content begins.
  const CXDRect fitted = {out.x + f.fitOffset.x, out.y + f.fitOffset.y, f.fit * f.in.width,
                          f.fit * f.in.height};
  const CXDPoint origin = {fitted.x, fitted.y};
  // The area beside the gutter.
  CXDPoint area = {out.x, out.y};
  // Only a left or top gutter moves the area's corner; a right or bottom one just makes the area
  // smaller.
  if (side == kBindingSideLeft)
    area.x += length;
  else if (side == kBindingSideTop)
    area.y += length;
  const bool across = side == kBindingSideLeft || side == kBindingSideRight;
  const bool down = side == kBindingSideTop || side == kBindingSideBottom;
  const double areaWidth = across ? out.width - length : out.width;
  const double areaHeight = down ? out.height - length : out.height;
  // The content is only ever reduced, and centred in the area.
  const double t = std::min({areaWidth / fitted.width, areaHeight / fitted.height, 1.0});
  RETURN_IF_FAILED(page->ScaleAt(t, origin));
  return page->Translate(area.x + (areaWidth - t * fitted.width) / 2 - origin.x,
                         area.y + (areaHeight - t * fitted.height) / 2 - origin.y);
}

HRESULT CXDPageGeometry::ApplyImageShift(CXDPage* page, bool backSide) const {
  if (page == nullptr)
    return E_POINTER;
  const CXDImageShiftSetting& shift = settings_.imageShift;
  if (shift.on == 0)
    return S_OK;
  const int32_t h = backSide ? shift.backHorizontal : shift.frontHorizontal;
  const int32_t v = backSide ? shift.backVertical : shift.frontVertical;
  return page->Translate(h * kXpsUnitsPerThousandth, v * kXpsUnitsPerThousandth);
}

HRESULT CXDPageGeometry::ApplyRotate180(CXDPage* page) const {
  if (page == nullptr)
    return E_POINTER;
  return settings_.rotate180 != 0 ? page->Rotate180() : S_OK;
}

HRESULT CXDPageGeometry::ApplyOrientationTurn(CXDPage* page) const {
  if (page == nullptr)
    return E_POINTER;
  return page->Rotate90(settings_.orientation == kOrientationPortrait ? 0 : 1);
}

HRESULT CXDPageGeometry::MakePosterPage(std::unique_ptr<CXDPage>* page,
                                        CXDFilterHelper* helper,
                                        const int* resolution) const {
  // Tested before the null check, so a page of any other kind gives S_FALSE even when page is
  // null. S_FALSE is a success code: a caller that needs to know whether a poster was made has to
  // compare for it.
  if (!settings_.nin1.IsPoster())
    return S_FALSE;
  if (page == nullptr || !*page)
    return E_POINTER;
  std::unique_ptr<CXDPage> poster;
  try {
    // The constructor has to copy all it needs from the old page, because the assignment to *page
    // below destroys that page.
    poster = std::make_unique<CXDPosterPage>(page->get(), settings_.nin1, helper, resolution);
  } catch (const CXDException& e) {
    return e.GetHResult();
  } catch (...) {
    return E_FAIL;
  }
  *page = std::move(poster);
  return S_OK;
}
