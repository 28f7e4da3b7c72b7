#include "xps/platform/win32/utf8.h"

#include <cstdint>
#include <cstring>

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

// The high bit of each of eight bytes: none is set in eight bytes of ASCII.
constexpr uint64_t kHighBits = 0x8080808080808080u;

void WidenEight(const unsigned char* from, char16_t* to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
  to[3] = from[3];
  to[4] = from[4];
  to[5] = from[5];
  to[6] = from[6];
  to[7] = from[7];
}

// Decodes the sequence at bytes[0], which is not ASCII: its length, or 0 when it is
// malformed.
size_t DecodeSequence(const unsigned char* bytes, size_t count, char32_t* code) {
  const size_t length = SequenceLength(bytes[0]);
  if (length == 0 || count < length)
    return 0;
  char32_t value = bytes[0] & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((bytes[k] & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (bytes[k] & 0x3F);
  }
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  *code = value;
  return length;
}

}  // namespace

size_t DecodeUtf8(const unsigned char* bytes,
                  size_t count,
                  char16_t* out,
                  MalformedUtf8 malformed) {
  char16_t* next = out;
  size_t i = 0;
  while (i < count) {
    // Markup is mostly ASCII: one unit per byte, without decoding, eight bytes at a time
    // while there are (one test of their high bits), then byte by byte.
    uint64_t word = 0;
    while (count - i >= sizeof(word) &&
           (std::memcpy(&word, bytes + i, sizeof(word)), (word & kHighBits) == 0)) {
      WidenEight(bytes + i, next);
      next += sizeof(word);
      i += sizeof(word);
    }
    while (i < count && bytes[i] < 0x80)
      *next++ = bytes[i++];
    if (i == count)
      break;
    char32_t code = 0;
    const size_t length = DecodeSequence(bytes + i, count - i, &code);
    if (length == 0) {
      if (malformed == MalformedUtf8::kFail)
        return kMalformedUtf8;
      *next++ = u'\xFFFD';
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      *next++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *next++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *next++ = static_cast<char16_t>(code);
    }
    i += length;
  }
  return static_cast<size_t>(next - out);
}
