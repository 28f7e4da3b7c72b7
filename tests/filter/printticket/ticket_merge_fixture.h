// Helpers for the ticket merge tests: tickets in memory streams, merges run on XML text,
// and XPath reads of the result.
#pragma once

#include <string>

#include "tests/support/com_ref.h"
#include "tests/support/dom_documents.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/printticket/ticket_level.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace xps_test {

// A memory stream holding text, positioned at its end (the merge must seek).
ComRef<IStream> StreamOf(const std::string& text);
// Everything the stream holds, read from its start.
std::string StreamText(IStream* stream);

// The texts of every node the XPath selects, joined by "|". The prefixes psf, psk, xsi,
// xsd, zodm and zo are bound to their usual namespaces; "#error" for a failed selection.
std::string SelectTexts(IXMLDOMDocument2* document, const std::string& xpath);
std::string SelectTexts(const std::string& xml, const std::string& xpath);

// The element's attribute of that qualified name, or "-" when it has none (or there is no
// node).
std::string ElementAttribute(IXMLDOMNode* node, const std::string& name);
// The root element's attribute of that qualified name (namespace declarations included),
// or "-" when it has none.
std::string RootAttribute(IXMLDOMDocument2* document, const std::string& name);
std::string RootAttribute(const std::string& xml, const std::string& name);

struct MergeOutcome {
  HRESULT result = S_OK;
  std::string xml;    // what the result stream holds
  std::string error;  // the error text, when one was given
};
MergeOutcome RunMerge(const std::string& base, const std::string& delta, TicketLevel scope);

// A PrintTicket root with exactly the declarations given ("xmlns:p=\"uri\" ..."), around
// features; framework elements use the prefix psf unless the declarations say otherwise.
std::string TicketWith(const std::string& declarations,
                       const std::string& features,
                       const std::string& root = "psf:PrintTicket");

// UTF-8 of a zero-terminated text; "" for null.
std::string Narrow(const WCHAR* text);

}  // namespace xps_test
