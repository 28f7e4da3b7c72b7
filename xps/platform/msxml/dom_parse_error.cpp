/*
 * Hands out the values of one DomParseErrorInfo through COM getters, which refuse a null out
 * pointer before doing anything else. The object keeps its own const copy, so a later load cannot
 * change an error already handed out.
 */
#include "xps/platform/msxml/dom_parse_error.h"

#include <new>

#include "xps/platform/msxml/dom_strings.h"

HRESULT DomParseError::Create(const DomParseErrorInfo& info, IXMLDOMParseError** error) {
  if (error == nullptr)
    return E_POINTER;
  *error = new (std::nothrow) DomParseError(info);
  return *error == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT DomParseError::get_errorCode(LONG* errorCode) {
  if (errorCode == nullptr)
    return E_POINTER;
  *errorCode = info_.code;
  return S_OK;
}

HRESULT DomParseError::get_reason(BSTR* reason) {
  if (reason == nullptr)
    return E_POINTER;
  // The reason is held as UTF-8 and converted on each call, so the conversion's result is
  // returned.
  return BstrFromUtf8(info_.reason, reason);
}

HRESULT DomParseError::get_line(LONG* lineNumber) {
  if (lineNumber == nullptr)
    return E_POINTER;
  *lineNumber = info_.line;
  return S_OK;
}

HRESULT DomParseError::get_linepos(LONG* linePosition) {
  if (linePosition == nullptr)
    return E_POINTER;
  *linePosition = info_.line_position;
  return S_OK;
}
