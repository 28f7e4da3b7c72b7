/*
 * Converts text between UTF-8 and UTF-16 with the Win32 code page calls, hands it out as BSTRs,
 * and adds byte-wise helpers for ASCII case, hex digits, XML and HRESULTs. The functions keep no
 * state between calls. Each conversion calls the platform twice, first to learn the length and
 * then to fill a string of that size.
 */
#include "xps/host/text.h"

#include <cstdio>

#include "xps/platform/com/hresult.h"
#include "xps/platform/win32/code_page.h"

namespace text {

std::u16string ToUtf16(const std::string& utf8) {
  // Empty text leaves early, because the Win32 call takes a source length of 0 for an error.
  if (utf8.empty())
    return {};
  // The length is passed rather than -1, so zero characters inside the text are converted too and
  // no terminator is counted.
  const int count =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(count), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), count);
  return wide;
}

std::string ToUtf8(const std::u16string& utf16) {
  if (utf16.empty())
    return {};
  const int count = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), bytes.data(), count,
                      nullptr, nullptr);
  return bytes;
}

std::string ToUtf8(const WCHAR* utf16) {
  if (utf16 == nullptr)
    return {};
  return ToUtf8(std::u16string(utf16, WideLength(utf16)));
}

HRESULT BstrOut(const std::string& utf8, BSTR* out) {
  if (out == nullptr)
    return E_POINTER;
  const std::u16string wide = ToUtf16(utf8);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

std::string AsciiLower(std::string value) {
  for (char& c : value) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return value;
}

bool EqualsAsciiNoCase(const std::string& a, const std::string& b) {
  // Lowering never changes the length, so texts of different sizes are told apart without making
  // the copies.
  return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

std::string XmlEscape(const std::string& value) {
  std::string escaped;
  escaped.reserve(value.size());
  // Each input character is looked at once, so the ampersand of an entity just added is not
  // escaped again.
  for (char c : value) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

std::string HresultText(HRESULT hr) {
  char buffer[16];
  // The prefix, eight digits and the terminator take 11 of the 16 bytes.
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
  return buffer;
}

}  // namespace text
