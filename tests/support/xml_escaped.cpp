/*
 * Copies a text character by character, swapping the ones the caller selects for their XML
 * references.
 */
#include "tests/support/xml_escaped.h"

namespace xps_test {
namespace {

const char* ReferenceOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&apos;";
    case '\r':
      return "&#13;";
  }
  return nullptr;
}

}  // namespace

std::string XmlEscaped(const std::string& text, const std::string& characters) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Each source character is looked at once, so the ampersand that starts an inserted reference
    // is not escaped again.
    const char* reference = characters.find(c) != std::string::npos ? ReferenceOf(c) : nullptr;
    if (reference != nullptr)
      out += reference;
    else
      out += c;
  }
  return out;
}

}  // namespace xps_test
