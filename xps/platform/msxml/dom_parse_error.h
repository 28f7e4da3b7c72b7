// The outcome of the last load of a document, as IXMLDOMParseError reports it.
#pragma once

#include <string>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/dom_interfaces.h"

// Error codes: a markup error is kParseErrorMarkup plus the parser's own error number.
inline constexpr uint32_t kParseErrorMarkup = 0xC00C0000u;
// The input has a document type declaration: DTDs are not accepted from outside input.
inline constexpr uint32_t kParseErrorDtdProhibited = 0xC00CF001u;
// Elements nest deeper than xml_limits::kMaxElementDepth.
inline constexpr uint32_t kParseErrorTooDeep = 0xC00CF002u;
// The source stream failed to read; the stream's own code is in the reason.
inline constexpr uint32_t kParseErrorRead = 0xC00CF003u;
// An attribute value or a text is longer than xml_limits::kMaxValueBytes.
inline constexpr uint32_t kParseErrorValueTooLong = 0xC00CF004u;
// An element has more attributes than xml_limits::kMaxAttributes.
inline constexpr uint32_t kParseErrorTooManyAttributes = 0xC00CF005u;
// The document's encoding is none whose markup the parser can count (xml_attribute_counter.h).
inline constexpr uint32_t kParseErrorEncoding = 0xC00CF006u;

struct DomParseErrorInfo {
  LONG code = 0;
  std::string reason;  // UTF-8
  LONG line = 0;
  LONG line_position = 0;
};

class DomParseError final : public ComObjectBase<IXMLDOMParseError> {
 public:
  static HRESULT Create(const DomParseErrorInfo& info, IXMLDOMParseError** error);

  HRESULT get_errorCode(LONG* errorCode) override;
  HRESULT get_reason(BSTR* reason) override;
  HRESULT get_line(LONG* lineNumber) override;
  HRESULT get_linepos(LONG* linePosition) override;

 private:
  explicit DomParseError(const DomParseErrorInfo& info) : info_(info) {}
  ~DomParseError() override = default;

  const DomParseErrorInfo info_;
};
