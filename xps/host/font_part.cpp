/*
 * Holds a font's options and restriction marks beside its content. The content type picks the
 * options once, at construction; afterwards each is set on its own.
 */
#include "xps/host/font_part.h"

#include "xps/host/xps_names.h"

// contentType is copied to the base, not moved, because options_ is initialised after the base and
// still reads it.
FontPart::FontPart(std::string name,
                   std::string contentType,
                   std::shared_ptr<PartContent> content,
                   FontMarks marks)
    : PartObject(PartKind::kFont, std::move(name), contentType, std::move(content)),
      options_(part_kind::IsType(contentType, xps_names::kObfuscatedFontType) ? Font_Obfusticate
                                                                              : Font_Normal),
      marks_(marks) {}

HRESULT FontPart::GetFontProperties(BSTR* pContentType, EXpsFontOptions* pFontOptions) {
  if (pContentType == nullptr || pFontOptions == nullptr)
    return E_POINTER;
  *pContentType = nullptr;
  RETURN_IF_FAILED(text::BstrOut(CurrentContentType(), pContentType));
  std::lock_guard<std::mutex> hold(lock());
  *pFontOptions = options_;
  return S_OK;
}

HRESULT FontPart::SetFontContent(BSTR contentType) {
  if (contentType == nullptr || SysStringLen(contentType) == 0)
    return E_INVALIDARG;
  SetContentType(text::ToUtf8(contentType));
  return S_OK;
}

HRESULT FontPart::SetFontOptions(EXpsFontOptions options) {
  // An enum parameter can carry other numbers, so only the two known values are stored.
  if (options != Font_Normal && options != Font_Obfusticate)
    return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock());
  options_ = options;
  return S_OK;
}
