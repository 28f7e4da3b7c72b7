// UTF-8 from libxml2 to the UTF-16 the SAX callbacks hand out.
#pragma once

#include <cstddef>
#include <string>

// Decodes count bytes of UTF-8 into out, which has room for count units (a UTF-8 text
// never has more UTF-16 units than bytes). Returns the units written, or
// kMalformedUtf8 when the bytes are not well-formed UTF-8.
constexpr size_t kMalformedUtf8 = static_cast<size_t>(-1);
size_t DecodeUtf8AsUtf16(const unsigned char* bytes, size_t count, char16_t* out);
