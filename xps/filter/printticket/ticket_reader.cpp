/*
 * Turns print ticket features into option indexes, numbers and setting records, and writes chosen
 * settings back as features. Simple accessors pass one keyword's option table to a shared helper
 * such as ReadOption or WriteOption. The composite readers (N-in-1, duplex type, scaling, bind
 * shift, image shift, covers) read the main choice first and go on to its details only when that
 * choice calls for them. Fields that are not reached keep what the caller put there, so a record
 * needs sensible presets before the call. The class holds no data of its own, and no accessor
 * relies on another having been called before it.
 */
#include "xps/filter/printticket/ticket_reader.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/build_constants.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/device_values.h"
#include "xps/filter/printticket/keyword_option_tables.h"
#include "xps/filter/printticket/media_size_feature.h"
#include "xps/filter/printticket/option_feature.h"
#include "xps/filter/printticket/paper_size_feature.h"
#include "xps/filter/printticket/ticket_keywords.h"

namespace {

// Bind shift lengths lie in 0..1960 (1/1000 inch).
constexpr int32_t kMaxBindShiftLength = 1960;
// These three are positions in the option tables, compared with the indexes that ReadOption
// yields. Reordering a table's entries means changing them as well.
constexpr int32_t kOptionOnIndex = 1;
constexpr int32_t kDuplexTypeBooklet = 2;
constexpr int32_t kScalingManual = 1;
// The layout variant whose device may turn the page itself.
constexpr INT kDeviceRotationVariant = 3;

// Forces a length into the accepted range instead of refusing it: -5 gives 0, 300 stays 300 and
// 2000 gives 1960.
int32_t ClampBindShift(int32_t length) {
  return length < 0 ? 0 : (length > kMaxBindShiftLength ? kMaxBindShiftLength : length);
}

}  // namespace

CXDTicketReader::CXDTicketReader(IXMLDOMDocument2* ticket) : CXDPrintTicketDom(ticket) {}

HRESULT CXDTicketReader::HasFeature(const WCHAR* feature) {
  CXDBstr option;
  const HRESULT hr = GetOptionName(feature, option.Put());
  // A success code other than S_OK also means that no option was found, so it becomes kNotFound.
  // Callers can therefore test the answer with FAILED.
  return hr == S_OK ? S_OK : (FAILED(hr) ? hr : kNotFound);
}

HRESULT CXDTicketReader::GetDocumentDuplex(int32_t* duplex) {
  return ReadOption(*this, kDocumentDuplexOptions, duplex);
}

HRESULT CXDTicketReader::GetJobDuplexAllDocumentsContiguously(int32_t* duplex) {
  return ReadOption(*this, kJobDuplexAllDocumentsContiguouslyOptions, duplex);
}

HRESULT CXDTicketReader::GetPaperOrientation(int32_t* orientation) {
  return ReadOption(*this, kPaperOrientationOptions, orientation);
}

HRESULT CXDTicketReader::ReadPaperSize(CXDPaperSize* paper) {
  return ReadPaperSizeFeature(*this, kPageZOdmPaperSize, paper);
}

HRESULT CXDTicketReader::ReadOutputHalfPaperSize(CXDPaperSize* paper) {
  return ReadPaperSizeFeature(*this, kPageZOdmOutputHalfPaperSize, paper);
}

HRESULT CXDTicketReader::ReadOutputQuarterPaperSize(CXDPaperSize* paper) {
  return ReadPaperSizeFeature(*this, kPageZOdmOutputQuarterPaperSize, paper);
}

HRESULT CXDTicketReader::ReadOutputPaperSize(CXDPaperSizes* sizes) {
  if (sizes == nullptr)
    return E_POINTER;
  // Only the output record is filled. An output named "UsePaperSize" or "PaperSizeTwice" is not
  // resolved here and the two flags stay as they were; ReadPaperSizes does both.
  return ReadOutputPaperSizeFeature(*this, &sizes->output);
}

