#include "xps/platform/msxml/sax_utf16.h"

namespace {

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80)
    return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  return 0;
}

}  // namespace

bool AppendUtf8AsUtf16(const unsigned char* bytes, size_t count, std::u16string* out) {
  const size_t start = out->size();
  // A UTF-8 text never has more UTF-16 units than bytes; decode in place, then trim.
  out->resize(start + count);
  char16_t* next = out->data() + start;
  size_t i = 0;
  while (i < count) {
    if (bytes[i] < 0x80) {
      // Markup is mostly ASCII: one unit per byte, without decoding.
      *next++ = bytes[i++];
      continue;
    }
    const size_t length = SequenceLength(bytes[i]);
    if (length == 0 || count - i < length)
      break;
    char32_t code = length == 1 ? bytes[i] : bytes[i] & (0x7F >> length);
    size_t k = 1;
    for (; k < length && (bytes[i + k] & 0xC0) == 0x80; ++k)
      code = (code << 6) | (bytes[i + k] & 0x3F);
    if (k != length)
      break;
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      break;
    if (code >= 0x10000) {
      code -= 0x10000;
      *next++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *next++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *next++ = static_cast<char16_t>(code);
    }
    i += length;
  }
  if (i != count) {
    out->resize(start);
    return false;
  }
  out->resize(static_cast<size_t>(next - out->data()));
  return true;
}
