/*
 * Text is converted in two calls, one that measures the result and one that fills a buffer of
 * exactly that size. The BSTR and xmlChar forms are thin layers over the two routines that do
 * this, and the variant form adds number and boolean formatting. Failures come back as an HRESULT.
 */
#include "xps/platform/msxml/dom_strings.h"

#include <climits>
#include <vector>

#include "xps/platform/win32/code_page.h"

HRESULT Utf8FromWide(const WCHAR* text, size_t length, std::string* utf8) {
  utf8->clear();
  if (length == 0)
    return S_OK;
  // One UTF-16 unit gives at most three UTF-8 bytes (U+20AC is one unit and three bytes, a
  // surrogate pair two units and four), so below this limit the byte count fits an int.
  if (length > INT_MAX / 3)
    return E_OUTOFMEMORY;
  // The conversion would pass a NUL through as an ordinary character, and libxml2 would then end
  // the text there.
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == 0)
      return E_INVALIDARG;
  }
  const int wide_count = static_cast<int>(length);
  const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wide_count, nullptr, 0,
                                        nullptr, nullptr);
  if (bytes == 0)
    return E_INVALIDARG;
  utf8->resize(static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wide_count, &(*utf8)[0], bytes, nullptr,
                      nullptr);
  return S_OK;
}

HRESULT Utf8FromBstr(BSTR text, std::string* utf8) {
  return Utf8FromWide(text, SysStringLen(text), utf8);
}

HRESULT Utf8FromVariant(const VARIANT& value, std::string* utf8) {
  switch (value.vt) {
    case VT_BSTR:
      return Utf8FromBstr(value.bstrVal, utf8);
    case VT_I1:
      *utf8 = std::to_string(static_cast<int8_t>(value.bVal));
      return S_OK;
    case VT_UI1:
      *utf8 = std::to_string(value.bVal);
      return S_OK;
    case VT_I2:
      *utf8 = std::to_string(value.iVal);
      return S_OK;
    case VT_UI2:
      *utf8 = std::to_string(value.uiVal);
      return S_OK;
    case VT_I4:
    case VT_INT:
      *utf8 = std::to_string(value.lVal);
      return S_OK;
    case VT_UI4:
    case VT_UINT:
      *utf8 = std::to_string(value.ulVal);
      return S_OK;
    case VT_I8:
      *utf8 = std::to_string(value.llVal);
      return S_OK;
    case VT_UI8:
      *utf8 = std::to_string(value.ullVal);
      return S_OK;
    // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE and any other value counts
    // as true.
    case VT_BOOL:
      *utf8 = value.boolVal != VARIANT_FALSE ? "True" : "False";
      return S_OK;
    default:
      return E_INVALIDARG;
  }
}

HRESULT BstrFromUtf8(const std::string& utf8, BSTR* text) {
  *text = nullptr;
  if (utf8.size() > INT_MAX)
    return E_OUTOFMEMORY;
  const int byte_count = static_cast<int>(utf8.size());
  int wide_count = 0;
  // A count of 0 from MultiByteToWideChar means failure, so empty text must not reach it. Empty
  // text still gives an allocated BSTR of length 0, not a null one.
  if (byte_count > 0) {
    wide_count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), byte_count, nullptr, 0);
    if (wide_count == 0)
      return E_FAIL;
  }
  *text = SysAllocStringLen(nullptr, static_cast<UINT>(wide_count));
  if (*text == nullptr)
    return E_OUTOFMEMORY;
  if (byte_count > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), byte_count, *text, wide_count);
  return S_OK;
}

HRESULT BstrFromUtf8(const xmlChar* utf8, BSTR* text) {
  return BstrFromUtf8(TextOf(utf8), text);
}

// Whatever the variant held before is overwritten without being released. The type is set only
// once the string exists, so a failure leaves VT_EMPTY.
HRESULT VariantFromUtf8(const std::string& utf8, VARIANT* value) {
  VariantInit(value);
  BSTR text = nullptr;
  RETURN_IF_FAILED(BstrFromUtf8(utf8, &text));
  value->vt = VT_BSTR;
  value->bstrVal = text;
  return S_OK;
}
