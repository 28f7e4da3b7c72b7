// Limits the XML readers (the DOM and the SAX reader) put on markup from outside, with
// the reason for each.
#pragma once

#include <cstddef>

namespace xml_limits {

// Element nesting. Page markup nests a few tens of levels and print tickets fewer than
// ten. 256 is the limit of MSXML and of the host's own markup reading; it bounds the
// recursion of every walk over a DOM tree and the namespace frames of a SAX parse.
inline constexpr int kMaxElementDepth = 256;

// Bytes of UTF-8 in one attribute value or one run of text. The path geometry (Data) and
// glyph indices (Indices) of real pages pass libxml2's own limit of 10,000,000 bytes,
// which is therefore lifted; this one leaves ten times the largest value seen (11 MB),
// stays well under the 512 MiB the host lets one part have, and bounds the UTF-16 copy
// (twice the bytes) that a reader makes of one value.
inline constexpr size_t kMaxValueBytes = 128u * 1024 * 1024;

}  // namespace xml_limits
