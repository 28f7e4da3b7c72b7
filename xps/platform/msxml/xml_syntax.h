// The lexical rules of XML that the DOM and the SAX reader share: white space and
// qualified names, for UTF-8 and UTF-16 text alike.
#pragma once

#include <string_view>

// Space, tab, carriage return and line feed: the white space of XML.
inline bool IsXmlWhiteSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits "prefix:local" at its colon; a name without one has an empty prefix. False for a
// name that is no qualified name in its colons (":a", "a:", "a:b:c"); the parts are then
// unset.
template <class Char>
bool SplitQualifiedName(std::basic_string_view<Char> name,
                        std::basic_string_view<Char>* prefix,
                        std::basic_string_view<Char>* local_name) {
  const size_t colon = name.find(Char(':'));
  if (colon == std::basic_string_view<Char>::npos) {
    *prefix = std::basic_string_view<Char>();
    *local_name = name;
    return true;
  }
  if (colon == 0 || colon + 1 == name.size() ||
      name.find(Char(':'), colon + 1) != std::basic_string_view<Char>::npos) {
    return false;
  }
  *prefix = name.substr(0, colon);
  *local_name = name.substr(colon + 1);
  return true;
}
