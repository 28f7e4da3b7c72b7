/*
 * Reads a start tag's attribute names as views into the parser's bytes, without copying them. Read
 * searches back for the '<', matches the element name, then walks the attributes and hands each
 * name to Add, which marks the namespace declarations. Names added before a malformed attribute
 * remain after Read returns false, so the results count only when it returns true; the next Read
 * clears them.
 */
#include "xps/platform/msxml/sax_start_tag.h"

#include <cstring>

#include "xps/platform/msxml/xml_syntax.h"

namespace {

constexpr std::string_view kXmlns = "xmlns";

// The bytes that end a name in a start tag: white space, '=', '/' and '>'; and white
// space alone.
struct TagTables {
  bool name_end[256] = {};
  bool space[256] = {};
  TagTables() {
    for (unsigned char c : {' ', '\t', '\r', '\n'})
      name_end[c] = space[c] = true;
    for (unsigned char c : {'=', '/', '>'})
      name_end[c] = true;
  }
};

const TagTables& Tables() {
  static const TagTables kTables;
  return kTables;
}

}  // namespace

bool SaxStartTag::Read(const unsigned char* begin,
                       const unsigned char* end,
                       const unsigned char* opened_before,
                       std::string_view prefix,
                       std::string_view local_name) {
  attributes_.clear();
  declarations_ = 0;
  // opened_before may equal end but must lie past begin, which keeps the length of the backward
  // search positive.
  if (begin == nullptr || end == nullptr || end <= begin || opened_before <= begin ||
      opened_before > end) {
    return false;
  }
  const auto* open = static_cast<const unsigned char*>(
      memrchr(begin, '<', static_cast<size_t>(opened_before - begin)));
  if (open == nullptr)
    return false;
  const TagTables& tables = Tables();
  const unsigned char* at = open + 1;
  auto skipSpace = [&] {
    while (at < end && tables.space[*at])
      ++at;
  };
  auto name = [&] {
    const unsigned char* start = at;
    while (at < end && !tables.name_end[*at])
      ++at;
    return std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(at - start));
  };
  if (!IsQualifiedName(name(), prefix, local_name))
    return false;
  for (;;) {
    skipSpace();
    if (at == end || *at == '/' || *at == '>')
      break;
    const std::string_view attribute = name();
    skipSpace();
    // An empty name means a stray '=', as in <a ="1">; a name without '=' fails here too.
    if (attribute.empty() || at == end || *at != '=')
      return false;
    ++at;
    skipSpace();
    if (at == end || (*at != '"' && *at != '\''))
      return false;
    // Searches for the same quote that opened the value, so "it's" ends at the second '"'. With
    // the opening quote as the last byte the length is 0 and nothing is found.
    const auto* close = static_cast<const unsigned char*>(
        std::memchr(at + 1, *at, static_cast<size_t>(end - at - 1)));
    if (close == nullptr)
      return false;
    at = close + 1;
    Add(attribute);
  }
  // Nothing but the tag's end may follow its last attribute.
  while (at < end && (*at == '/' || *at == '>'))
    ++at;
  // Also true when end lies directly behind the last value, with no '>' in the range.
  return at == end;
}

void SaxStartTag::Add(std::string_view name) {
  // "xmlns" or "xmlns:prefix"; "xmlnsfoo" is an attribute like any other.
  const bool declaration = name.size() >= kXmlns.size() && name[0] == 'x' &&
                           name.compare(0, kXmlns.size(), kXmlns) == 0 &&
                           (name.size() == kXmlns.size() || name[kXmlns.size()] == ':');
  Attribute& attribute = attributes_.emplace_back();
  attribute.name = name;
  attribute.declaration = declaration;
  if (declaration) {
    ++declarations_;
    // "xmlns:a" gives "a" and "xmlns:" an empty prefix. Bare "xmlns" must skip this: substr(6) on
    // its 5 characters would throw.
    if (name.size() > kXmlns.size())
      attribute.prefix = name.substr(kXmlns.size() + 1);
  }
}

bool SaxStartTag::IsQualifiedName(std::string_view name,
                                  std::string_view prefix,
                                  std::string_view local_name) {
  if (prefix.empty())
    return name == local_name;
  // The size test comes first and keeps the index of the ':' in range: "a:bc" has 1 + 1 + 2
  // characters.
  return name.size() == prefix.size() + 1 + local_name.size() &&
         name.compare(0, prefix.size(), prefix) == 0 && name[prefix.size()] == ':' &&
         name.compare(prefix.size() + 1, std::string_view::npos, local_name) == 0;
}