HRESULT CXDTicketReader::ReadPaperSizes(CXDPaperSizes* sizes) {
  if (sizes == nullptr)
    return E_POINTER;
  // The input has to be read first, because the two special outputs below are derived from it.
  RETURN_IF_FAILED(ReadPaperSize(&sizes->input));
  // A failure is kept rather than returned at once: the output's name is read before its numbers,
  // so the name can be valid although the numbers are missing.
  const HRESULT hr = ReadOutputPaperSize(sizes);
  // Whatever is thrown while names are compared or the input is taken over leaves as an HRESULT,
  // like the other failures of this accessor.
  try {
    if (sizes->output.name.Equals(kUsePaperSize)) {
      sizes->UsePaperSize();
      // The result of the output read is passed on unchanged, so a failure can be reported here
      // although the output has already been set from the input.
      return hr;
    }
    if (sizes->output.name.Equals(kPaperSizeTwice)) {
      sizes->PaperSizeTwice();
      // Only kNotFound is forgiven, since this output takes its numbers from the input. Any other
      // failure still reaches the caller, with the record already set.
      return hr == kNotFound ? S_OK : hr;
    }
  } catch (...) {
    return HresultFromCaughtException();
  }
  // An output with a name of its own, or one that could not be read, clears both flags, so that a
  // record used again does not keep them from an earlier ticket.
  sizes->usePaperSize = 0;
  sizes->paperSizeTwice = 0;
  return hr;
}

HRESULT CXDTicketReader::GetFullBleed(int32_t* fullBleed) {
  return ReadOption(*this, kFullBleedOptions, fullBleed);
}

HRESULT CXDTicketReader::GetHagakiFullBleed(int32_t* fullBleed) {
  return ReadOption(*this, kHagakiFullBleedOptions, fullBleed);
}

HRESULT CXDTicketReader::GetTombo(int32_t* tombo) {
  return ReadOption(*this, kTomboOptions, tombo);
}

HRESULT CXDTicketReader::GetRotate180(int32_t* rotate) {
  if (rotate == nullptr)
    return E_POINTER;
  *rotate = 0;
  if (GetLayoutVariant() == kDeviceRotationVariant) {
    // The ticket's choice counts only when the device leaves the turn to the filter.
    CXDBstrValue device;
    const HRESULT hr = GetDeviceRotate180(&device);
    // When the device does not leave the turn to the filter, the ticket's Rotate180 option is not
    // looked at: the caller gets 0 with the success code of the property read. A failed property
    // read also leaves 0.
    if (FAILED(hr) || !IsDriver(device.Text()))
      return hr;
  }
  return ReadOption(*this, kRotate180Options, rotate);
}

HRESULT CXDTicketReader::GetResolutionForFilter(int32_t* resolution) {
  return ReadOption(*this, kResolutionForFilterOptions, resolution);
}

HRESULT CXDTicketReader::GetOutputTray(int32_t* tray) {
  return ReadOption(*this, kOutputTrayOptions, tray);
}

HRESULT CXDTicketReader::GetMediaType(int32_t* mediaType) {
  return ReadOption(*this, kMediaTypeOptions, mediaType);
}

HRESULT CXDTicketReader::GetNin1(CXDNin1Setting* nin1) {
  if (nin1 == nullptr)
    return E_POINTER;
  // Read into a local first, so that a failure other than kNotFound leaves the caller's enabled
  // flag alone.
  int32_t enabled = 0;
  HRESULT hr = ReadOption(*this, kNin1Options, &enabled);
  if (FAILED(hr)) {
    // An absent feature switches the setting off and is still reported as kNotFound, so a caller
    // that treats every failure as an error has to let this one through.
    if (hr == kNotFound)
      nin1->enabled = 0;
    return hr;
  }
  nin1->enabled = enabled;
  if (enabled == kOptionOnIndex)
    hr = ReadNin1Type(nin1);
  // The type is checked for a disabled choice too. With "OFF" in the ticket nothing sets the type,
  // so a caller whose preset lies outside the table gets E_FAIL.
  if (SUCCEEDED(hr) && !kNin1TypeOptions.Holds(nin1->type))
    return E_FAIL;
  return hr;
}

// The type of an enabled choice and the sub-features of that type. Each sub-feature read
// that does not fail replaces the result, so an absent one (S_FALSE) shows only when it
// was read last.
HRESULT CXDTicketReader::ReadNin1Type(CXDNin1Setting* nin1) {
  // An enabled choice is useless without its type, so the setting is switched off again and the
  // cause of the failure is replaced by E_FAIL.
  if (FAILED(ReadOption(*this, kNin1TypeOptions, &nin1->type))) {
    nin1->enabled = 0;
    return E_FAIL;
  }
  if (nin1->IsPoster())
    return ReadOption(*this, kNin1PosterMarginLineOptions, &nin1->posterMarginLine);
  if (nin1->type == kNin1TypeBooklet) {
    return ReadBooklet(kNin1BookletBindingTypeOptions, kNin1BookletBorderOptions,
                       &nin1->bookletBindingType, &nin1->bookletBorder);
  }
  if (nin1->IsNup())
    return ReadNupLayout(nin1);
  return S_OK;
}

