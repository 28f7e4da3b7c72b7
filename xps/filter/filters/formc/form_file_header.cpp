/*
 * Lays out the header bytes of a form file from the settings holder. BuildFormFileHeader clears
 * the block and writes the constant fields, FillFields adds what the holder's getters give, and
 * PutName picks one of the two name fields. The zero fill must come first, because the names rely
 * on it for their terminators.
 */
#include "xps/filter/filters/formc/form_file_header.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "xps/filter/framework/bstr.h"
#include "xps/platform/win32/code_page.h"

namespace {

using namespace form_file_header;

void Put16(BYTE* header, size_t offset, uint16_t value) {
  header[offset] = static_cast<BYTE>(value & 0xFF);
  header[offset + 1] = static_cast<BYTE>(value >> 8);
}

void Put32(BYTE* header, size_t offset, int32_t value) {
  // Unsigned, so that a negative value is split by its bits; 2100 (0x834) is stored as 34 08 00
  // 00.
  const uint32_t bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i)
    header[offset + i] = static_cast<BYTE>((bits >> (8 * i)) & 0xFF);
}

// The name in the ANSI field when the code page holds every character, else in the
// UTF-16 field; cut to 63 units, never between the two halves of a surrogate pair.
void PutName(BYTE* header, const WCHAR* name) {
  const char kDefault[] = "?";
  BOOL usedDefault = FALSE;
  // Only measures; n counts the terminator too, since the length given is -1.
  const int n = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, kDefault, &usedDefault);
  if (n <= 0)
    return;
  std::vector<char> ansi(static_cast<size_t>(n));
  if (WideCharToMultiByte(CP_ACP, 0, name, -1, ansi.data(), n, kDefault, &usedDefault) != n)
    return;
  const size_t longest = kNameUnits - 1;
  // A "?" put in for a character the code page lacks would lose it, hence the UTF-16 field.
  if (!usedDefault) {
    const size_t length = std::min(std::strlen(ansi.data()), longest);
    std::memcpy(header + kAnsiNameOffset, ansi.data(), length);
    return;
  }
  size_t length = std::min(WideLength(name), longest);
  // With a high surrogate at index 62, only 62 units are written.
  if (length == longest && name[length - 1] >= 0xD800 && name[length - 1] <= 0xDBFF)
    --length;
  for (size_t i = 0; i < length; ++i)
    Put16(header, kWideNameOffset + 2 * i, name[i]);
}

HRESULT FillFields(const CXDFormSettingsHolder& holder, BYTE* header) {
  int32_t paper[2] = {0, 0};
  RETURN_IF_FAILED(holder.GetPaperSizeTenths(paper));
  Put32(header, kPaperWidthOffset, paper[0]);
  Put32(header, kPaperHeightOffset, paper[1]);
  CXDBstr name;
  RETURN_IF_FAILED(holder.GetOverlayName(name.Put()));
  uint16_t orientation = 0;
  RETURN_IF_FAILED(holder.GetOrientationCode(&orientation));
  Put16(header, kOrientationOffset, orientation);
  if (name.Length() != 0)
    PutName(header, name.Text());
  return S_OK;
}

}  // namespace

HRESULT BuildFormFileHeader(const CXDFormSettingsHolder& holder, BYTE* header) {
  if (header == nullptr)
    return E_POINTER;
  std::memset(header, 0, kSize);
  std::memcpy(header + kMagicOffset, kMagic, sizeof kMagic);
  Put16(header, kVersionOffset, kVersion);
  Put16(header, kFixedTwoOffset, 2);
  const HRESULT hr = FillFields(holder, header);
  // Written even when FillFields failed; hr still carries that failure.
  Put16(header, kSizeOffset, static_cast<uint16_t>(kSize));
  return hr;
}
