// libxml2's push parser as both XML readers drive it: libxml2 set up once for the
// process, the same options, the context made from the first bytes of the input, and
// the input handed over so that no tag costs more than its length.
#pragma once

#include <libxml/parser.h>

#include <cstddef>
#include <string>

#include "xps/platform/msxml/xml_attribute_counter.h"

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

class XmlPushParser {
 public:
  // user_data null gives the callbacks the context itself; context_private goes into
  // the context's _private. A start tag of more than max_attributes attributes
  // (declarations included) is refused before libxml2 sees it (xml_attribute_counter.h).
  XmlPushParser(const xmlSAXHandler& handler,
                void* user_data,
                void* context_private,
                int extra_options,
                size_t max_attributes);
  // Frees the context; a document it built and nobody took goes with it.
  ~XmlPushParser();
  XmlPushParser(const XmlPushParser&) = delete;
  XmlPushParser& operator=(const XmlPushParser&) = delete;

  // Hands bytes to the parser. False when the context cannot be made (out of memory).
  // Once the bytes are refused (refusal()), nothing more reaches libxml2.
  bool Push(const char* bytes, size_t count);
  // Hands over what is still held and ends the document; nothing after a refusal.
  bool Finish();

  // Why the bytes were refused before libxml2 was given them: kGoOn while they were not.
  XmlAttributeCounter::Verdict refusal() const { return counter_.verdict(); }
  // The line of the start tag refused.
  int refused_line() const { return counter_.line(); }

  // Bytes gathered here and not yet handed to libxml2.
  size_t held() const { return gathered_.size(); }

  // Null until enough bytes came to tell the encoding.
  xmlParserCtxtPtr context() const { return context_; }

 private:
  bool Start();
  void Parse(const char* bytes, size_t count, bool last);
  void HandOverGathered();

  xmlSAXHandler handler_;
  void* const user_data_;
  void* const context_private_;
  const int options_;
  XmlAttributeCounter counter_;
  xmlParserCtxtPtr context_ = nullptr;
  // The first bytes, until there are enough to tell the encoding.
  std::string probe_;
  // libxml2 looks for the end of the current tag through all it holds on every call, so
  // a tag fed in small blocks (a page's Data attribute of megabytes) would cost the
  // square of its length. While it waits for more, blocks are gathered here until they
  // are as many as it holds, or until one ends the markup it waits for: a long tag then
  // costs a few calls, and is complete only in a call that gathered nothing.
  std::string gathered_;
  size_t wanted_ = 0;
};
