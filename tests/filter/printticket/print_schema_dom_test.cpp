// Construction of the Print Schema DOM helper over tickets with all kinds of prefix
// bindings, and the reads of options and values by keyword name.
#include <gtest/gtest.h>

#include <functional>

#include "tests/filter/printticket/print_schema_fixture.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/variant.h"
#include "xps/filter/printticket/print_ticket_dom.h"

namespace print_schema_test {
namespace {

// What the reads return when the feature, property or parameter they look for is not in the
// ticket.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// The leading blank lets calls be chained straight after a tag name: Declare("d", uri) gives
// xmlns:d="uri" with a blank in front.
std::string Declare(const char* prefix, const char* uri) {
  return std::string(" xmlns:") + prefix + "=\"" + uri + "\"";
}

// An empty result is a valid answer for a namespace the ticket does not bind, so a failure needs a
// text of its own. Prefixes come with their colon, as in "psf:".
std::string Prefix(CXDPrintSchemaDom& dom, int kind) {
  CXDBstr prefix;
  if (dom.GetPrefix(kind, prefix.Put()) != S_OK)
    return "<error>";
  return Utf8(prefix.Text());
}

struct ConstructionCase {
  const char* name;
  std::string markup;
  HRESULT hr;                   // S_OK, or what construction throws
  // A namespace without a prefix leaves two blanks in a row: "psf:  zodm: zo:" has nothing for
  // psk.
  const char* prefixes;         // psf psk zodm zo, blank separated, when constructed
  // Checked for failed constructions too, where it must equal the attributes of the markup: a
  // ticket that is refused gets no new declarations.
  const char* root_attributes;  // after construction
};

class PrintSchemaConstructionTest : public testing::TestWithParam<ConstructionCase> {};

TEST_P(PrintSchemaConstructionTest, FindsTheTicketsOwnPrefixes) {
  const ConstructionCase& c = GetParam();
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(c.markup);
  ASSERT_TRUE(document);
  // Stays S_OK unless the constructor throws, so one comparison covers both the good and the
  // refused tickets.
  HRESULT hr = S_OK;
  std::string prefixes;
  try {
    CXDPrintTicketDom dom(document);
    // Must be read inside the try block, since the helper lives no longer than that.
    prefixes = Prefix(dom, kNamespacePsf) + " " + Prefix(dom, kNamespacePsk) + " " +
               Prefix(dom, kNamespaceZodm) + " " + Prefix(dom, kNamespaceZo);
  } catch (const CXDException& e) {
    hr = e.GetHResult();
  }
  EXPECT_EQ(c.hr, hr);
  if (c.hr == S_OK) {
    EXPECT_EQ(c.prefixes, prefixes);
  }
  // Shows the constructor's lasting effect on the caller's document, which outlives the helper.
  EXPECT_EQ(c.root_attributes, RootAttributeNames(document));
}

// Missing zo and zodm namespaces are declared by the constructor, zo first, while a missing psk is
// just left without a prefix. Where zodm, zo and ns0000 are all taken, zo gets ns0001 and zodm
// ns0002. Construction fails when the framework is bound as the default namespace, when there is
// no framework PrintTicket element, or when an ordinary attribute holds one of the namespace URIs,
// whether it stands before or after the declaration.
INSTANTIATE_TEST_SUITE_P(
    Tickets,
    PrintSchemaConstructionTest,
    testing::Values(
        ConstructionCase{"UsualPrefixes", Ticket(""), S_OK, "psf: psk: zodm: zo:",
                         "xmlns:psf xmlns:psk xmlns:xsi xmlns:xsd xmlns:zodm xmlns:zo version"},
        ConstructionCase{"OtherPrefixes",
                         "<f:PrintTicket" + Declare("f", kPsfUri) + Declare("k", kPskUri) +
                             Declare("d", kZodmUri) + Declare("o", kZoUri) + "/>",
                         S_OK, "f: k: d: o:", "xmlns:f xmlns:k xmlns:d xmlns:o"},
        ConstructionCase{
            "PrivateNamespacesMissing",
            "<psf:PrintTicket" + Declare("psf", kPsfUri) + Declare("psk", kPskUri) + "/>", S_OK,
            "psf: psk: zodm: zo:", "xmlns:psf xmlns:psk xmlns:zo xmlns:zodm"},
        // A word the ticket gives to a namespace of its own keeps it; ours take fresh ones.
        ConstructionCase{"PrivateWordsTakenByOtherNamespaces",
                         "<psf:PrintTicket" + Declare("psf", kPsfUri) +
                             Declare("zodm", "urn:other") + Declare("zo", "urn:other:2") +
                             Declare("ns0000", "urn:other:3") + "/>",
                         S_OK, "psf:  ns0002: ns0001:",
                         "xmlns:psf xmlns:zodm xmlns:zo xmlns:ns0000 xmlns:ns0001 xmlns:ns0002"},
        ConstructionCase{"OnlyTheFramework", "<psf:PrintTicket" + Declare("psf", kPsfUri) + "/>",
                         S_OK, "psf:  zodm: zo:", "xmlns:psf xmlns:zo xmlns:zodm"},
        ConstructionCase{"SameUriTwiceFirstWins",
                         "<b:PrintTicket" + Declare("a", kPsfUri) + Declare("b", kPsfUri) + "/>",
                         S_OK, "a:  zodm: zo:", "xmlns:a xmlns:b xmlns:zo xmlns:zodm"},
        ConstructionCase{"DefaultNamespaceFramework",
                         std::string("<PrintTicket xmlns=\"") + kPsfUri + "\"/>", E_FAIL, "",
                         "xmlns"},
        ConstructionCase{"OrdinaryAttributeHoldingTheUriFirst",
                         std::string("<psf:PrintTicket note=\"") + kPsfUri + "\"" +
                             Declare("psf", kPsfUri) + "/>",
                         E_FAIL, "", "note xmlns:psf"},
        ConstructionCase{
            "OrdinaryAttributeHoldingTheUriAfter",
            "<psf:PrintTicket" + Declare("psf", kPsfUri) + " note=\"" + kZoUri + "\"/>", E_FAIL, "",
            "xmlns:psf note"},
        ConstructionCase{"NoFrameworkRoot", "<psf:Capabilities" + Declare("psf", kPsfUri) + "/>",
                         E_FAIL, "", "xmlns:psf"},
        ConstructionCase{"FrameworkRootBelowAnotherElement",
                         "<wrap><psf:PrintTicket" + Declare("psf", kPsfUri) + "/></wrap>", S_OK,
                         "psf:  zodm: zo:", ""}),
    [](const testing::TestParamInfo<ConstructionCase>& info) { return info.param.name; });

// A constructor cannot return a code, so the missing document is reported by exception. If nothing
// is thrown, hr stays S_OK and the test fails.
TEST(PrintSchemaConstruction, WithoutADocumentThrowsPending) {
  HRESULT hr = S_OK;
  try {
    CXDPrintTicketDom dom(nullptr);
  } catch (const CXDException& e) {
    hr = e.GetHResult();
  }
  EXPECT_EQ(E_PENDING, hr);
}

// Names are matched by the prefix bound to the private URI, not by the word "zodm". That word
// belongs to urn:other here, so the helper takes ns0000 and looks for "ns0000:PageZOdmNin1", which
// the ticket does not contain.
TEST(PrintSchemaConstruction, AKeywordOfAnotherNamespaceUnderOurWordIsNotOurs) {
  const std::string markup = "<psf:PrintTicket" + Declare("psf", kPsfUri) +
                             Declare("zodm", "urn:other") +
                             "><psf:Feature name=\"zodm:PageZOdmNin1\"><psf:Option "
                             "name=\"zodm:Booklet\"/></psf:Feature></psf:PrintTicket>";
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(markup);
  ASSERT_TRUE(document);
  CXDPrintTicketDom dom(document);
  CXDBstr option;
  EXPECT_EQ(kNotFound, dom.GetOptionName(u"PageZOdmNin1", option.Put()));
  // The lent ticket still says what it said: zodm keeps its namespace.
  CXDComPtr<IXMLDOMElement> root;
  ASSERT_EQ(S_OK, document->get_documentElement(root.Put()));
  // Both declarations have to be on the root: the ticket's own, unchanged, and the added one. The
  // zo namespace finds its usual word free, which is why the first numbered prefix goes to zodm.
  const struct {
    const char16_t* name;
    const char* uri;
  } declarations[] = {{u"xmlns:zodm", "urn:other"}, {u"xmlns:ns0000", kZodmUri}};
  for (const auto& d : declarations) {
    CXDVariant value;
    const CXDBstr name(d.name);
    // getAttribute answers S_FALSE for an absent attribute and then gives no string, so the test
    // must stop here before bstrVal is read.
    ASSERT_EQ(S_OK, root->getAttribute(name.Get(), value.Put())) << Utf8(d.name);
    EXPECT_EQ(d.uri, Utf8(value.Get().bstrVal));
  }
}

// MSXML resolves prefixes in XPath through the document's SelectionNamespaces property, which the
// constructor sets. Binding the framework prefix is enough, because keywords such as "d:Booklet"
// are attribute values and are compared as plain text.
TEST(PrintSchemaConstruction, SelectsWithTheTicketsFrameworkPrefix) {
  CXDComPtr<IXMLDOMDocument2> document =
      LoadTicket("<p:PrintTicket" + Declare("p", kPsfUri) + Declare("d", kZodmUri) +
                 "><p:Feature name=\"d:PageZOdmNin1\"><p:Option name=\"d:Booklet\"/>"
                 "</p:Feature></p:PrintTicket>");
  CXDPrintTicketDom dom(document);
  CXDVariant namespaces;
  const CXDBstr property(u"SelectionNamespaces");
  ASSERT_EQ(S_OK, document->getProperty(property.Get(), namespaces.Put()));
  // An exact comparison: the ticket also declares a prefix for zodm, and that one must not appear
  // here.
  EXPECT_EQ(std::string("xmlns:p='") + kPsfUri + "'", Utf8(namespaces.Get().bstrVal));
  CXDBstr option;
  ASSERT_EQ(S_OK, dom.GetOptionName(u"PageZOdmNin1", option.Put()));
  EXPECT_EQ("Booklet", Utf8(option.Text()));
}

// One ticket shared by the read tests, with a feature for each situation. The order matters in
// places: Outer has its own option before the nested Inner, a ParameterInit without a name stands
// before the one for Scale, and PageZOdmNin1 is the first feature in the document. Adding a
// ParameterInit changes the count that the selection test expects.
const std::string kReadTicket = Ticket(
    "<psf:Feature name=\"zodm:PageZOdmNin1\"><psf:Option name=\"zodm:Booklet\"/></psf:Feature>"
    "<psf:Feature name=\"zodm:PskOption\"><psf:Option name=\"psk:None\"/></psf:Feature>"
    "<psf:Feature name=\"zodm:ByScoredProperty\"><psf:Option>"
    "<psf:ScoredProperty name=\"zodm:OptionName\"><psf:Value xsi:type=\"xsd:string\">"
    "zodm:Fine</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>"
    "<psf:Feature name=\"zodm:Outer\"><psf:Option name=\"zodm:ON\"/>"
    "<psf:Feature name=\"zodm:Inner\"><psf:Option name=\"zodm:Left\"/></psf:Feature>"
    "</psf:Feature>"
    "<psf:Feature name=\"zodm:EmptyOption\"><psf:Option name=\"\"/></psf:Feature>"
    "<psf:Feature name=\"zodm:PageZOdmScaling\"><psf:Option name=\"zodm:Custom\">"
    "<psf:ScoredProperty name=\"zodm:Ref\"><psf:ParameterRef name=\"zodm:Scale\"/>"
    "</psf:ScoredProperty></psf:Option></psf:Feature>"
    "<psf:Feature name=\"zodm:Shift\"><psf:Option name=\"zodm:ON\">"
    "<psf:ScoredProperty name=\"zodm:Ref\"><psf:Value xsi:type=\"xsd:integer\"> -300mm"
    "</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>"
    "<psf:Feature name=\"zodm:Huge\"><psf:Option><psf:ScoredProperty name=\"zodm:Ref\">"
    "<psf:Value>99999999999</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>"
    "<psf:Feature name=\"zodm:EmptyValue\"><psf:Option><psf:ScoredProperty name=\"zodm:Ref\">"
    "<psf:Value/></psf:ScoredProperty></psf:Option></psf:Feature>"
    "<psf:Feature name=\"zodm:Dangling\"><psf:Option><psf:ScoredProperty name=\"zodm:Ref\">"
    "<psf:ParameterRef name=\"zodm:Missing\"/></psf:ScoredProperty></psf:Option></psf:Feature>"
    "<psf:Feature name=\"zodm:Injected\"><psf:Option><psf:ScoredProperty name=\"zodm:Ref\">"
    "<psf:ParameterRef name='zodm:X\"] | //psf:ParameterInit[@name = \"zodm:Scale'/>"
    "</psf:ScoredProperty></psf:Option></psf:Feature>"
    "<psf:Feature name=\"psk:DocumentDuplex\"><psf:Option name=\"psk:TwoSidedLongEdge\"/>"
    "</psf:Feature>"
    "<psf:Property name=\"zodm:ZOdmFeatureBookletPrint\"><psf:Value xsi:type=\"xsd:string\">"
    "Printer</psf:Value></psf:Property>"
    "<psf:Property name=\"psk:DeviceName\"><psf:Value>Lab</psf:Value></psf:Property>"
    "<psf:ParameterInit><psf:Value>1</psf:Value></psf:ParameterInit>"
    "<psf:ParameterInit name=\"zodm:Scale\"><psf:Value xsi:type=\"xsd:integer\">150"
    "</psf:Value></psf:ParameterInit>");

struct ReadCase {
  const char* name;
  // Wraps the call, so methods with different parameters can share one test body.
  std::function<HRESULT(CXDPrintSchemaDom&, BSTR*)> read;
  HRESULT hr;
  const char* value;  // "<null>" for no string
};

class PrintSchemaReadTest : public testing::TestWithParam<ReadCase> {};

// Every case loads the ticket afresh, so no read can depend on what an earlier one did to the
// document.
TEST_P(PrintSchemaReadTest, ReadsByKeywordName) {
  const ReadCase& c = GetParam();
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(kReadTicket);
  CXDPrintTicketDom dom(document);
  CXDBstr value;
  EXPECT_EQ(c.hr, c.read(dom, value.Put()));
  // Uses Get() to pass on the raw BSTR, because a null string has to stay distinguishable from an
  // empty one.
  EXPECT_EQ(c.value, Utf8(value.Get()));
}

// GetOptionName removes the private prefix and no other: "zodm:Booklet" becomes "Booklet", while
// "psk:None" stays whole. An option without a name attribute can give its name through the
// OptionName scored property, as "zodm:Fine" does. An option whose name is empty is an invalid
// argument, not a missing one.
INSTANTIATE_TEST_SUITE_P(
    Reads,
    PrintSchemaReadTest,
    testing::Values(
        ReadCase{"OptionWithoutItsPrefix",
                 [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetOptionName(u"PageZOdmNin1", v); },
                 S_OK, "Booklet"},
        ReadCase{"OptionOfAnotherPrefixIsKept",
                 [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetOptionName(u"PskOption", v); },
                 S_OK, "psk:None"},
        ReadCase{
            "OptionNameScoredProperty",
            [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetOptionName(u"ByScoredProperty", v); },
            S_OK, "Fine"},
        ReadCase{"OwnOptionBeforeASubFeaturesOption",
                 [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetOptionName(u"Outer", v); }, S_OK,
                 "ON"},
        ReadCase{"AbsentFeature",
                 [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetOptionName(u"Absent", v); },
                 kNotFound, "<null>"},
        ReadCase{"EmptyOption",
                 [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetOptionName(u"EmptyOption", v); },
                 E_INVALIDARG, "<null>"},
        ReadCase{"SubFeatureOption",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // Finds the option of the feature nested in Outer. Outer's own option is "ON",
                   // so "Left" proves that the right level was read.
                   return d.GetSubFeatureOptionName(u"Outer", u"Inner", v);
                 },
                 S_OK, "Left"},
        ReadCase{"AbsentSubFeature",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // A missing sub-feature must not fall back to the option of the feature around
                   // it.
                   return d.GetSubFeatureOptionName(u"Outer", u"Absent", v);
                 },
                 kNotFound, "<null>"},
        ReadCase{"PskOptionOfKind",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // The prefix that is removed follows the kind asked for, so "psk:" goes here
                   // although GetOptionName keeps it.
                   return d.GetOptionNameOfKind(kNamespacePsk, u"DocumentDuplex", v);
                 },
                 S_OK, "TwoSidedLongEdge"},
        ReadCase{"KindOutOfRange",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // The feature exists, but the kind is out of range, and that is reported as an
                   // invalid argument, not as "not found".
                   return d.GetOptionNameOfKind(5, u"DocumentDuplex", v);
                 },
                 E_INVALIDARG, "<null>"},
        ReadCase{"ValueThroughParameterRef",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // The property holds a reference instead of a value. The read follows its name,
                   // zodm:Scale, to the ParameterInit of the same name and returns the 150 found
                   // there.
                   return d.GetScoredPropertyValue(u"PageZOdmScaling", u"Ref", v);
                 },
                 S_OK, "150"},
        ReadCase{"ParameterRefWithoutParameterInit",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // A reference that leads to no ParameterInit counts as an absent value.
                   return d.GetScoredPropertyValue(u"Dangling", u"Ref", v);
                 },
                 kNotFound, "<null>"},
        ReadCase{"ParameterRefNameIsOnlyCompared",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // The referenced name contains a quote and a piece of XPath. Pasted into a
                   // query it would select the Scale parameter and return 150. Compared as plain
                   // text it matches no ParameterInit.
                   return d.GetScoredPropertyValue(u"Injected", u"Ref", v);
                 },
                 kNotFound, "<null>"},
        ReadCase{"EmptyValue",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // The Value element is there but empty, so the read succeeds with a null
                   // string. Callers must therefore not take S_OK as a promise of text.
                   return d.GetScoredPropertyValue(u"EmptyValue", u"Ref", v);
                 },
                 S_OK, "<null>"},
        ReadCase{"AbsentScoredProperty",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // The feature and its option exist and the scored property alone is missing,
                   // which gives the same code as an absent feature.
                   return d.GetScoredPropertyValue(u"PageZOdmNin1", u"Ref", v);
                 },
                 kNotFound, "<null>"},
        ReadCase{
            "EmptyKeyword",
            [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetScoredPropertyValue(u"", u"Ref", v); },
            E_INVALIDARG, "<null>"},
        ReadCase{"KeywordLeavingItsLiteral",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // Here the caller's own keyword holds the quote. It is refused as an argument
                   // before it can end the string literal and select the Booklet option of another
                   // feature.
                   return d.GetOptionName(u"X\"] | //psf:Option[@name = \"zodm:Booklet", v);
                 },
                 E_INVALIDARG, "<null>"},
        ReadCase{"DeviceProperty",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // Reads a Property element directly, with no feature or option in between; the
                   // private prefix is implied.
                   return d.GetPropertyValue(u"ZOdmFeatureBookletPrint", v);
                 },
                 S_OK, "Printer"},
        ReadCase{"PropertyOfKind",
                 [](CXDPrintSchemaDom& d, BSTR* v) {
                   // The same read with the kind given, since DeviceName is a psk keyword.
                   return d.GetPropertyValueOfKind(kNamespacePsk, u"DeviceName", v);
                 },
                 S_OK, "Lab"},
        ReadCase{
            "AbsentProperty",
            [](CXDPrintSchemaDom& d, BSTR* v) { return d.GetPropertyValue(u"ZOdmOverlay", v); },
            kNotFound, "<null>"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct IntCase {
  const WCHAR* feature;
  HRESULT hr;
  // The number after the call. For a failing read this is the 7 the test put in.
  int value;
};

// The text is read as a leading number: in " -300mm" the blank and the unit are ignored, an empty
// value gives 0, and 99999999999 is held at INT32_MAX. PageZOdmScaling gets its 150 through a
// parameter reference.
TEST(PrintSchemaRead, ScoredPropertyNumbers) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(kReadTicket);
  CXDPrintTicketDom dom(document);
  const IntCase cases[] = {
      {u"PageZOdmScaling", S_OK, 150}, {u"Shift", S_OK, -300},    {u"EmptyValue", S_OK, 0},
      {u"Huge", S_OK, INT32_MAX},      {u"Absent", kNotFound, 7},
  };
  for (const IntCase& c : cases) {
    // Set again for each case, so a number left by the case before cannot pass for a result.
    int value = 7;
    EXPECT_EQ(c.hr, dom.GetScoredPropertyInt(c.feature, u"Ref", &value)) << Utf8(c.feature);
    EXPECT_EQ(c.value, value) << Utf8(c.feature);
  }
  EXPECT_EQ(E_POINTER, dom.GetScoredPropertyInt(u"Shift", u"Ref", nullptr));
}

