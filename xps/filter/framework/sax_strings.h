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
// qualified name and value, each read as a view when asked for.
class CXDSaxAttribute {
 public:
  CXDSaxAttribute(const WCHAR* uri,
                  int uriLength,
                  const WCHAR* localName,
                  int localNameLength,
                  const WCHAR* qName,
                  int qNameLength,
                  const WCHAR* value,
                  int valueLength)
      : uri_(uri),
        localName_(localName),
        qName_(qName),
        value_(value),
        uriLength_(uriLength),
        localNameLength_(localNameLength),
        qNameLength_(qNameLength),
        valueLength_(valueLength) {}

  std::u16string_view Uri() const { return SaxView(uri_, uriLength_); }
  std::u16string_view LocalName() const { return SaxView(localName_, localNameLength_); }
  std::u16string_view QName() const { return SaxView(qName_, qNameLength_); }
  std::u16string_view Value() const { return SaxView(value_, valueLength_); }

 private:
  const WCHAR* uri_;
  const WCHAR* localName_;
  const WCHAR* qName_;
  const WCHAR* value_;
  int uriLength_;
  int localNameLength_;
  int qNameLength_;
  int valueLength_;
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
    RETURN_IF_FAILED(visit(CXDSaxAttribute(uri, uriLength, localName, localLength, qName, qLength,
                                           value, valueLength)));
  }
  return S_OK;
}

// Calls visit(qualified name, value) for every attribute in document order, as
// ForEachSaxAttributeOf walks them.
template <class Visit>
HRESULT ForEachSaxAttribute(ISAXAttributes* attributes, Visit visit) {
  return ForEachSaxAttributeOf(attributes, [&](const CXDSaxAttribute& attribute) -> HRESULT {
    return visit(attribute.QName(), attribute.Value());
  });
}
