#include "xps/filter/framework/xps_element.h"

#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/sax_strings.h"

bool IsXpsElement(const WCHAR* namespaceUri,
                  int namespaceUriLength,
                  const WCHAR* localName,
                  int localNameLength,
                  std::u16string_view expected) {
  return SaxView(namespaceUri, namespaceUriLength) == std::u16string_view(kXpsNamespace) &&
         SaxView(localName, localNameLength) == expected;
}
