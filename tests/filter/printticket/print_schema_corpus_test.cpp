// The print tickets inside the real XPS documents of the corpus load, wrap and read, and
// take a feature written the way the ticket writers write one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/filter/printticket/print_schema_fixture.h"
#include "tests/support/corpus_tickets.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/printticket/print_ticket_dom.h"
#include "xps/filter/printticket/xpath_query.h"

namespace print_schema_test {
namespace {

using PackagePart = xps_test::CorpusTicket;

// The folder comes from a macro that the build has to define.
std::vector<PackagePart> CorpusTickets() {
  return xps_test::CorpusTickets(XPS_CORPUS_DIR);
}

// Every feature's option and every parameter's value reads back through the helper.
void ReadEverything(CXDPrintTicketDom& dom) {
  CXDComPtr<IXMLDOMNodeList> features;
  ASSERT_EQ(S_OK, dom.SelectNodes(u"Feature", features.Put()));
  CXDComPtr<IXMLDOMNode> feature;
  // nextNode answers S_FALSE with a null node at the end of the list, which ends the loop.
  while (features->nextNode(feature.Put()) == S_OK) {
    CXDBstr name;
    // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on
    // with its next step.
    ASSERT_EQ(S_OK, dom.GetAttributeText(feature, u"name", name.Put()));
    int kind = -1;
    // Corpus features may belong to different namespaces. The kind is taken from the full name
    // before the prefix is cut off, because the option lookup wants kind and local name
    // separately.
    ASSERT_EQ(S_OK, dom.GetNamespaceKind(name.Text(), &kind));
    // StripPrefix rewrites the string it is given, so it works on a copy. The full name is still
    // needed for the failure message, and the copy is freed by hand below.
    BSTR local = SysAllocString(name.Text());
    ASSERT_EQ(S_OK, dom.StripPrefix(&local));
    CXDBstr option;
    EXPECT_EQ(S_OK, dom.GetOptionNameOfKind(kind, local, option.Put())) << Utf8(name.Text());
    EXPECT_NE(0u, option.Length());
    SysFreeString(local);
  }
  CXDComPtr<IXMLDOMNodeList> parameters;
  ASSERT_EQ(S_OK, dom.SelectNodes(u"ParameterInit", parameters.Put()));
  CXDComPtr<IXMLDOMNode> parameter;
  while (parameters->nextNode(parameter.Put()) == S_OK) {
    CXDBstr text;
    // The text of the whole element serves as the expected value, obtained without the helper's
    // own lookup.
    ASSERT_EQ(S_OK, parameter->get_text(text.Put()));
    CXDBstr name;
    ASSERT_EQ(S_OK, dom.GetAttributeText(parameter, u"name", name.Put()));
    CXDBstr frameworkPrefix;
    // The query has to use whatever prefix this ticket binds to the framework namespace, not a
    // fixed "psf:".
    ASSERT_EQ(S_OK, dom.GetPrefix(kNamespacePsf, frameworkPrefix.Put()));
    CXDXPathQuery query(frameworkPrefix.Text());
    // The first argument is empty because the name attribute already carries its prefix.
    ASSERT_EQ(S_OK, query.AppendParameterInit(u"", name.Text()));
    CXDBstr value;
    EXPECT_EQ(S_OK, dom.GetNodeValue(query.Text(), value.Put())) << Utf8(name.Text());
    EXPECT_EQ(Utf8(text.Text()), Utf8(value.Text()));
  }
}

TEST(PrintSchemaCorpus, RealTicketsLoadAndRead) {
  const std::vector<PackagePart> tickets = CorpusTickets();
  // Without this check an empty corpus would pass, as the loop would not run at all.
  ASSERT_FALSE(tickets.empty()) << "the corpus holds print tickets";
  for (const PackagePart& ticket : tickets) {
    SCOPED_TRACE(ticket.package + " " + ticket.name);
    CXDComPtr<IXMLDOMDocument2> document = LoadTicket(ticket.bytes);
    ASSERT_TRUE(document);
    CXDPrintTicketDom dom(document);
    // Read once before the change and once after the round trip, so a write that disturbs other
    // features or parameters shows up.
    ReadEverything(dom);

    // A writer's sequence: replace a zodm feature, then the ticket reads back with it.
    EXPECT_EQ(S_FALSE, dom.RemoveZodmFeature(u"PageZOdmNin1"));
    // The S_FALSE above means that there was nothing to remove. It is a success code, so a writer
    // can remove first without asking whether the feature exists.
    CXDComPtr<IXMLDOMElement> feature;
    CXDComPtr<IXMLDOMElement> option;
    ASSERT_EQ(S_OK,
              dom.CreateZodmFeatureWithOption(u"PageZOdmNin1", u"ON", feature.Put(), option.Put()));
    CXDComPtr<IXMLDOMElement> property;
    ASSERT_EQ(S_OK, dom.CreateZodmScoredPropertyInt(u"Ref", 2, property.Put()));
    // The property must hang under the option, and the feature under the root, or the lookup by
    // feature and property name below finds nothing.
    ASSERT_EQ(S_OK, option->appendChild(property, nullptr));
    ASSERT_EQ(S_OK, dom.AppendToRoot(u"PrintTicket", feature));

    // Serializes and parses again, so the checks cover the markup as written and not just the
    // nodes in memory.
    CXDComPtr<IXMLDOMDocument2> written = LoadTicket(XmlOf(document));
    ASSERT_TRUE(written);
    CXDPrintTicketDom reread(written);
    CXDBstr value;
    EXPECT_EQ(S_OK, reread.GetOptionName(u"PageZOdmNin1", value.Put()));
    EXPECT_EQ("ON", Utf8(value.Text()));
    int number = 0;
    EXPECT_EQ(S_OK, reread.GetScoredPropertyInt(u"PageZOdmNin1", u"Ref", &number));
    EXPECT_EQ(2, number);
    ReadEverything(reread);
  }
}

// Looks for one ticket by its part name and stops at the first match. Leaving the loop without a
// match is a failure, so the test cannot pass by checking nothing.
TEST(PrintSchemaCorpus, DocumentTicketOfTheCorpus) {
  for (const PackagePart& ticket : CorpusTickets()) {
    if (ticket.name != "Resources/Document1_PT.xml")
      continue;
    CXDComPtr<IXMLDOMDocument2> document = LoadTicket(ticket.bytes);
    CXDPrintTicketDom dom(document);
    CXDBstr option;
    EXPECT_EQ(S_OK, dom.GetOptionNameOfKind(kNamespacePsk, u"DocumentDuplex", option.Put()));
    EXPECT_EQ("TwoSidedLongEdge", Utf8(option.Text()));
    // The ticket binds XML Schema as "xs": created values use it.
    CXDComPtr<IXMLDOMElement> property;
    // The expected markup has "xs:integer" where the fixture tickets say "xsd:integer": the type
    // prefix must come from the ticket's own declaration.
    ASSERT_EQ(S_OK, dom.CreatePskScoredPropertyInt(u"Width", 1, property.Put()));
    ASSERT_EQ(S_OK, dom.AppendToRoot(u"PrintTicket", property));
    // In the ticket, whose root declares every prefix it uses.
    EXPECT_NE(std::string::npos,
              XmlOf(document).find("<psf:ScoredProperty name=\"psk:Width\"><psf:Value "
                                   "xsi:type=\"xs:integer\">1</psf:Value></psf:ScoredProperty>"))
        << XmlOf(document);
    return;
  }
  FAIL() << "the corpus document ticket was not found";
}

}  // namespace
}  // namespace print_schema_test
