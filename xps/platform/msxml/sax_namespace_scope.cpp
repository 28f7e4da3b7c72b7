/*
 * Keeps nested namespace bindings as three stacks that grow and shrink together: packed
 * characters, bindings that point into them, and the index where each element's bindings start.
 * Declarations join the newest frame, so OpenElement comes before Declare. Lookup searches every
 * open frame, while the Declared accessors see only the newest.
 */
#include "xps/platform/msxml/sax_namespace_scope.h"

namespace {

constexpr std::u16string_view kXmlPrefix = u"xml";
constexpr std::u16string_view kXmlNamespace = u"http://www.w3.org/XML/1998/namespace";
constexpr std::u16string_view kXmlnsPrefix = u"xmlns";

}  // namespace

SaxNamespaceScope::SaxNamespaceScope() {
  OpenElement();
  Declare(kXmlPrefix, kXmlNamespace);
}

void SaxNamespaceScope::OpenElement() {
  frames_.push_back(bindings_.size());
}

bool SaxNamespaceScope::Declare(std::u16string_view prefix, std::u16string_view uri) {
  if (prefix == kXmlnsPrefix || (!prefix.empty() && uri.empty()))
    return false;
  // Offsets rather than views, because appending may move the characters. After the 39 characters
  // of the xml binding, prefix a with URI urn:x gives {39, 1, 40, 5}.
  Binding binding{text_.size(), prefix.size(), text_.size() + prefix.size(), uri.size()};
  text_.append(prefix);
  text_.append(uri);
  bindings_.push_back(binding);
  return true;
}

void SaxNamespaceScope::CloseElement() {
  // The outermost frame holds the xml prefix and stays.
  if (frames_.size() <= 1)
    return;
  const size_t first = frames_.back();
  frames_.pop_back();
  // For an element without declarations, first equals the binding count: no binding to read, no
  // text to drop.
  if (first < bindings_.size())
    text_.resize(bindings_[first].prefix_offset);
  bindings_.resize(first);
}

bool SaxNamespaceScope::Lookup(std::u16string_view prefix, std::u16string_view* uri) const {
  // Innermost first, so a redeclared prefix hides the outer one; an empty default URI likewise
  // cancels an outer default.
  for (size_t i = bindings_.size(); i > 0; --i) {
    const Binding& binding = bindings_[i - 1];
    if (Text(binding.prefix_offset, binding.prefix_length) == prefix) {
      *uri = Text(binding.uri_offset, binding.uri_length);
      return true;
    }
  }
  *uri = std::u16string_view();
  // With no declaration, the default namespace is no namespace.
  return prefix.empty();
}

size_t SaxNamespaceScope::DeclarationCount() const {
  return bindings_.size() - frames_.back();
}

std::u16string_view SaxNamespaceScope::DeclaredPrefix(size_t index) const {
  const Binding& binding = Declared(index);
  return Text(binding.prefix_offset, binding.prefix_length);
}

std::u16string_view SaxNamespaceScope::DeclaredUri(size_t index) const {
  const Binding& binding = Declared(index);
  return Text(binding.uri_offset, binding.uri_length);
}

std::u16string_view SaxNamespaceScope::Text(size_t offset, size_t length) const {
  return std::u16string_view(text_).substr(offset, length);
}

const SaxNamespaceScope::Binding& SaxNamespaceScope::Declared(size_t index) const {
  // index must be below DeclarationCount, which counts from the same frame start.
  return bindings_[frames_.back() + index];
}
