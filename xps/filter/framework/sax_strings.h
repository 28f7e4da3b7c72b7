// What the SAX reader hands a content handler, read as views: names and values come as
// a pointer and a length, not terminated, and a handler's text ends at its first NUL
// character, as a wide string made of it would end.
#pragma once

#include <string_view>

#include "xps/platform/com/hresult.h"
#include "xps/platform/msxml/sax_interfaces.h"

// The text up to its first NUL character; empty for a null text or a length <= 0.
inline std::u16string_view SaxView(const WCHAR* text, int length) {
  if (text == nullptr || length <= 0)
    return std::u16string_view();
  const std::u16string_view view(text, static_cast<size_t>(length));
  return view.substr(0, view.find(u'\0'));
}

// One attribute as the reader hands it: its namespace URI (empty for none), local name,
// qualified name and value.
struct CXDSaxAttribute {
  std::u16string_view uri;
  std::u16string_view localName;
  std::u16string_view qName;
  std::u16string_view value;
};

// Calls visit(attribute) for every attribute in document order; a name or a value that
// cannot be read ends the walk with that failure, as does the first failure of visit.
// attributes null: E_POINTER.
template <class Visit>
HRESULT ForEachSaxAttributeOf(ISAXAttributes* attributes, Visit visit) {
  if (attributes == nullptr)
    return E_POINTER;
  int count = 0;
  RETURN_IF_FAILED(attributes->getLength(&count));
  for (int i = 0; i < count; ++i) {
    const WCHAR* uri = nullptr;
    const WCHAR* localName = nullptr;
    const WCHAR* qName = nullptr;
    const WCHAR* value = nullptr;
    int uriLength = 0;
    int localLength = 0;
    int qLength = 0;
    int valueLength = 0;
    RETURN_IF_FAILED(
        attributes->getName(i, &uri, &uriLength, &localName, &localLength, &qName, &qLength));
    RETURN_IF_FAILED(attributes->getValue(i, &value, &valueLength));
    RETURN_IF_FAILED(visit(CXDSaxAttribute{SaxView(uri, uriLength), SaxView(localName, localLength),
                                           SaxView(qName, qLength), SaxView(value, valueLength)}));
  }
  return S_OK;
}

// Calls visit(qualified name, value) for every attribute in document order, as
// ForEachSaxAttributeOf walks them.
template <class Visit>
HRESULT ForEachSaxAttribute(ISAXAttributes* attributes, Visit visit) {
  return ForEachSaxAttributeOf(attributes, [&](const CXDSaxAttribute& attribute) -> HRESULT {
    return visit(attribute.qName, attribute.value);
  });
}
