// Creating, attaching and removing Print Schema elements: the markup they make in the
// ticket's own prefixes, with no redundant declarations, reading back the same.
#include <gtest/gtest.h>

#include <functional>

#include "tests/filter/printticket/print_schema_fixture.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/printticket/print_ticket_dom.h"

namespace print_schema_test {
namespace {

// Two tickets: the usual prefixes, and every namespace under another prefix.
struct Prefixes {
  // Ends the name of each parameterized test, so it must differ between the two sets and hold only
  // characters valid in a test name.
  const char* name;
  const char* psf;
  const char* psk;
  const char* xsi;
  const char* xsd;
  const char* zodm;
  const char* zo;
};
constexpr Prefixes kUsual = {"Usual", "psf", "psk", "xsi", "xsd", "zodm", "zo"};
// No prefix here equals any in kUsual, so code that writes a fixed "psf:" or "zodm:" instead of
// looking up the ticket's own prefix yields markup that fails the comparison.
constexpr Prefixes kOther = {"Other", "f", "k", "i", "s", "d", "o"};

// Serves both as the input, with an empty body, and as the expected result, with the new node as
// body. The order of the declarations is therefore the same on both sides of the string
// comparison.
std::string TicketWith(const Prefixes& p, const std::string& body) {
  auto declare = [](const char* prefix, const char* uri) {
    return std::string(" xmlns:") + prefix + "=\"" + uri + "\"";
  };
  return std::string("<") + p.psf + ":PrintTicket" + declare(p.psf, kPsfUri) +
         declare(p.psk, kPskUri) + declare(p.xsi, kXsiUri) + declare(p.xsd, kXsdUri) +
         declare(p.zodm, kZodmUri) + declare(p.zo, kZoUri) + ">" + body + "</" + p.psf +
         ":PrintTicket>";
}

// Replaces {psf}, {psk}, {xsi}, {xsd}, {zodm} and {zo} by the ticket's prefixes.
std::string InPrefixes(std::string text, const Prefixes& p) {
  // The closing brace is part of each key, so "{zo}" cannot match inside "{zodm}" and the order of
  // the pairs does not matter.
  const std::pair<const char*, const char*> names[] = {{"{psf}", p.psf},   {"{psk}", p.psk},
                                                       {"{xsi}", p.xsi},   {"{xsd}", p.xsd},
                                                       {"{zodm}", p.zodm}, {"{zo}", p.zo}};
  for (const auto& name : names) {
    // The search resumes at the start of the text just inserted. That ends only because no prefix
    // contains a placeholder. With kOther, "{psf}:Option name=\"{zo}:Dark\"" becomes "f:Option
    // name=\"o:Dark\"".
    for (size_t at = text.find(name.first); at != std::string::npos;
         at = text.find(name.first, at)) {
      text.replace(at, std::strlen(name.first), name.second);
    }
  }
  return text;
}

// One row of the creation table: a call on the helper and the markup it must produce. Keeping the
// call in a function object lets a single test body cover creators with different arguments.
struct CreateCase {
  const char* name;
  // Creates the node to append; the second element, when any, is checked too.
  std::function<HRESULT(CXDPrintSchemaDom&, CXDComPtr<IXMLDOMElement>*, CXDComPtr<IXMLDOMElement>*)>
      create;
  const char* xml;  // of the appended node, in {prefix} placeholders
};

// Each instance pairs one creation case with one prefix set, so every creator is run against both
// tickets.
class PrintSchemaCreateTest : public testing::TestWithParam<std::tuple<CreateCase, Prefixes>> {};

TEST_P(PrintSchemaCreateTest, MakesMarkupInTheTicketsOwnPrefixes) {
  const CreateCase& c = std::get<0>(GetParam());
  const Prefixes& p = std::get<1>(GetParam());
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(TicketWith(p, ""));
  CXDPrintTicketDom dom(document);
  CXDComPtr<IXMLDOMElement> node;
  CXDComPtr<IXMLDOMElement> inner;
  ASSERT_EQ(S_OK, c.create(dom, &node, &inner));
  ASSERT_TRUE(node);
  // The root is named here without a prefix, and the call must succeed for "psf:PrintTicket" and
  // "f:PrintTicket" alike.
  ASSERT_EQ(S_OK, dom.AppendToRoot(u"PrintTicket", node));
  // Scope declares every namespace: in the ticket the node carries no declaration of its
  // own (written alone, it declares what its names need).
  EXPECT_EQ(TicketWith(p, InPrefixes(c.xml, p)), XmlOf(document));

  // Read back, the names stand in the right namespaces.
  CXDComPtr<IXMLDOMDocument2> again = LoadTicket(XmlOf(document));
  // LoadTicket returns null when the serialized ticket does not parse, and the query below
  // dereferences the document, so the test has to stop here.
  ASSERT_TRUE(again);
  CXDPrintTicketDom reread(again);
  CXDComPtr<IXMLDOMNodeList> elements;
  // The query compares namespace URIs through a function and uses no prefix, so the same text
  // works for both prefix sets.
  const CXDBstr all(
      u"//*[namespace-uri() != '"
      u"http://schemas.microsoft.com/windows/2003/08/"
      u"printing/printschemaframework']");
  ASSERT_EQ(S_OK, again->selectNodes(all.Get(), elements.Put()));
  // Starts at -1 so that a get_length call that fails without writing a count cannot pass for the
  // expected zero.
  LONG foreign = -1;
  elements->get_length(&foreign);
  EXPECT_EQ(0, foreign) << "every element is in the framework namespace";
}

// Names must be unique and valid in test names, since they are joined with the prefix set's name.
// The markup is compared as a whole string, so attribute order, self-closing tags and the absence
// of whitespace all count.
const CreateCase kCreateCases[] = {
    {"ZodmFeatureWithOption",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>* o) {
       return d.CreateZodmFeatureWithOption(u"PageZOdmNin1", u"Booklet", f->Put(), o->Put());
     },
     "<{psf}:Feature name=\"{zodm}:PageZOdmNin1\"><{psf}:Option name=\"{zodm}:Booklet\"/>"
     "</{psf}:Feature>"},
    {"ZodmFeature",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>* o) {
       // Without an option name the creator still makes the Option child, but with no name
       // attribute at all rather than an empty one.
       return d.CreateZodmFeature(u"PageZOdmScaling", f->Put(), o->Put());
     },
     "<{psf}:Feature name=\"{zodm}:PageZOdmScaling\"><{psf}:Option/></{psf}:Feature>"},
    {"ZoFeatureWithOption",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>* o) {
       return d.CreateZoFeatureWithOption(u"Tone", u"Dark", f->Put(), o->Put());
     },
     "<{psf}:Feature name=\"{zo}:Tone\"><{psf}:Option name=\"{zo}:Dark\"/></{psf}:Feature>"},
    {"ZoFeature",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>* o) {
       return d.CreateZoFeature(u"Tone", f->Put(), o->Put());
     },
     "<{psf}:Feature name=\"{zo}:Tone\"><{psf}:Option/></{psf}:Feature>"},
    {"PskFeature",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>* o) {
       return d.CreatePskFeature(u"PageMediaSize", f->Put(), o->Put());
     },
     "<{psf}:Feature name=\"{psk}:PageMediaSize\"><{psf}:Option/></{psf}:Feature>"},
    {"PskFeatureWithZoOption",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>* o) {
       // The namespace argument governs the option only: the feature keeps the psk prefix while
       // its option gets the zo one.
       return d.CreatePskFeatureWithOption(u"PageMediaSize", u"Postcard", kNamespaceZo, f->Put(),
                                           o->Put());
     },
     "<{psf}:Feature name=\"{psk}:PageMediaSize\"><{psf}:Option name=\"{zo}:Postcard\"/>"
     "</{psf}:Feature>"},
    {"FeatureWithScoredPropertyInOption",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>* o) {
       // A failure returns its HRESULT from the lambda, and the ASSERT_EQ around the create call
       // then reports it.
       RETURN_IF_FAILED(
           d.CreateZodmFeatureWithOption(u"PageZOdmScaling", u"Custom", f->Put(), o->Put()));
       CXDComPtr<IXMLDOMElement> property;
       RETURN_IF_FAILED(d.CreateZodmScoredPropertyInt(u"Ref", 150, property.Put()));
       // The option is already a child of the feature when the creator returns, so a property
       // appended to the option shows up in the markup of the feature.
       return (*o)->appendChild(property, nullptr);
     },
     "<{psf}:Feature name=\"{zodm}:PageZOdmScaling\"><{psf}:Option name=\"{zodm}:Custom\">"
     "<{psf}:ScoredProperty name=\"{zodm}:Ref\"><{psf}:Value {xsi}:type=\"{xsd}:integer\">150"
     "</{psf}:Value></{psf}:ScoredProperty></{psf}:Option></{psf}:Feature>"},
    {"ZodmScoredPropertyInt",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>*) {
       // A negative number checks that the sign reaches the text. The second output is unnamed
       // because a property has no inner element to hand back, which leaves the test's inner
       // pointer null.
       return d.CreateZodmScoredPropertyInt(u"Ref", -5, f->Put());
     },
     "<{psf}:ScoredProperty name=\"{zodm}:Ref\"><{psf}:Value {xsi}:type=\"{xsd}:integer\">-5"
     "</{psf}:Value></{psf}:ScoredProperty>"},
    {"PskScoredPropertyValueIsLiteral",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>*) {
       // The value is taken as text, not as markup. The entity-like "&amp;" is escaped once more
       // to "&amp;amp;" and "<B>" becomes "&lt;B&gt;". A creator that parsed the value would turn
       // the first into a bare ampersand and the second into an element.
       return d.CreatePskScoredPropertyValue(u"Text", u"string", u"A&amp;<B>", f->Put());
     },
     "<{psf}:ScoredProperty name=\"{psk}:Text\"><{psf}:Value {xsi}:type=\"{xsd}:string\">"
     "A&amp;amp;&lt;B&gt;</{psf}:Value></{psf}:ScoredProperty>"},
    {"ZodmScoredProperty",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>*) {
       // The variant without a value leaves out the Value child entirely, so the element is
       // written self-closed.
       return d.CreateZodmScoredProperty(u"Ref", f->Put());
     },
     "<{psf}:ScoredProperty name=\"{zodm}:Ref\"/>"},
    {"PskScoredProperty",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>*) {
       return d.CreatePskScoredProperty(u"MediaSizeWidth", f->Put());
     },
     "<{psf}:ScoredProperty name=\"{psk}:MediaSizeWidth\"/>"},
    {"PskParameterRef",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>*) {
       return d.CreatePskParameterRef(u"JobCopiesAllDocuments", f->Put());
     },
     "<{psf}:ParameterRef name=\"{psk}:JobCopiesAllDocuments\"/>"},
    {"PskParameterInitInt",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>*) {
       // The integer form supplies the xsd:integer type itself, whereas the general form in the
       // next case takes the type's local name from the caller.
       return d.CreatePskParameterInitInt(u"JobCopiesAllDocuments", 2, f->Put());
     },
     "<{psf}:ParameterInit name=\"{psk}:JobCopiesAllDocuments\"><{psf}:Value "
     "{xsi}:type=\"{xsd}:integer\">2</{psf}:Value></{psf}:ParameterInit>"},
    {"PskParameterInit",
     [](CXDPrintSchemaDom& d, CXDComPtr<IXMLDOMElement>* f, CXDComPtr<IXMLDOMElement>*) {
       return d.CreatePskParameterInit(u"JobName", u"string", u"Report", f->Put());
     },
     "<{psf}:ParameterInit name=\"{psk}:JobName\"><{psf}:Value {xsi}:type=\"{xsd}:string\">"
     "Report</{psf}:Value></{psf}:ParameterInit>"},
};

