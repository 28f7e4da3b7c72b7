/*
 * Compares the namespace URI first and then the local name, both exactly and with case, so the
 * prefix plays no part and an "Ignorable" in another namespace does not match.
 */
#include "xps/filter/framework/markup_compatibility.h"

#include "xps/filter/framework/print_schema_names.h"

bool IsMarkupCompatibilityAttribute(std::u16string_view namespaceUri,
                                    std::u16string_view localName) {
  static constexpr std::u16string_view kAttributes[] = {u"Ignorable", u"ProcessContent",
                                                        u"MustUnderstand"};
  if (namespaceUri != std::u16string_view(kMarkupCompatibilityNamespace))
    return false;
  for (std::u16string_view name : kAttributes) {
    if (localName == name)
      return true;
  }
  return false;
}