HRESULT CXDTicketReader::ReadNupLayout(CXDNin1Setting* nin1) {
  HRESULT hr = ReadOption(*this, kNin1OrderTypeOptions, &nin1->orderType);
  RETURN_IF_FAILED(hr);
  hr = ReadOption(*this, kNin1BorderOptions, &nin1->border);
  RETURN_IF_FAILED(hr);
  // The border type has a meaning only with the border on; otherwise borderType keeps the caller's
  // value and the result is that of the border read.
  if (nin1->border == kOptionOnIndex)
    hr = ReadOption(*this, kNin1BorderTypeOptions, &nin1->borderType);
  return hr;
}

// Shared by the N-in-1 booklet and the duplex booklet, which differ only in their tables and
// target fields. The binding type is checked last, on the value the field holds after both reads,
// so the border is already stored when E_FAIL comes back.
HRESULT CXDTicketReader::ReadBooklet(const CXDOptionTable& bindingType,
                                     const CXDOptionTable& border,
                                     int32_t* bindingTypeValue,
                                     int32_t* borderValue) {
  HRESULT hr = ReadOption(*this, bindingType, bindingTypeValue);
  RETURN_IF_FAILED(hr);
  hr = ReadOption(*this, border, borderValue);
  RETURN_IF_FAILED(hr);
  return bindingType.Holds(*bindingTypeValue) ? hr : E_FAIL;
}

HRESULT CXDTicketReader::GetDuplexType(CXDDuplexTypeSetting* duplexType) {
  if (duplexType == nullptr)
    return E_POINTER;
  HRESULT hr = ReadOption(*this, kDuplexTypeOptions, &duplexType->type);
  RETURN_IF_FAILED(hr);
  if (duplexType->type == kDuplexTypeBooklet) {
    hr = ReadBooklet(kDuplexBookletBindingTypeOptions, kDuplexBookletBorderOptions,
                     &duplexType->bookletBindingType, &duplexType->bookletBorder);
  }
  return hr;
}

HRESULT CXDTicketReader::GetInputTray(CXDTraySetting* tray) {
  if (tray == nullptr)
    return E_POINTER;
  int32_t index = -1;
  // Finding the option and applying it are separate steps, so that an absent feature ends the read
  // here while an unlisted option does not.
  const HRESULT found = FindOption(*this, kInputTrayOptions, &index);
  RETURN_IF_FAILED(found);
  const HRESULT option = ApplyOption(kInputTrayOptions, found, index, &tray->trayIndex);
  // The device's name of the tray is read for an unlisted option too.
  const HRESULT name =
      ReadDeviceName(*this, kPageZOdmInputTray, &tray->deviceNameKind, &tray->deviceTrayName);
  RETURN_IF_FAILED(name);
  // A failed name read has already returned above and so wins over an unlisted option. With both
  // good, the name's code is the answer, which lets S_FALSE through.
  return FAILED(option) ? option : name;
}

HRESULT CXDTicketReader::GetScaling(CXDScalingSetting* scaling) {
  if (scaling == nullptr)
    return E_POINTER;
  int32_t mode = 0;
  RETURN_IF_FAILED(ReadOption(*this, kScalingOptions, &mode));
  // The mode starts at 0, so an option that leaves it unset counts as automatic, not as manual.
  if (mode != kScalingManual) {
    scaling->manual = 0;
    return S_OK;
  }
  int scale = 0;
  // The failure code is replaced by E_FAIL, so a "Manual" without a scale is not mistaken for an
  // absent feature. The record is changed only after the scale was read.
  if (FAILED(GetScoredPropertyInt(kPageZOdmScaling, kRefProperty, &scale)))
    return E_FAIL;
  scaling->scale = scale;
  scaling->manual = 1;
  return S_OK;
}

HRESULT CXDTicketReader::GetBindShift(CXDBindShiftSetting* bindShift) {
  if (bindShift == nullptr)
    return E_POINTER;
  int32_t on = 0;
  RETURN_IF_FAILED(ReadOption(*this, kBindShiftOptions, &on));
  bindShift->on = on;
  if (on != kOptionOnIndex)
    return S_OK;
  // An unreadable mode keeps the one the caller had.
  ReadOption(*this, kBindShiftModeOptions, &bindShift->mode);
  // The mode's own result was dropped above; its value is judged at the end. The lengths are
  // clamped only after both are known, so they are within range only if this step succeeds.
  const HRESULT hr = ReadBindShiftLengths(bindShift);
  RETURN_IF_FAILED(hr);
  bindShift->frontLength = ClampBindShift(bindShift->frontLength);
  bindShift->backLength = ClampBindShift(bindShift->backLength);
  // A mode outside the table, such as an unsuitable preset left by an unreadable option, gives
  // E_FAIL with the clamped lengths already stored.
  return kBindShiftModeOptions.Holds(bindShift->mode) ? hr : E_FAIL;
}

