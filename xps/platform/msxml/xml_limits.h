// Limits the XML readers (the DOM and the SAX reader) put on markup from outside, with
// the reason for each.
#pragma once

#include <cstddef>

namespace xml_limits {

// Element nesting. Page markup nests a few tens of levels and print tickets fewer than
// ten. 256 is the limit of MSXML and of the host's own markup reading; it bounds the
// recursion of every walk over a DOM tree and the namespace frames of a SAX parse.
inline constexpr int kMaxElementDepth = 256;

// Attributes of one element, namespace declarations included. The widest XPS element
// (Glyphs) has some twenty attributes, a FixedPage root adds its declarations and those of
// markup compatibility, a print ticket element three and its root a dozen declarations;
// the corpus of real documents has no element of more than ten. libxml2 compares each
// attribute of an element with every one before it: at 256, one element costs it at most
// some 33,000 comparisons, and a page made of such elements takes a filter about three
// times as long as a page of the same size with few attributes (50 MB: 2.5 s against
// 0.8 s), where one element of 200,000 attributes took more than half a minute.
inline constexpr size_t kMaxAttributes = 256;

// Bytes of UTF-8 in one attribute value or one run of text. The path geometry (Data) and
// glyph indices (Indices) of real pages pass libxml2's own limit of 10,000,000 bytes,
// which is therefore lifted; this one leaves ten times the largest value seen (11 MB),
// stays well under the 512 MiB the host lets one part have, and bounds the UTF-16 copy
// (twice the bytes) that a reader makes of one value.
inline constexpr size_t kMaxValueBytes = 128u * 1024 * 1024;

}  // namespace xml_limits
