// Print-ticket documents for tests: DOMDocument60 documents made from XML text, and
// their markup read back.
#pragma once

#include <string>

#include "tests/support/com_ref.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace xps_test {

// A DOMDocument60 holding the UTF-8 XML; empty when it does not load.
ComRef<IXMLDOMDocument2> LoadDocumentXml(const std::string& xml);
// The document element's markup as UTF-8; empty without one.
std::string DocumentXml(IXMLDOMDocument2* document);
// UTF-16 and UTF-8 conversions of test texts.
std::string Utf8Of(const char16_t* text, size_t length);
std::u16string Utf16Of(const std::string& text);

}  // namespace xps_test
