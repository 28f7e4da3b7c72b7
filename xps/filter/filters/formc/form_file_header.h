// The header in front of the ZIP package of a form file: 224 bytes, little-endian, every
// byte that no field names is 0.
//
//   0x00  char[4]    magic "ZFO3", no terminator
//   0x04  uint16     format version, 2
//   0x06  uint16     header size, 224
//   0x10  char[64]   overlay name in the ANSI code page, NUL-terminated, at most 63 bytes;
//                    all zero when the name is empty or the code page cannot hold it
//   0x50  int32      paper width in 1/10 mm
//   0x54  int32      paper height in 1/10 mm
//   0x58  uint16     2
//   0x5A  uint16     orientation: 1 Portrait, 2 Landscape, 0 other
//   0x60  WCHAR[64]  overlay name in UTF-16, NUL-terminated, at most 63 characters; only
//                    when the ANSI field cannot hold it, otherwise all zero
#pragma once

#include <cstddef>

#include "xps/filter/filters/formc/form_settings_holder.h"

namespace form_file_header {

constexpr size_t kSize = 224;
constexpr char kMagic[4] = {'Z', 'F', 'O', '3'};
constexpr uint16_t kVersion = 2;

constexpr size_t kMagicOffset = 0x00;
constexpr size_t kVersionOffset = 0x04;
constexpr size_t kSizeOffset = 0x06;
constexpr size_t kAnsiNameOffset = 0x10;
constexpr size_t kPaperWidthOffset = 0x50;
constexpr size_t kPaperHeightOffset = 0x54;
constexpr size_t kFixedTwoOffset = 0x58;
constexpr size_t kOrientationOffset = 0x5A;
constexpr size_t kWideNameOffset = 0x60;
// Each name field holds this many units, the terminator included.
constexpr size_t kNameUnits = 64;

}  // namespace form_file_header

// Fills the 224 bytes of header from the holder. E_POINTER for a null header; the failure
// of a holder getter. Whatever the answer, the header holds at least the magic, the
// version and the header size.
HRESULT BuildFormFileHeader(const CXDFormSettingsHolder& holder, BYTE* header);
