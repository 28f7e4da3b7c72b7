// Helpers for the tests of the Print Schema DOM helper: tickets loaded into
// DOMDocument60 documents, and UTF-8 views of what they hold.
#pragma once

#include <string>

#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace print_schema_test {

inline constexpr char kPsf[] =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr char kPsk[] =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
inline constexpr char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char kXsd[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char kZodm[] = "urn:xps-print-filters:printschema:device-settings";
inline constexpr char kZo[] = "urn:xps-print-filters:printschema:product";

// A document loaded from markup bytes; null (and a test failure) when it does not load.
CXDComPtr<IXMLDOMDocument2> LoadTicket(const std::string& markup);
// A root "psf:PrintTicket" declaring the six usual prefixes, around body.
std::string Ticket(const std::string& body);

std::string Utf8(const WCHAR* text);
std::u16string Utf16(const std::string& utf8);
std::string XmlOf(IXMLDOMNode* node);
// The root element's attribute names in order, separated by blanks.
std::string RootAttributeNames(IXMLDOMDocument2* document);

}  // namespace print_schema_test