TEST(PrintSchemaRead, AStringTheCallerHeldIsFreedNotLeaked) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(kReadTicket);
  CXDPrintTicketDom dom(document);
  // Readers pass their default text in; the sanitizer build reports it if it leaks.
  BSTR value = SysAllocString(u"_Undefined_");
  // The output parameter is also an input: the string it holds is freed and the pointer is null
  // after a failed read. Callers must pass a null pointer or a valid BSTR, not an uninitialized
  // one, and must not count on their default text surviving a failure.
  EXPECT_EQ(kNotFound, dom.GetScoredPropertyValue(u"Absent", u"Ref", &value));
  EXPECT_EQ(nullptr, value);
  value = SysAllocString(u"_Undefined_");
  // On success the old string is replaced, and the caller owns the new one and has to free it.
  EXPECT_EQ(S_OK, dom.GetSubFeatureOptionName(u"Outer", u"Inner", &value));
  EXPECT_EQ("Left", Utf8(value));
  SysFreeString(value);
  value = SysAllocString(u"_Undefined_");
  EXPECT_EQ(S_OK, dom.GetOptionName(u"PageZOdmNin1", &value));
  EXPECT_EQ("Booklet", Utf8(value));
  SysFreeString(value);
}

// The missing output is reported before any search result: ZOdmOverlay is not in the ticket, yet
// the answer is E_POINTER and not "not found".
TEST(PrintSchemaRead, NullOutputsArePointerErrors) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(kReadTicket);
  CXDPrintTicketDom dom(document);
  EXPECT_EQ(E_POINTER, dom.GetOptionName(u"PageZOdmNin1", nullptr));
  EXPECT_EQ(E_POINTER, dom.GetSubFeatureOptionName(u"Outer", u"Inner", nullptr));
  EXPECT_EQ(E_POINTER, dom.GetScoredPropertyValue(u"Shift", u"Ref", nullptr));
  EXPECT_EQ(E_POINTER, dom.GetPropertyValue(u"ZOdmOverlay", nullptr));
  EXPECT_EQ(E_POINTER, dom.GetNodeValue(u"//psf:Property", nullptr));
  EXPECT_EQ(E_POINTER, dom.SelectSingleNode(u"//psf:Property", nullptr));
  EXPECT_EQ(E_POINTER, dom.SelectNodes(u"Feature", nullptr));
  EXPECT_EQ(E_POINTER, dom.GetNamespaceKind(u"psk:X", nullptr));
  EXPECT_EQ(E_POINTER, dom.GetPrefix(0, nullptr));
}

