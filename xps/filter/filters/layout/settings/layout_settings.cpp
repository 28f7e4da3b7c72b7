/*
 * Holds the rules that bring layout choices into agreement, and the comparisons that tell whether
 * two pages can share paper handling or a sheet. The settings reader calls Normalize after the
 * page-level reads; for a full read it then calls NormalizeBookletNup and, once the paper and
 * duplex type are final, Normalize again. Normalize therefore has to give a sound result when run
 * repeatedly on the same record.
 */
#include "xps/filter/filters/layout/settings/layout_settings.h"

#include <utility>

#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/namespace_kind.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace {

constexpr WCHAR kThreeBind[] = u"3Bind";

void SwitchOffBookletNin1(CXDNin1Setting* nin1) {
  // Only the enabled flag is cleared; the type stays behind, so code that reads the type has to
  // look at the flag too.
  if (nin1->type == kNin1TypeBooklet)
    nin1->enabled = 0;
}

void SwitchOffPosterNin1(CXDNin1Setting* nin1) {
  if (nin1->IsPoster())
    nin1->enabled = 0;
}

void SwitchOffPrintDuplexCover(CXDCoverSide* cover) {
  if (cover->mode == kCoverModePrintDuplex)
    cover->on = 0;
}

// The missing cover of a booklet: a blank one on the tray of the other.
void AddBlankCover(CXDCoverSide* cover, const CXDCoverSide& other) {
  cover->on = 1;
  cover->mode = kCoverModeBlank;
  cover->tray.trayIndex = other.tray.trayIndex;
}

// A booklet has both covers or none; both come from one tray (the index only).
void PairBookletCovers(CXDCoverSettings* covers) {
  const bool front = covers->front.on != 0;
  const bool back = covers->back.on != 0;
  // With both covers on, the front's tray wins: front on index 2 and back on index 5 leaves both
  // on 2.
  if (front && !back)
    AddBlankCover(&covers->back, covers->front);
  else if (back && !front)
    AddBlankCover(&covers->front, covers->back);
  else if (front && back)
    covers->back.tray.trayIndex = covers->front.tray.trayIndex;
}

bool SameNin1Layout(const CXDNin1Setting& a, const CXDNin1Setting& b) {
  // Types left over in switched-off settings do not count as a difference.
  if (a.enabled == 0 && b.enabled == 0)
    return true;
  return a.enabled != 0 && b.enabled != 0 && a.type == b.type &&
         a.GetEffectiveOrder() == b.GetEffectiveOrder();
}

}  // namespace

CXDLayoutSettings::CXDLayoutSettings() : inputTray(NoInputTray()) {}

CXDTraySetting CXDLayoutSettings::NoInputTray() {
  CXDTraySetting tray;
  tray.deviceNameKind = kNamespacePsk;
  return tray;
}

HRESULT CXDLayoutSettings::FillPageFormat(CXDPageFormat* out) const {
  if (out == nullptr)
    return E_POINTER;
  CXDMediaSize mediaSize;
  // Made before the first write to out, so a failure here leaves the caller's record untouched.
  RETURN_IF_FAILED(MakeMediaSize(&mediaSize, paperSizes.output));
  out->paper = paperSizes.output;
  out->orientation = orientation;
  out->bindingSide = bindingForFilter.side;
  out->bindingKind = bindingForFilter.edgeKind;
  out->portrait = orientation == kOrientationPortrait;
  out->mediaSize = std::move(mediaSize);
  out->inputTray = inputTray;
  out->mediaType = mediaType;
  out->outputTray = outputTray;
  return S_OK;
}

void CXDLayoutSettings::GetOrientedPaperSizes(CXDPaperSizes* out) const {
  if (out == nullptr)
    return;
  out->input = paperSizes.input;
  out->output = paperSizes.output;
  // The turn is applied to the copies in out; paperSizes itself stays unturned, so calling this
  // twice does not turn the paper back.
  if (orientation == kOrientationLandscape) {
    out->input.SwapOrientation();
    out->output.SwapOrientation();
  }
}

void CXDLayoutSettings::GetPrintableRect(const CXDPaperSize& paper,
                                         int resolutionIndex,
                                         CXDRect* out) {
  const int dpi = DotsPerInch(resolutionIndex);
  if (out == nullptr || dpi == 0)
    return;
  out->x = DotsToXpsUnits(paper.marginXDots, dpi);
  out->y = DotsToXpsUnits(paper.marginYDots, dpi);
  out->width = DotsToXpsUnits(paper.printableWidthDots, dpi);
  out->height = DotsToXpsUnits(paper.printableHeightDots, dpi);
}

