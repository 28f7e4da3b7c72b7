// UTF-8 to UTF-16: the one decoder of the platform layer, behind MultiByteToWideChar's
// CP_UTF8 and the texts the SAX reader hands out.
#pragma once

#include <cstddef>

// What a byte that does not begin a well-formed sequence turns into.
enum class MalformedUtf8 {
  kFail,     // the whole text fails
  kReplace,  // U+FFFD for that byte, and decoding goes on at the next one
};

// The answer of DecodeUtf8 for a text that fails.
constexpr size_t kMalformedUtf8 = static_cast<size_t>(-1);

// Decodes count bytes of UTF-8 into out, which has room for count units (a UTF-8 text
// never has more UTF-16 units than bytes, and a replaced byte gives one unit). Returns
// the units written, or kMalformedUtf8. Overlong forms, surrogates and code points above
// U+10FFFF are malformed.
size_t DecodeUtf8(const unsigned char* bytes, size_t count, char16_t* out, MalformedUtf8 malformed);