TEST(PrintSchemaSelection, NodesAndAttributes) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(kReadTicket);
  CXDPrintTicketDom dom(document);
  CXDComPtr<IXMLDOMNode> node;
  // No match is S_FALSE with a null node. That is a success code, so callers that test with
  // SUCCEEDED alone would go on with a null node.
  EXPECT_EQ(S_FALSE, dom.SelectSingleNode(u"//psf:Feature[@name = \"none\"]", node.Put()));
  EXPECT_FALSE(node);
  EXPECT_EQ(E_INVALIDARG, dom.SelectSingleNode(u"", node.Put()));
  // Only failure as such is checked, not a particular code, for an expression that does not parse.
  EXPECT_TRUE(FAILED(dom.SelectSingleNode(u"//psf:Feature[", node.Put())));
  ASSERT_EQ(S_OK, dom.SelectSingleNode(u"//psf:Feature", node.Put()));
  CXDBstr text;
  EXPECT_EQ(S_OK, dom.GetAttributeText(node, u"name", text.Put()));
  EXPECT_EQ("zodm:PageZOdmNin1", Utf8(text.Text()));
  // A missing attribute is S_FALSE, as with a missing node, while an empty attribute name is a
  // mistake of the caller.
  EXPECT_EQ(S_FALSE, dom.GetAttributeText(node, u"type", text.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.GetAttributeText(node, u"", text.Put()));
  EXPECT_EQ(E_POINTER, dom.GetAttributeText(nullptr, u"name", text.Put()));

  CXDComPtr<IXMLDOMNodeList> inits;
  // SelectNodes takes a bare element name, unlike SelectSingleNode, which takes a whole XPath
  // expression with prefixes.
  ASSERT_EQ(S_OK, dom.SelectNodes(u"ParameterInit", inits.Put()));
  LONG count = 0;
  inits->get_length(&count);
  // Counts the ParameterInit without a name as well as the one for Scale.
  EXPECT_EQ(2, count);
  // An empty name gives E_FAIL here, where SelectSingleNode answers an empty query with
  // E_INVALIDARG.
  EXPECT_EQ(E_FAIL, dom.SelectNodes(u"", inits.Put()));
  // Anything beyond a plain name is refused, so a caller cannot widen the selection with a union.
  EXPECT_EQ(E_INVALIDARG, dom.SelectNodes(u"Feature | //*", inits.Put()));
}

