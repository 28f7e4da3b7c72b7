#include "xps/filter/framework/xps_element.h"

#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/sax_strings.h"

namespace {

constexpr std::u16string_view kXpsNamespaceUri = kXpsNamespace;

// SaxView(text, length) == expected, told by the length alone where it can be: a text
// shorter than expected cannot be it, and one of its length is it only when it is equal
// (a NUL inside it would make it differ there too).
bool IsSaxText(const WCHAR* text, int length, std::u16string_view expected) {
  if (length < 0 || static_cast<size_t>(length) < expected.size())
    return false;
  if (static_cast<size_t>(length) == expected.size())
    return text != nullptr && std::u16string_view(text, expected.size()) == expected;
  return SaxView(text, length) == expected;
}

}  // namespace

// The local name is compared first: it tells most elements apart by its length alone,
// and the handlers ask this of every element they meet.
bool IsXpsElement(const WCHAR* namespaceUri,
                  int namespaceUriLength,
                  const WCHAR* localName,
                  int localNameLength,
                  std::u16string_view expected) {
  return IsSaxText(localName, localNameLength, expected) &&
         IsSaxText(namespaceUri, namespaceUriLength, kXpsNamespaceUri);
}