HRESULT CXDTicketReader::ReadBindShiftLengths(CXDBindShiftSetting* bindShift) {
  int front = 0;
  if (FAILED(GetScoredPropertyInt(kPageZOdmBindShiftLengthFront, kRefProperty, &front)))
    return E_FAIL;
  bindShift->frontLength = front;
  int32_t same = 0;
  const HRESULT hr = ReadOption(*this, kBindShiftLengthSameOptions, &same);
  RETURN_IF_FAILED(hr);
  // With equal lengths the back takes the front's number and the ticket's own back length is not
  // read, so a ticket without one is accepted.
  if (same == kOptionOnIndex) {
    bindShift->sameLength = 1;
    bindShift->backLength = front;
    return hr;
  }
  bindShift->sameLength = 0;
  int back = 0;
  if (FAILED(GetScoredPropertyInt(kPageZOdmBindShiftLengthBack, kRefProperty, &back)))
    return E_FAIL;
  bindShift->backLength = back;
  return hr;
}

HRESULT CXDTicketReader::GetImageShift(CXDImageShiftSetting* imageShift) {
  if (imageShift == nullptr)
    return E_POINTER;
  const HRESULT hr = ReadOption(*this, kImageShiftOptions, &imageShift->on);
  // S_FALSE ends the read as well, so the lengths are read only after a plain S_OK with the shift
  // on.
  if (hr != S_OK || imageShift->on != kOptionOnIndex)
    return hr;
  // Each entry pairs a keyword with the record field it fills. The first failure stops the loop
  // with its own code, and lengths read before it stay in the record.
  for (const CXDRecordNumber<CXDImageShiftSetting>& length : kImageShiftLengths) {
    RETURN_IF_FAILED(
        GetScoredPropertyInt(length.keyword, kRefProperty, &(imageShift->*length.field)));
  }
  return S_OK;
}

HRESULT CXDTicketReader::GetFrontCover(CXDCoverSide* front) {
  return ReadCover(kFrontCoverKeywords, front);
}

HRESULT CXDTicketReader::GetBackCover(CXDCoverSettings* covers) {
  if (covers == nullptr)
    return E_POINTER;
  return ReadCover(kBackCoverKeywords, &covers->back);
}

