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
