// DOM documents for tests: DOMDocument60 documents made from XML text or loaded from
// bytes in a stream, their markup read back, and the UTF-8 / UTF-16 conversions of test
// texts.
#pragma once

#include <string>

#include "tests/support/com_ref.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace xps_test {

// A DOMDocument60 holding the UTF-8 XML; empty when it does not load.
ComRef<IXMLDOMDocument2> LoadDocumentXml(const std::string& xml);
// A new DOMDocument60; the test fails when none can be made.
ComRef<IXMLDOMDocument2> NewDocument();
// Loads markup bytes through an IStream holding them, as the filters load tickets.
HRESULT LoadBytes(IXMLDOMDocument2* document, const std::string& bytes, VARIANT_BOOL* loaded);
// The document element's markup as UTF-8; empty without one.
std::string DocumentXml(IXMLDOMDocument2* document);
// The node's markup as UTF-8; "<error>" when the call fails.
std::string XmlOf(IXMLDOMNode* node);
// The attributes' qualified names in order, separated by blanks; "<error>" when the
// element has no attribute list.
std::string AttributeNames(IXMLDOMNode* element);
// UTF-16 and UTF-8 conversions of test texts.
std::string Utf8Of(const char16_t* text, size_t length);
std::u16string Utf16Of(const std::string& text);
// The bytes of text as a document in UTF-16 holds them, in either byte order, with or
// without a byte-order mark.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian, bool byteOrderMark);

}  // namespace xps_test
