/*
 * Builds ticket markup, loads it into DOM documents and turns wide text or root attributes into
 * UTF-8 strings a test can compare. Ticket wraps a body in a root whose text goes to LoadTicket.
 * Trouble shows in the returned value: a null document, "<null>" or "<error>".
 */
#include "tests/filter/printticket/print_schema_fixture.h"

#include <gtest/gtest.h>

#include "xps/platform/com/bstr.h"

namespace print_schema_test {

CXDComPtr<IXMLDOMDocument2> LoadTicket(const std::string& markup) {
  xps_test::ComRef<IXMLDOMDocument2> document = xps_test::NewDocument();
  if (!document)
    return CXDComPtr<IXMLDOMDocument2>();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  EXPECT_EQ(S_OK, xps_test::LoadBytes(document, markup, &loaded)) << markup;
  // EXPECT_EQ does not leave the function, so this flag, preset to VARIANT_FALSE, keeps an
  // unloaded document from being returned.
  if (loaded != VARIANT_TRUE)
    return CXDComPtr<IXMLDOMDocument2>();
  return CXDComPtr<IXMLDOMDocument2>(document.get());
}

std::string Ticket(const std::string& body) {
  return std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri + "\" xmlns:psk=\"" + kPskUri +
         "\" xmlns:xsi=\"" + kXsiUri + "\" xmlns:xsd=\"" + kXsdUri + "\" xmlns:zodm=\"" + kZodmUri +
         "\" xmlns:zo=\"" + kZoUri + "\" version=\"1\">" + body + "</psf:PrintTicket>";
}

std::string Utf8(const WCHAR* text) {
  if (text == nullptr)
    return "<null>";
  return xps_test::Utf8Of(text, WideLength(text));
}

std::u16string Utf16(const std::string& utf8) {
  return xps_test::Utf16Of(utf8);
}

std::string RootAttributeNames(IXMLDOMDocument2* document) {
  xps_test::ComRef<IXMLDOMElement> root;
  if (document->get_documentElement(root.Put()) != S_OK)
    return "<error>";
  return xps_test::AttributeNames(root);
}

}  // namespace print_schema_test
