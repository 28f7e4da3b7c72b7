#include "xps/filter/filters/formc/form_settings_holder.h"

namespace {

constexpr WCHAR kPowerPointProcess[] = u"POWERPNT.EXE";

HRESULT CopyText(const CXDBstrValue& text, BSTR* out) {
  if (out == nullptr)
    return E_POINTER;
  *out = SysAllocStringLen(text.Text(), text.Length());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

CXDFormSettingsHolder::CXDFormSettingsHolder(const CXDFormCreateSettings& settings,
                                             const CXDPaperSizes& paperSizes,
                                             int32_t orientation)
    : settings_(settings), paperSizes_(paperSizes), orientation_(orientation) {}

HRESULT CXDFormSettingsHolder::GetFileName(BSTR* out) const {
  return CopyText(settings_.fileName, out);
}

HRESULT CXDFormSettingsHolder::GetOverlayName(BSTR* out) const {
  return CopyText(settings_.overlayName, out);
}

HRESULT CXDFormSettingsHolder::GetRemoveWhiteBackground(int32_t* out) const {
  if (out == nullptr)
    return E_POINTER;
  *out =
      settings_.removeWhiteBackground == 1 && settings_.parentProcessName.Equals(kPowerPointProcess)
          ? 1
          : 0;
  return S_OK;
}

HRESULT CXDFormSettingsHolder::GetPowerPoint12(int32_t* out) const {
  if (out == nullptr)
    return E_POINTER;
  *out = settings_.powerPoint12;
  return S_OK;
}

HRESULT CXDFormSettingsHolder::GetPaperSizeTenths(int32_t out[2]) const {
  if (out == nullptr)
    return E_POINTER;
  out[0] = paperSizes_.input.width / 10;
  out[1] = paperSizes_.input.height / 10;
  return S_OK;
}

HRESULT CXDFormSettingsHolder::GetOrientationCode(uint16_t* out) const {
  if (out == nullptr)
    return E_POINTER;
  switch (orientation_) {
    case kOrientationPortrait:
      *out = 1;
      break;
    case kOrientationLandscape:
      *out = 2;
      break;
    default:
      *out = 0;
      break;
  }
  return S_OK;
}
