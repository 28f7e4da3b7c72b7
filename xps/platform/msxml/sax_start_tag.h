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
  // alone) that ends at end, begin being the first byte libxml2 holds; the tag opens
  // before opened_before (between begin and end: the first of its values libxml2 points
  // to in its input, so that the values need not be searched for the '<'). False when
  // the bytes there are no such tag. The names stay valid while the bytes do.
  bool Read(const unsigned char* begin,
            const unsigned char* end,
            const unsigned char* opened_before,
            std::string_view prefix,
            std::string_view local_name);

  size_t Count() const { return attributes_.size(); }
  // The declarations among them.
  size_t DeclarationCount() const { return declarations_; }
  // The qualified name of attribute i, as it stands in the tag.
  std::string_view Name(size_t i) const { return attributes_[i].name; }
  // Attribute i is "xmlns" or "xmlns:prefix".
  bool IsDeclaration(size_t i) const { return attributes_[i].declaration; }
  // The prefix that declaration i declares: empty for the default namespace (and for
  // the name "xmlns:", which declares none).
  std::string_view DeclaredPrefix(size_t i) const { return attributes_[i].prefix; }

  // name is prefix:local_name, or local_name when prefix is empty.
  static bool IsQualifiedName(std::string_view name,
                              std::string_view prefix,
                              std::string_view local_name);

 private:
  struct Attribute {
    std::string_view name;
    std::string_view prefix;
    bool declaration;
  };
  void Add(std::string_view name);

  std::vector<Attribute> attributes_;
  size_t declarations_ = 0;
};
