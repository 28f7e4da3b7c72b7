// The namespace declarations in scope while a document is parsed: one frame per open
// element, so that every element and attribute gets its namespace URI and local name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SaxNamespaceScope {
 public:
  // Starts with only the xml prefix bound, as every document does.
  SaxNamespaceScope();

  // Opens the frame of a start tag; its declarations follow.
  void OpenElement();
  // Declares prefix (empty: the default namespace) in the current frame. False for what
  // Namespaces in XML forbids: binding the xmlns prefix, or a prefix to the empty URI.
  bool Declare(std::u16string_view prefix, std::u16string_view uri);
  // Drops the frame of the element that ended.
  void CloseElement();

  // The URI bound to prefix (empty prefix: the default namespace, empty when none).
  // False when the prefix is not bound. The view lasts until the next Declare.
  bool Lookup(std::u16string_view prefix, std::u16string_view* uri) const;

  // The declarations of the current frame, in document order.
  size_t DeclarationCount() const;
  std::u16string_view DeclaredPrefix(size_t index) const;
  std::u16string_view DeclaredUri(size_t index) const;

 private:
  struct Binding {
    size_t prefix_offset;
    size_t prefix_length;
    size_t uri_offset;
    size_t uri_length;
  };
  std::u16string_view Text(size_t offset, size_t length) const;
  const Binding& Declared(size_t index) const;

  std::u16string text_;            // every bound prefix and URI, frame after frame
  std::vector<Binding> bindings_;  // innermost last
  std::vector<size_t> frames_;     // index in bindings_ where each open element's begin
};