bool CXDLayoutSettings::DiffersInOutput(const CXDLayoutSettings& other) const {
  return inputTray.trayIndex != other.inputTray.trayIndex || outputTray != other.outputTray ||
         mediaType != other.mediaType || !paperSizes.output.Equals(other.paperSizes.output);
}

bool CXDLayoutSettings::DiffersInOutputOrDuplex(const CXDLayoutSettings& other) const {
  return DiffersInOutput(other) || duplex.type != other.duplex.type;
}

bool CXDLayoutSettings::DiffersForSheet(const CXDLayoutSettings& other) const {
  // One matching side is enough. With sides Left and Left for the filter but Top and Left for the
  // other binding, the pages still count as bound alike.
  const bool sameBinding =
      bindingForFilter.side == other.bindingForFilter.side || binding.side == other.binding.side;
  return !SameNin1Layout(nin1, other.nin1) || DiffersInOutputOrDuplex(other) || !sameBinding;
}

void CXDLayoutSettings::Normalize() {
  // Must run before the bind shift test below: it can replace an Auto side by a real one, and the
  // shift then stays on.
  if (duplex.type == kDuplexBooklet && IsNotPrinter(bookletPrint.Text())) {
    FixBookletBindingType();
    SetBookletBindingSide();
  }
  if (bindingForFilter.side == kBindingSideAuto)
    bindShift.on = 0;
  switch (duplex.type) {
    case kDuplexSimplex:
      SwitchOffPrintDuplexCover(&covers.front);
      SwitchOffPrintDuplexCover(&covers.back);
      SwitchOffBookletNin1(&nin1);
      break;
    case kDuplexDuplex:
      // A booklet N-in-1 is left enabled here on purpose of order: NormalizeBookletNup looks for
      // exactly this pair, two-sided with a booklet N-in-1, after the first Normalize.
      SwitchOffPosterNin1(&nin1);
      break;
    case kDuplexBookletNoreduction:
      SwitchOffBookletNin1(&nin1);
      PairBookletCovers(&covers);
      break;
    case kDuplexBooklet:
      PairBookletCovers(&covers);
      break;
    default:
      break;
  }
}

void CXDLayoutSettings::NormalizeBookletNup() {
  // In one-sided jobs and in jobs that are booklets already, the N-in-1 choice is left to
  // Normalize.
  if (duplex.type != kDuplexDuplex || nin1.enabled == 0 || nin1.type != kNin1TypeBooklet)
    return;
  duplex.type = kDuplexBooklet;
  duplex.bookletBindingType = nin1.bookletBindingType;
  duplex.bookletBorder = nin1.bookletBorder;
  // The booklet now lives in the duplex record, so leaving N-in-1 on would ask for it a second
  // time.
  nin1.enabled = 0;
}

void CXDLayoutSettings::SetBookletBindingSide() {
  // The side enumeration has Auto at 0 and then the same order as the binding types, so Left goes
  // from 0 to 1 and Bottom from 3 to 4. Reordering either enumeration breaks this.
  bindingForFilter.side = duplex.bookletBindingType + 1;
}

void CXDLayoutSettings::FixBookletBindingType() {
  const bool rotated = nin1.HasRotatedCells();
  const bool portrait = orientation == kOrientationPortrait;
  int32_t& type = duplex.bookletBindingType;
  // Portrait without rotated cells, or Landscape with them, allows Left and Right; the two other
  // cases allow Top and Bottom. Portrait with Top and no rotation thus becomes Left, while Right
  // is kept.
  if (rotated != portrait) {
    if (type != kBookletBindingLeft && type != kBookletBindingRight)
      type = kBookletBindingLeft;
  } else if (type != kBookletBindingTop && type != kBookletBindingBottom) {
    type = kBookletBindingTop;
  }
}

bool CXDLayoutSettings::IsThreeBind(const WCHAR* bindingEdge) {
  return bindingEdge != nullptr && CompareText(bindingEdge, kThreeBind) == 0;
}

bool CXDLayoutSettings::MediaSizeEquals(const CXDMediaSize& a, const CXDMediaSize& b) {
  return a.width == b.width && a.height == b.height;
}
