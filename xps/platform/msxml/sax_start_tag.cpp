#include "xps/platform/msxml/sax_start_tag.h"

#include <cstring>

#include "xps/platform/msxml/xml_syntax.h"

namespace {

constexpr std::string_view kXmlns = "xmlns";

const char* Chars(const unsigned char* bytes) {
  return reinterpret_cast<const char*>(bytes);
}

}  // namespace

bool SaxStartTag::Read(const unsigned char* begin,
                       const unsigned char* end,
                       std::string_view prefix,
                       std::string_view local_name) {
  names_.clear();
  if (begin == nullptr || end == nullptr || end <= begin)
    return false;
  const void* open = memrchr(begin, '<', static_cast<size_t>(end - begin));
  if (open == nullptr)
    return false;
  const std::string_view tag(
      Chars(static_cast<const unsigned char*>(open)) + 1,
      static_cast<size_t>(end - static_cast<const unsigned char*>(open)) - 1);
  size_t at = 0;
  auto skipSpace = [&] {
    while (at < tag.size() && IsXmlWhiteSpace(static_cast<unsigned char>(tag[at])))
      ++at;
  };
  // The element's name, then white space or the tag's end.
  while (at < tag.size() && !IsXmlWhiteSpace(static_cast<unsigned char>(tag[at])) &&
         tag[at] != '/' && tag[at] != '>') {
    ++at;
  }
  if (!IsQualifiedName(tag.substr(0, at), prefix, local_name))
    return false;
  for (;;) {
    skipSpace();
    if (at == tag.size() || tag[at] == '/' || tag[at] == '>')
      break;
    const size_t nameStart = at;
    while (at < tag.size() && !IsXmlWhiteSpace(static_cast<unsigned char>(tag[at])) &&
           tag[at] != '=') {
      ++at;
    }
    const std::string_view name = tag.substr(nameStart, at - nameStart);
    skipSpace();
    if (at == tag.size() || tag[at] != '=')
      return false;
    ++at;
    skipSpace();
    if (at == tag.size() || (tag[at] != '"' && tag[at] != '\''))
      return false;
    const size_t close = tag.find(tag[at], at + 1);
    if (close == std::string_view::npos)
      return false;
    at = close + 1;
    names_.push_back(name);
  }
  // Nothing but the tag's end may follow its last attribute.
  return at == tag.size() || tag.find_first_not_of("/>", at) == std::string_view::npos;
}

bool SaxStartTag::DeclaredPrefix(size_t i, std::string_view* prefix) const {
  const std::string_view name = names_[i];
  if (name.compare(0, kXmlns.size(), kXmlns) != 0)
    return false;
  if (name.size() == kXmlns.size()) {
    if (prefix != nullptr)
      *prefix = std::string_view();
    return true;
  }
  if (name[kXmlns.size()] != ':')
    return false;  // an attribute such as "xmlnsfoo"
  if (prefix != nullptr)
    *prefix = name.substr(kXmlns.size() + 1);
  return true;
}

bool SaxStartTag::IsQualifiedName(std::string_view name,
                                  std::string_view prefix,
                                  std::string_view local_name) {
  if (prefix.empty())
    return name == local_name;
  return name.size() == prefix.size() + 1 + local_name.size() &&
         name.compare(0, prefix.size(), prefix) == 0 && name[prefix.size()] == ':' &&
         name.compare(prefix.size() + 1, std::string_view::npos, local_name) == 0;
}
