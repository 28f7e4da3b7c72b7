// UTF-8 from libxml2 to the UTF-16 the SAX callbacks hand out.
#pragma once

#include <cstddef>
#include <string>

// Appends the UTF-16 form of count bytes of UTF-8 to out. False when the bytes are not
// well-formed UTF-8; out is then unchanged.
bool AppendUtf8AsUtf16(const unsigned char* bytes, size_t count, std::u16string* out);
