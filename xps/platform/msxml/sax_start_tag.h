// SaxStartTag: the attribute names of the start tag that libxml2 is reporting, in
// document order, read back from the bytes libxml2 holds. libxml2's namespace-aware
// callback reports the namespace declarations of a tag apart from its other attributes;
// the reader lists them among the others, where they stand in the tag.
//
// While libxml2 reports a start tag, the whole tag is in its input (it keeps the values
// there for the callback) and its input position is past the tag's last attribute. A
// '<' cannot appear in an attribute value, so the last '<' before that position opens
// the tag. The tag is read as libxml2 holds it: in UTF-8, whatever the document's own
// encoding.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class SaxStartTag {
 public:
  SaxStartTag() = default;

  // Reads the start tag of the element prefix:local_name (prefix empty: local_name
  // alone) that ends at end, begin being the first byte libxml2 holds. False when the
  // bytes there are no such tag. The names stay valid while the bytes do.
  bool Read(const unsigned char* begin,
            const unsigned char* end,
            std::string_view prefix,
            std::string_view local_name);

  size_t Count() const { return names_.size(); }
  // The qualified name of attribute i, as it stands in the tag.
  std::string_view Name(size_t i) const { return names_[i]; }
  // Attribute i is "xmlns" or "xmlns:prefix".
  bool IsDeclaration(size_t i) const { return DeclaredPrefix(i, nullptr); }
  // The prefix that attribute i declares (empty: the default namespace); false when it
  // is no declaration.
  bool DeclaredPrefix(size_t i, std::string_view* prefix) const;

  // name is prefix:local_name, or local_name when prefix is empty.
  static bool IsQualifiedName(std::string_view name,
                              std::string_view prefix,
                              std::string_view local_name);

 private:
  std::vector<std::string_view> names_;
};
