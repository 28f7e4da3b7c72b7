// libxml2's push parser as both XML readers drive it: set up once for the process, with
// the same options, from a context made out of the first bytes of the input.
#pragma once

#include <libxml/parser.h>

#include <cstddef>

// libxml2's global set-up; safe to call from any thread, any number of times.
void InitializeXmlParser();

// Entities are replaced: the readers refuse the DOCTYPE that could declare one first, so
// only the predefined ones and character references remain (without this libxml2 hands
// an "&amp;" in an attribute value over as "&#38;"). Nothing is fetched, nothing printed.
// XML_PARSE_HUGE lifts libxml2's own size limits, which refuse real pages; the readers
// apply the limits of xml_limits.h in their place.
inline constexpr int kXmlParseOptions =
    XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

// libxml2 tells the encoding from the first four bytes (a byte-order mark, or "<?xm" in
// UTF-16 without one), which it must be given when the context is made.
inline constexpr size_t kEncodingProbeBytes = 4;

// A push parser context with kXmlParseOptions and extra_options, made from the first
// min(count, kEncodingProbeBytes) of bytes; *used says how many it took. user_data null
// gives the callbacks the context itself. Null when out of memory.
xmlParserCtxtPtr NewPushParser(xmlSAXHandler* handler,
                               void* user_data,
                               const char* bytes,
                               size_t count,
                               int extra_options,
                               size_t* used);
