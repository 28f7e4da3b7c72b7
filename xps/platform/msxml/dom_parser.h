// Parses markup from outside into a libxml2 document, as MSXML 6 does by default and
// without ever reaching outside the input: a document type declaration is refused
// (so no entity is declared or expanded and no external entity or DTD is loaded), the
// network is never used, nesting and value sizes stay within xml_limits.h, and errors
// are kept for parseError instead of being printed.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>

#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/dom_parse_error.h"

class XmlErrorScope;
class XmlPushParser;

// Read size when the markup comes from a stream: the parser works through it in blocks.
inline constexpr ULONG kParseBlockSize = 64 * 1024;

class DomParser {
 public:
  // ignore_declared_encoding: the bytes are UTF-8 whatever the declaration says (markup
  // that arrived as a string).
  DomParser(bool preserve_white_space, bool ignore_declared_encoding);
  ~DomParser();
  DomParser(const DomParser&) = delete;
  DomParser& operator=(const DomParser&) = delete;

  // S_OK with the document (the caller frees it); S_FALSE with error filled when the
  // markup is refused; the stream's failure (with error filled) when it cannot be read.
  HRESULT ParseStream(ISequentialStream* stream, xmlDocPtr* document, DomParseErrorInfo* error);
  HRESULT ParseBytes(const std::string& bytes, xmlDocPtr* document, DomParseErrorInfo* error);

  struct State;

 private:
  void Feed(const char* bytes, size_t length);
  HRESULT Finish();
  HRESULT Complete(const XmlErrorScope& errors, xmlDocPtr* document, DomParseErrorInfo* error);
  bool Stopped() const;

  const bool preserve_white_space_;
  const std::unique_ptr<State> state_;
  const std::unique_ptr<XmlPushParser> parser_;
};