struct KindCase {
  const WCHAR* name;
  int full_ticket;  // kind in a ticket declaring every namespace
  int without_psk;  // kind in a ticket without the keywords namespace
};

TEST(PrintSchemaNames, NamespaceKindOfAName) {
  CXDComPtr<IXMLDOMDocument2> full = LoadTicket(Ticket(""));
  CXDComPtr<IXMLDOMDocument2> bare =
      LoadTicket("<psf:PrintTicket" + Declare("psf", kPsfUri) + "/>");
  CXDPrintTicketDom full_dom(full);
  CXDPrintTicketDom bare_dom(bare);
  // The kind depends on the prefix alone. An unknown prefix such as "foo:" and a name without a
  // prefix both fall back to kind 1, so "psk:PageMediaSize" gets the same answer even where psk is
  // not bound.
  const KindCase cases[] = {
      {u"psk:PageMediaSize", 1, 1}, {u"zodm:X", 2, 2},        {u"zo:X", 3, 3}, {u"foo:X", 1, 1},
      {u"psf:Feature", 0, 0},       {u"PageMediaSize", 1, 1},
  };
  for (const KindCase& c : cases) {
    int kind = -1;
    EXPECT_EQ(S_OK, full_dom.GetNamespaceKind(c.name, &kind));
    EXPECT_EQ(c.full_ticket, kind) << Utf8(c.name);
    // An empty prefix matches no name: zodm and zo names keep their kind.
    EXPECT_EQ(S_OK, bare_dom.GetNamespaceKind(c.name, &kind));
    EXPECT_EQ(c.without_psk, kind) << Utf8(c.name);
  }
  int kind = 0;
  // An empty name has no kind and does not get the fallback.
  EXPECT_EQ(E_INVALIDARG, full_dom.GetNamespaceKind(u"", &kind));
}

