// Helpers for the tests of the Print Schema DOM helper: tickets loaded into
// DOMDocument60 documents, and UTF-8 views of what they hold.
#pragma once

#include <string>

#include "tests/support/dom_documents.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace print_schema_test {

using xps_test::kPsfUri;
using xps_test::kPskUri;
using xps_test::kXsdUri;
using xps_test::kXsiUri;
using xps_test::kZodmUri;
using xps_test::kZoUri;
using xps_test::XmlOf;

// A document loaded from markup bytes; null (and a test failure) when it does not load.
CXDComPtr<IXMLDOMDocument2> LoadTicket(const std::string& markup);
// A root "psf:PrintTicket" declaring the six usual prefixes, around body.
std::string Ticket(const std::string& body);

// UTF-8 of a zero-terminated text; "<null>" for null.
std::string Utf8(const WCHAR* text);
std::u16string Utf16(const std::string& utf8);
// The root element's attribute names in order, separated by blanks.
std::string RootAttributeNames(IXMLDOMDocument2* document);

}  // namespace print_schema_test