INSTANTIATE_TEST_SUITE_P(Nodes,
                         PrintSchemaCreateTest,
                         testing::Combine(testing::ValuesIn(kCreateCases),
                                          testing::Values(kUsual, kOther)),
                         [](const testing::TestParamInfo<std::tuple<CreateCase, Prefixes>>& info) {
                           // Gives names such as "ZoFeatureUsual" and "ZoFeatureOther". GoogleTest
                           // requires the generated names to be unique within the suite.
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

// The root declares psf alone. Constructing the DOM helper adds zo and then zodm, in that order,
// but neither psk nor the two XML Schema prefixes, and the full string comparison pins all of
// this.
TEST(PrintSchemaCreate, DeclarationsAddedAtConstructionServeCreatedNodes) {
  CXDComPtr<IXMLDOMDocument2> document =
      LoadTicket(std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri + "\"/>");
  CXDPrintTicketDom dom(document);
  CXDComPtr<IXMLDOMElement> feature;
  CXDComPtr<IXMLDOMElement> option;
  ASSERT_EQ(S_OK, dom.CreateZodmFeatureWithOption(u"A", u"B", feature.Put(), option.Put()));
  ASSERT_EQ(S_OK, dom.AppendToRoot(u"PrintTicket", feature));
  EXPECT_EQ(std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri + "\" xmlns:zo=\"" + kZoUri +
                "\" xmlns:zodm=\"" + kZodmUri +
                "\"><psf:Feature name=\"zodm:A\"><psf:Option name=\"zodm:B\"/></psf:Feature>"
                "</psf:PrintTicket>",
            XmlOf(document));
  // Without an XML Schema instance prefix the value's type is a plain attribute.
  CXDComPtr<IXMLDOMElement> property;
  // The property is never attached, so its own markup has to declare psf. The zodm in its name is
  // merely text within an attribute value, which makes the serializer add no declaration for it.
  ASSERT_EQ(S_OK, dom.CreateZodmScoredPropertyInt(u"Ref", 3, property.Put()));
  EXPECT_EQ("<psf:ScoredProperty xmlns:psf=\"" + std::string(kPsfUri) +
                "\" name=\"zodm:Ref\"><psf:Value type=\"integer\">3</psf:Value>"
                "</psf:ScoredProperty>",
            XmlOf(property));
}

// Separates the error codes callers can see: E_POINTER for a null output or a null node to append,
// E_INVALIDARG for empty names, types or values, and E_FAIL where the requested thing cannot be
// resolved.
TEST(PrintSchemaCreate, RefusesMissingNamesAndOutputs) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(Ticket(""));
  CXDPrintTicketDom dom(document);
  CXDComPtr<IXMLDOMElement> feature;
  CXDComPtr<IXMLDOMElement> option;
  EXPECT_EQ(E_POINTER, dom.CreateZodmFeature(u"A", nullptr, option.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.CreateZodmFeature(u"", feature.Put(), option.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.CreateZoFeatureWithOption(u"A", u"", feature.Put(), option.Put()));
  EXPECT_EQ(E_INVALIDARG,
            dom.CreatePskFeatureWithOption(u"A", u"B", 7, feature.Put(), option.Put()));
  // The two namespace numbers fail differently: 7 above gives E_INVALIDARG, while 4 gives E_FAIL.
  EXPECT_EQ(E_FAIL, dom.CreatePskFeatureWithOption(u"A", u"B", 4, feature.Put(), option.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.CreatePskParameterInit(u"A", u"", u"1", feature.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.CreateZodmScoredPropertyValue(u"A", u"string", u"", feature.Put()));
  EXPECT_EQ(E_POINTER, dom.CreateZodmScoredPropertyInt(u"A", 1, nullptr));
  EXPECT_EQ(E_INVALIDARG, dom.CreateElement(u"psf:Feature", nullptr, feature.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.AddAttribute(nullptr, u"name", nullptr, u"x"));
  EXPECT_EQ(E_POINTER, dom.AppendToRoot(u"PrintTicket", nullptr));
  // The remaining checks need a real element. Both append attempts below fail, so it is still
  // detached when RemoveNode is tried on it.
  ASSERT_EQ(S_OK, dom.CreateZodmFeature(u"A", feature.Put(), option.Put()));
  EXPECT_EQ(E_INVALIDARG, dom.AppendToRoot(u"", feature));
  EXPECT_EQ(E_FAIL, dom.AppendToRoot(u"PrintCapabilities", feature)) << "no such document element";
  EXPECT_EQ(S_FALSE, dom.RemoveNode(feature)) << "a detached node has no parent";
}

// One zodm:Twice stands at the top and the other inside psk:Keep, so removal has to search at
// every depth and still spare the enclosing feature. The two psk:Copies differ in value, 1 and 2,
// to show which one was removed.
const std::string kRemovalTicket = Ticket(
    "<psf:Feature name=\"zodm:Twice\"><psf:Option name=\"zodm:A\"/></psf:Feature>"
    "<psf:Feature name=\"psk:Keep\"><psf:Option name=\"psk:A\"/>"
    "<psf:Feature name=\"zodm:Twice\"><psf:Option name=\"zodm:B\"/></psf:Feature></psf:Feature>"
    "<psf:ParameterInit name=\"psk:Copies\"><psf:Value>1</psf:Value></psf:ParameterInit>"
    "<psf:ParameterInit name=\"psk:Copies\"><psf:Value>2</psf:Value></psf:ParameterInit>");

TEST(PrintSchemaRemove, RemovesEveryFeatureOfTheName) {
  CXDComPtr<IXMLDOMDocument2> document = LoadTicket(kRemovalTicket);
  CXDPrintTicketDom dom(document);
  // Feature removal ends with S_FALSE even when it removed something, so the result cannot tell
  // the two situations apart. The SelectSingleNode queries below prove the removal.
  EXPECT_EQ(S_FALSE, dom.RemoveZodmFeature(u"Twice"));
  EXPECT_EQ(S_FALSE, dom.RemoveZodmFeature(u"Twice")) << "nothing left to remove";
  EXPECT_EQ(S_FALSE, dom.RemoveZoFeature(u"Absent"));
  // An empty first argument is refused although a feature named Keep exists, and the next query
  // shows that this feature and its own option are untouched.
  EXPECT_EQ(E_INVALIDARG, dom.RemoveFeatures(u"", u"Keep"));
  CXDComPtr<IXMLDOMNode> kept;
  EXPECT_EQ(S_OK,
            dom.SelectSingleNode(u"//psf:Feature[@name = \"psk:Keep\"]/psf:Option", kept.Put()));
  EXPECT_EQ(S_FALSE, dom.SelectSingleNode(u"//psf:Feature[@name = \"zodm:Twice\"]", kept.Put()));

  // Only the first parameter of the name goes.
  EXPECT_EQ(S_OK, dom.RemoveParameterInit(kNamespacePsk, u"Copies"));
  CXDBstr value;
  // With the first parameter gone, the first match is the second one. The text of its Value child,
  // 2, is read as the node's value.
  ASSERT_EQ(S_OK, dom.GetNodeValue(u"//psf:ParameterInit", value.Put()));
  EXPECT_EQ("2", Utf8(value.Text()));
  // Unlike feature removal, this returns S_OK when a parameter was removed and S_FALSE once none
  // is left.
  EXPECT_EQ(S_OK, dom.RemoveParameterInit(kNamespacePsk, u"Copies"));
  EXPECT_EQ(S_FALSE, dom.RemoveParameterInit(kNamespacePsk, u"Copies"));
  EXPECT_EQ(E_INVALIDARG, dom.RemoveParameterInit(kNamespacePsk, u""));

  // The usual writer sequence: remove, create anew, append.
  EXPECT_EQ(S_FALSE, dom.RemovePskFeature(u"Keep"));
  CXDComPtr<IXMLDOMElement> feature;
  CXDComPtr<IXMLDOMElement> option;
  // The option is B where the removed feature had A, so the name read back below can come only
  // from the new feature.
  ASSERT_EQ(S_OK, dom.CreatePskFeatureWithOption(u"Keep", u"B", kNamespacePsk, feature.Put(),
                                                 option.Put()));
  ASSERT_EQ(S_OK, dom.AppendToRoot(u"PrintTicket", feature));
  // The name comes back without its prefix: "psk:B" in the markup is read as "B".
  ASSERT_EQ(S_OK, dom.GetOptionNameOfKind(kNamespacePsk, u"Keep", value.Put()));
  EXPECT_EQ("B", Utf8(value.Text()));
}

TEST(PrintSchemaRemove, PskFeaturesNeedAPskPrefix) {
  CXDComPtr<IXMLDOMDocument2> document =
      LoadTicket(std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri +
                 "\"><psf:Feature name=\"Keep\"/></psf:PrintTicket>");
  CXDPrintTicketDom dom(document);
  // The root declares no psk prefix and construction does not add one. Removal then fails with
  // E_INVALIDARG instead of falling back to the bare name, although a feature called just "Keep"
  // is present.
  EXPECT_EQ(E_INVALIDARG, dom.RemovePskFeature(u"Keep"));
  // Created psk nodes carry the bare name.
  CXDComPtr<IXMLDOMElement> reference;
  ASSERT_EQ(S_OK, dom.CreatePskParameterRef(u"Copies", reference.Put()));
  EXPECT_EQ(std::string("<psf:ParameterRef xmlns:psf=\"") + kPsfUri + "\" name=\"Copies\"/>",
            XmlOf(reference));
}

}  // namespace
}  // namespace print_schema_test