TEST(PrintSchemaNames, PrefixOfAKind) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(Ticket(""));
  CXDPrintTicketDom dom(document);
  CXDBstr prefix;
  EXPECT_EQ(S_OK, dom.GetPrefix(kNamespaceZodm, prefix.Put()));
  EXPECT_EQ("zodm:", Utf8(prefix.Text()));
  // Kind 4 is within the accepted range but has no prefix to return, so the code differs from that
  // for 5 and -1, which are out of range.
  EXPECT_EQ(E_FAIL, dom.GetPrefix(4, prefix.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.GetPrefix(5, prefix.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.GetPrefix(-1, prefix.Put()));
}

struct StripCase {
  const WCHAR* text;
  // Expected from both strip methods, since they accept and refuse the same texts.
  HRESULT zodm_hr;
  const char* without_zodm;
  const char* without_prefix;
};

// The two methods differ on "psk:zodm:A". StripZodmPrefix takes out "zodm:" even behind another
// prefix and leaves "psk:A"; StripPrefix cuts through the first colon, whatever the prefix, and
// leaves "zodm:A". A text without a colon comes back unchanged with S_OK.
TEST(PrintSchemaNames, PrefixRemoval) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(Ticket(""));
  CXDPrintTicketDom dom(document);
  const StripCase cases[] = {
      {u"zodm:Booklet", S_OK, "Booklet", "Booklet"},
      {u"psk:zodm:A", S_OK, "psk:A", "zodm:A"},
      {u"None", S_OK, "None", "None"},
      {u"", E_INVALIDARG, "", ""},
  };
  for (const StripCase& c : cases) {
    BSTR text = SysAllocString(c.text);
    EXPECT_EQ(c.zodm_hr, dom.StripZodmPrefix(&text));
    EXPECT_EQ(c.without_zodm, Utf8(text));
    SysFreeString(text);
    // Needs a new copy, because the first call has already changed the string in place of its
    // caller.
    text = SysAllocString(c.text);
    EXPECT_EQ(c.zodm_hr, dom.StripPrefix(&text));
    EXPECT_EQ(c.without_prefix, Utf8(text));
    SysFreeString(text);
  }
  EXPECT_EQ(E_POINTER, dom.StripPrefix(nullptr));
}

}  // namespace
}  // namespace print_schema_test
