// XmlEscaped: test text written into markup, each of the characters asked for replaced by
// its reference ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;", and "&#13;" for a carriage
// return, which a parser would otherwise turn into a line feed).
#pragma once

#include <string>

namespace xps_test {

// The UTF-8 text with every character of `characters` that is one of & < > " ' and the
// carriage return replaced by its reference; all other characters stay as they are.
std::string XmlEscaped(const std::string& text, const std::string& characters = "&<>\"'\r");

}  // namespace xps_test
