// Tells an element of page markup the way an XML reader does: by its namespace URI and
// local name, never by the qualified name a page happens to spell. <p:FixedPage
// xmlns:p="http://schemas.microsoft.com/xps/2005/06"> is a FixedPage; a FixedPage in
// another namespace is not.
#pragma once

#include <string_view>

#include "xps/platform/win32/types.h"

// True when the element's namespace is the XPS markup namespace and its local name is
// localName. The SAX reader hands both as pointer and length; a null or empty URI is no
// namespace, so an element without one is never an XPS element.
bool IsXpsElement(const WCHAR* namespaceUri,
                  int namespaceUriLength,
                  const WCHAR* localName,
                  int localNameLength,
                  std::u16string_view expected);

// True for the markup-compatibility attributes that say how a reader treats the other
// namespaces of an element and of what it holds: Ignorable, ProcessContent and
// MustUnderstand in the markup-compatibility namespace. They belong with the namespace
// declarations they name wherever markup moves.
bool IsMarkupCompatibilityAttribute(std::u16string_view namespaceUri,
                                    std::u16string_view localName);
