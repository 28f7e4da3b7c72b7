// Markup of a node as the DOM's xml property gives it: UTF-8, no XML declaration, no
// added white space, attributes and declarations in document order, after the
// declarations its names need (dom_namespace_fixup.h), so that it reads back with the
// same names and namespaces.
#pragma once

#include <string>

#include "xps/platform/msxml/dom_item.h"

std::string SerializeItem(const DomItem& item);
