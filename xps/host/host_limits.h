// Limits the host applies to packages from outside, with the reason for each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host_limits {

// ZIP items in one package. A 10,000-page job has about 20,000 (pages and their
// relationship parts); the limit leaves room for jobs ten times larger while keeping
// the index of a hostile central directory to a few tens of megabytes.
inline constexpr size_t kMaxZipItems = 250000;

// Bytes of one part once decompressed (all its pieces together). Real pages stay
// below a few megabytes and images below some tens; a part beyond this is taken for a
// decompression bomb.
inline constexpr uint64_t kMaxPartBytes = 512ull * 1024 * 1024;

// Bytes decompressed over the whole run, counted every time a part is read: stops
// a package whose small parts are referenced again and again from inflating without
// end.
inline constexpr uint64_t kMaxDecompressedBytes = 64ull * 1024 * 1024 * 1024;

// Characters of a part name or a relationship target. Part names in real packages
// are well under 200 characters; the limit bounds every name the host keeps.
inline constexpr size_t kMaxNameLength = 1024;

// Pieces of one interleaved part.
inline constexpr size_t kMaxPieces = 100000;

// Element nesting in any markup the host parses. Page markup nests a few tens deep;
// deeper nesting only serves to exhaust the stack of a recursive consumer.
inline constexpr int kMaxMarkupDepth = 256;

// One attribute value or text run in markup the host parses. Real pages carry Data and
// Indices values of more than 10 MB, so libxml2's own 10,000,000-byte cap is lifted; this
// is the figure the filters' XML readers allow, so that what the host passes they can read.
inline constexpr size_t kMaxMarkupValueBytes = 128ull * 1024 * 1024;

// Attributes of one element in markup the host parses, namespace declarations included.
// Real elements carry a few tens at most; libxml2 compares each attribute of an element
// with every one before it, so that 200,000 on one element took it minutes. This is the
// figure the filters' XML readers allow too, so that what the host passes they can read.
inline constexpr size_t kMaxMarkupAttributes = 256;

// Entries in the markup the host walks whole: relationships of one part, content
// types, documents in the sequence, pages in one document.
inline constexpr size_t kMaxRelationships = 100000;
inline constexpr size_t kMaxContentTypeEntries = 100000;
inline constexpr size_t kMaxDocuments = 10000;
inline constexpr size_t kMaxPagesPerDocument = 1000000;

// Bytes of the structural parts the host parses whole ([Content_Types].xml,
// relationships, the FixedDocumentSequence, a FixedDocument).
inline constexpr uint64_t kMaxStructurePartBytes = 64ull * 1024 * 1024;

// Bytes of a print ticket given on the command line.
inline constexpr uint64_t kMaxTicketFileBytes = 16ull * 1024 * 1024;

// Elements of a print ticket given on the command line. Real tickets hold some hundreds;
// this is the figure the filters' print-ticket engine keeps, and the bytes above are its
// figure too, so that what the host takes every filter reads.
inline constexpr size_t kMaxTicketElements = 16384;

// Parts waiting between two filters. A short queue keeps the parts in flight, and
// so memory, flat whatever the page count.
inline constexpr size_t kQueueCapacity = 16;

// Bytes of one part's content kept in memory. A page's markup or a written part
// beyond this goes to an unlinked temporary file in TMPDIR instead, so memory does not
// grow with the size of a page or an image; ordinary pages (some kilobytes) and fonts
// stay below it and never touch the disk.
inline constexpr uint64_t kSpillThresholdBytes = 4ull * 1024 * 1024;

// Bytes of part content kept in memory by all parts together (in queues, in filters,
// being written): with kSpillThresholdBytes alone, every part in flight could hold
// that much. Content that does not fit goes to a temporary file too.
inline constexpr uint64_t kHeldContentBudgetBytes = 64ull * 1024 * 1024;

}  // namespace host_limits