// Front and back covers differ only in their keyword set. A cover that is off returns before its
// mode and tray are touched.
HRESULT CXDTicketReader::ReadCover(const CXDCoverKeywords& keywords, CXDCoverSide* cover) {
  if (cover == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(ReadOption(*this, keywords.on, &cover->on));
  if (cover->on != kOptionOnIndex)
    return S_OK;
  RETURN_IF_FAILED(ReadOption(*this, keywords.mode, &cover->mode));
  int32_t index = -1;
  const HRESULT found = FindOption(*this, keywords.tray, &index);
  RETURN_IF_FAILED(found);
  const HRESULT tray = ApplyOption(keywords.tray, found, index, &cover->tray.trayIndex);
  // The device's name of the tray is read for an unlisted tray too.
  RETURN_IF_FAILED(ReadDeviceName(*this, keywords.tray.keyword, &cover->tray.deviceNameKind,
                                  &cover->tray.deviceTrayName));
  // The answer is the tray option's result, not the name's, so unlike GetInputTray a missing
  // device name does not show in the success code.
  return tray;
}

HRESULT CXDTicketReader::GetFeatureBookletPrint(CXDBstrValue* value) {
  return ReadDeviceProperty(*this, kZOdmFeatureBookletPrint, value);
}

HRESULT CXDTicketReader::GetFeatureFCoverPrint(CXDBstrValue* value) {
  return ReadDeviceProperty(*this, kZOdmFeatureFCoverPrint, value);
}

HRESULT CXDTicketReader::GetFeatureBCoverPrint(CXDBstrValue* value) {
  return ReadDeviceProperty(*this, kZOdmFeatureBCoverPrint, value);
}

HRESULT CXDTicketReader::GetImageShiftPrint(CXDBstrValue* value) {
  return ReadDeviceProperty(*this, kZOdmImageShiftPrint, value);
}

HRESULT CXDTicketReader::GetBindingEdge(CXDBstrValue* value) {
  return ReadDeviceProperty(*this, kZOdmBindingEdge, value);
}

HRESULT CXDTicketReader::GetDeviceRotate180(CXDBstrValue* value) {
  return ReadDeviceProperty(*this, kZOdmRotate180, value);
}

// Writes through the table that GetDocumentDuplex reads with, so an index read from one ticket can
// be written to another unchanged.
HRESULT CXDTicketReader::SetDocumentDuplex(const int32_t* duplex) {
  return WriteOption(*this, kDocumentDuplexOptions, duplex);
}

HRESULT CXDTicketReader::SetJobDuplexAllDocumentsContiguously(const int32_t* duplex) {
  return WriteOption(*this, kJobDuplexAllDocumentsContiguouslyOptions, duplex);
}

HRESULT CXDTicketReader::SetPageOrientation(const int32_t* orientation) {
  return WriteOption(*this, kPageOrientationOptions, orientation);
}

HRESULT CXDTicketReader::DeletePageOrientation() {
  return RemoveOptionFeature(*this, kPageOrientationOptions);
}

HRESULT CXDTicketReader::SetPaperOrientation(const int32_t* orientation) {
  return WriteOption(*this, kPaperOrientationOptions, orientation);
}

HRESULT CXDTicketReader::DeletePaperOrientation() {
  return RemoveOptionFeature(*this, kPaperOrientationOptions);
}

// The table for writing is narrower than the one GetDuplexType reads with: type 2, "Booklet", can
// be read but is refused here.
HRESULT CXDTicketReader::SetDuplexType(const int32_t* duplexType) {
  return WriteOption(*this, kDuplexTypeWriteOptions, duplexType);
}

HRESULT CXDTicketReader::DeleteDuplexType() {
  return RemoveOptionFeature(*this, kDuplexTypeWriteOptions);
}

HRESULT CXDTicketReader::SetPageForceFrontSide(const int32_t* force) {
  if (force == nullptr)
    return E_POINTER;
  // Reduced to 0 or 1 before the write, so an odd number is not refused as in the other index
  // writers: 7 writes "None".
  const int32_t option = *force == kOptionOnIndex ? 1 : 0;
  return WriteOption(*this, kPageForceFrontSideOptions, &option);
}

HRESULT CXDTicketReader::DeletePageForceFrontSide() {
  return RemoveOptionFeature(*this, kPageForceFrontSideOptions);
}

HRESULT CXDTicketReader::SetPageDuplex(const int32_t* duplex) {
  return WriteOption(*this, kPageDuplexOptions, duplex);
}

HRESULT CXDTicketReader::DeletePageDuplex() {
  return RemoveOptionFeature(*this, kPageDuplexOptions);
}

HRESULT CXDTicketReader::SetPageFilterInsertPageType(const int32_t* type) {
  return WriteOption(*this, kPageFilterInsertPageTypeOptions, type);
}

HRESULT CXDTicketReader::SetPageOutputBin(const int32_t* bin) {
  return WriteOption(*this, kPageOutputBinOptions, bin);
}

HRESULT CXDTicketReader::SetPageInputBin(const CXDTraySetting* tray) {
  if (tray == nullptr)
    return E_POINTER;
  // Checked before the device name is considered, because WriteNamedOption is not given the index.
  // Index 14 is refused even with a device name; index 3 without one writes "TRAY2".
  if (!kPageInputBinOptions.Holds(tray->trayIndex))
    return E_INVALIDARG;
  if (tray->deviceTrayName.IsEmpty())
    return WriteOption(*this, kPageInputBinOptions, &tray->trayIndex);
  return WriteNamedOption(*this, kPageInputBinOptions, tray->deviceTrayName.Text(),
                          tray->deviceNameKind);
}

HRESULT CXDTicketReader::SetPageMediaType(const int32_t* mediaType) {
  return WriteOption(*this, kPageMediaTypeOptions, mediaType);
}

HRESULT CXDTicketReader::SetPageMediaSize(const CXDMediaSize* media) {
  return WriteMediaSizeFeature(*this, media);
}

HRESULT CXDTicketReader::DeletePageMediaSize() {
  return RemoveMediaSizeFeature(*this);
}

HRESULT CXDTicketReader::SetOutputPaperSize(const CXDPaperSize* paper) {
  return WriteOutputPaperSizeFeature(*this, paper);
}

HRESULT CXDTicketReader::DeleteOutputPaperSize() {
  // Removed by keyword rather than through an option table, since this feature is written from a
  // paper record and not from an index.
  return RemoveZodmFeature(kPageZOdmOutputPaperSize);
}

bool IsNotPrinter(const WCHAR* text) {
  return !SameText(text, u"Printer");
}
