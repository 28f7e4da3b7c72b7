// IsMarkupCompatibilityAttribute: the attributes of the markup-compatibility namespace
// that say how a reader treats the other namespaces of an element and of what it holds:
// Ignorable, ProcessContent and MustUnderstand. They belong with the namespace
// declarations they name wherever markup moves.
#pragma once

#include <string_view>

// True for one of the three, told by the attribute's namespace URI and local name.
bool IsMarkupCompatibilityAttribute(std::u16string_view namespaceUri,
                                    std::u16string_view localName);
