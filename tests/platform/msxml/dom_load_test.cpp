// Loading a DOMDocument60 from streams and strings: what loads, what is refused and how
// the refusal is reported.
#include <gtest/gtest.h>

#include <cstring>
#include "tests/platform/msxml/dom_fixture.h"

#include "xps/platform/com/create_instance.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/dom_parse_error.h"

namespace dom_test {
namespace {

struct LoadCase {
  const char* name;
  // A std::string, not a C string, because UTF-16 input contains NUL bytes.
  std::string bytes;
  const char* root_xml;  // null: the load is refused
};

class DomLoadTest : public testing::TestWithParam<LoadCase> {};

// root_xml picks the expected outcome, and the HRESULT, the loaded flag, parseError and
// documentElement must then all agree with it.
TEST_P(DomLoadTest, LoadsOrRefusesWithParseError) {
  const LoadCase& c = GetParam();
  ComRef<IXMLDOMDocument2> document = NewDocument();
  // Starts as true so that a refused load has to write false itself.
  VARIANT_BOOL loaded = VARIANT_TRUE;
  // libxml2 prints its errors to stderr unless told otherwise. Just the load runs between here and
  // the end of the capture, so any output is the load's.
  testing::internal::CaptureStderr();
  const HRESULT hr = LoadBytes(document, c.bytes, &loaded);
  EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "parse errors are never printed";

  ComRef<IXMLDOMParseError> error;
  ASSERT_EQ(S_OK, document->get_parseError(error.Put()));
  // Starts at -1 so that an accepted load has to write the 0 itself.
  LONG code = -1;
  Bstr reason;
  error->get_errorCode(&code);
  error->get_reason(reason.Put());
  ComRef<IXMLDOMElement> root;
  const HRESULT root_hr = document->get_documentElement(root.Put());
  if (c.root_xml != nullptr) {
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ(VARIANT_TRUE, loaded);
    EXPECT_EQ(0, code);
    // Stops the test here, since root is empty without S_OK and the next line reads it.
    ASSERT_EQ(S_OK, root_hr);
    EXPECT_EQ(c.root_xml, XmlOf(root));
  } else {
    EXPECT_EQ(S_FALSE, hr);
    EXPECT_EQ(VARIANT_FALSE, loaded);
    // A failing HRESULT has its top bit set, so as a signed LONG it is below 0.
    EXPECT_LT(code, 0) << "an error code is a failing HRESULT";
    EXPECT_NE("", Utf8(reason));
    EXPECT_EQ(S_FALSE, root_hr) << "a refused load leaves the document empty";
  }
}

// The expected text is the root as the DOM writes it, which may differ from what was loaded:
// single quotes become double, and character references 65 and hex 42 come back as plain A and B,
// while ampersand and angle brackets stay escaped. In OneExpandedNameTwice the names p:b and q:b
// differ as written, but both prefixes stand for urn:x, so the element has the same attribute
// twice. The case name becomes the gtest name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Markup,
    DomLoadTest,
    testing::Values(
        LoadCase{"Utf8WithDeclaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>",
                 "<a>\xC3\xA9</a>"},
        LoadCase{"NoDeclaration", "<a b='1'/>", "<a b=\"1\"/>"},
        LoadCase{"Utf16WithByteOrderMark", xps_test::Utf16Bytes(u"<a>x</a>", false, true),
                 "<a>x</a>"},
        LoadCase{"PredefinedAndCharacterReferences", "<a b='&amp;&lt;&#65;'>&gt;&#x42;</a>",
                 "<a b=\"&amp;&lt;A\">&gt;B</a>"},
        LoadCase{"CommentsAndCData", "<a><!--c--><![CDATA[<x>]]></a>",
                 "<a><!--c--><![CDATA[<x>]]></a>"},
        LoadCase{"Malformed", "<a><b></a>", nullptr},
        LoadCase{"Empty", "", nullptr},
        LoadCase{"TextOnly", "hello", nullptr},
        LoadCase{"UnboundPrefix", "<p:a/>", nullptr},
        LoadCase{"UnboundAttributePrefix", "<a p:b='1'/>", nullptr},
        LoadCase{"DuplicateAttribute", "<a b='1' b='2'/>", nullptr},
        LoadCase{"UndefinedEntity", "<a>&nbsp;</a>", nullptr},
        LoadCase{"TwoRoots", "<a/><b/>", nullptr},
        // Namespace errors, which libxml2 passes or reports only as warnings.
        LoadCase{"DeclaredPrefixWithAColon", "<a xmlns:ns000xmlns:0='urn:x'/>", nullptr},
        LoadCase{"ElementNameWithTwoColons", "<a:b:c xmlns:a='urn:a'/>", nullptr},
        LoadCase{"AttributeNameWithTwoColons", "<a xmlns:p='urn:x' p:b:c='1'/>", nullptr},
        LoadCase{"AttributeNameBeginningWithAColon", "<a :b='1'/>", nullptr},
        LoadCase{"AttributeNameEndingWithAColon", "<a xmlns:b='urn:b' b:='1'/>", nullptr},
        LoadCase{"ElementWithTheXmlnsPrefix", "<xmlns:a/>", nullptr},
        LoadCase{"OneExpandedNameTwice", "<a xmlns:p='urn:x' xmlns:q='urn:x' p:b='1' q:b='2'/>",
                 nullptr},
        // libxml2 stops at bytes its decoder cannot convert without calling
        // the document malformed.
        LoadCase{"UndecodableInDeclaredEncoding",
                 "<?xml version=\"1.0\" encoding=\"utf-7\"?>\n<Res\x02ource/>", nullptr}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

struct ParseErrorCase {
  const char* name;
  const char* markup;
  // kMarkupError with a number for the kind of error in its low bits.
  LONG code;
  const char* reason;
  // Counted from 1. It is where the error is reported, which need not be the line that the reason
  // mentions.
  LONG line;
};

class DomParseErrorTest : public testing::TestWithParam<ParseErrorCase> {};

// parseError names what is wrong, and where.
TEST_P(DomParseErrorTest, GivesTheReasonAndTheLine) {
  const ParseErrorCase& c = GetParam();
  ComRef<IXMLDOMDocument2> document = NewDocument();
  VARIANT_BOOL loaded = VARIANT_TRUE;
  // A refusal is S_FALSE, which is a success code, so FAILED would not notice it.
  EXPECT_EQ(S_FALSE, LoadBytes(document, c.markup, &loaded));
  const ParseErrorReport error = ParseErrorOf(document);
  EXPECT_EQ(c.code, error.code);
  EXPECT_EQ(c.reason, error.reason);
  EXPECT_EQ(c.line, error.line);
}

// Cast because get_errorCode gives a signed LONG. The cases put their number in with a bitwise or,
// which keeps it readable as long as those bits are clear in this constant.
constexpr LONG kMarkupError = static_cast<LONG>(kParseErrorMarkup);

INSTANTIATE_TEST_SUITE_P(
    Markup,
    DomParseErrorTest,
    testing::Values(
        ParseErrorCase{"Empty", "", kMarkupError | 4, "The document has no element", 1},
        ParseErrorCase{"Blank", " \n\t\n ", kMarkupError | 4, "The document has no element", 3},
        ParseErrorCase{"UnclosedElement", "<a>\n<b>\n", kMarkupError | 77,
                       "The element 'b' begun on line 2 is not closed", 2},
        ParseErrorCase{"MismatchedTags", "<a>\n<b>\n</a>", kMarkupError | 76,
                       "The end tag 'a' does not match the start tag 'b' on line 2", 3},
        ParseErrorCase{"ExtraContent", "<a/>\n<b/>", kMarkupError | 5,
                       "Extra content at the end of the document", 2},
        ParseErrorCase{"XmlPrefixRebound", "<a xmlns:xml='urn:x'/>", kMarkupError | 200,
                       "A namespace declaration binds a reserved prefix or namespace", 1}),
    [](const testing::TestParamInfo<ParseErrorCase>& info) { return info.param.name; });

TEST(DomLoad, SourcesOtherThanStreamsAreRefused) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  VARIANT_BOOL loaded = VARIANT_TRUE;
  VARIANT source;
  VariantInit(&source);
  // A VARIANT fresh from VariantInit is VT_EMPTY, so this is a load without any source.
  EXPECT_EQ(E_INVALIDARG, document->load(source, &loaded));
  // A path is never opened.
  Bstr path("/etc/hostname");
  source.vt = VT_BSTR;
  // Borrowed from path, which frees it, so source must not be cleared.
  source.bstrVal = path;
  EXPECT_EQ(E_INVALIDARG, document->load(source, &loaded));
  // loaded began as true, so a refusal has to write the flag as well as answer an error.
  EXPECT_EQ(VARIANT_FALSE, loaded);
  // An object that is no stream.
  ComRef<IXMLDOMNodeList> list;
  // A document without content still gives a child list, which serves here as a live COM object of
  // the wrong kind.
  ASSERT_EQ(S_OK, document->get_childNodes(list.Put()));
  source.vt = VT_UNKNOWN;
  source.punkVal = list.get();
  EXPECT_EQ(E_INVALIDARG, document->load(source, &loaded));
}

// A stream that gives a few bytes, then fails.
class FailingStream final : public ISequentialStream {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // IStream is refused too, so a load has to make do with ISequentialStream.
    if (riid != IID_IUnknown && riid != IID_ISequentialStream)
      return E_NOINTERFACE;
    *ppv = this;
    return S_OK;
  }
  // Fixed counts, because the object lives on the test's stack: its scope ends it, and Release
  // must not delete it.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* pv, ULONG, ULONG* pcbRead) override {
    // The first call sees 0 and delivers, and later calls fail. The code is an odd one for a read,
    // so finding it in the answer of load shows that it was passed through.
    if (reads_++ > 0)
      return STG_E_MEDIUMFULL;
    static const char kStart[] = "<a><b>";
    // Less 1 for the terminating NUL, which leaves six bytes of markup with both elements still
    // open.
    std::memcpy(pv, kStart, sizeof(kStart) - 1);
    *pcbRead = sizeof(kStart) - 1;
    return S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  int reads_ = 0;
};

TEST(DomLoad, ReadFailureOfTheStreamIsTheAnswer) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  FailingStream stream;
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_UNKNOWN;
  source.punkVal = &stream;
  VARIANT_BOOL loaded = VARIANT_TRUE;
  EXPECT_EQ(STG_E_MEDIUMFULL, document->load(source, &loaded));
  EXPECT_EQ(VARIANT_FALSE, loaded);
  ComRef<IXMLDOMParseError> error;
  document->get_parseError(error.Put());
  LONG code = 0;
  error->get_errorCode(&code);
  // parseError has its own code for a failed read. It does not repeat the stream's HRESULT, nor
  // does it report the two open elements as a markup error.
  EXPECT_EQ(static_cast<LONG>(kParseErrorRead), code);
}

TEST(DomLoad, LoadXmlIgnoresTheDeclaredEncodingOfAString) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // A BSTR is UTF-16 already, whatever its declaration says. The euro sign lies outside ASCII, so
  // decoding the text by a wrong encoding would change it.
  EXPECT_EQ(S_OK, document->loadXML(
                      Bstr("<?xml version='1.0' encoding='UTF-16'?><a>\xE2\x82\xAC</a>"), &loaded));
  EXPECT_EQ(VARIANT_TRUE, loaded);
  EXPECT_EQ("<a>\xE2\x82\xAC</a>", XmlOf(Root(document)));
}

TEST(DomLoad, ALaterLoadReplacesTheDocumentAndClearsTheError) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  LoadBytes(document, "<broken", &loaded);
  // Makes sure that there is an error to clear; otherwise the final check for 0 would prove
  // nothing.
  ASSERT_EQ(VARIANT_FALSE, loaded);
  ASSERT_EQ(S_OK, LoadBytes(document, "<b/>", &loaded));
  EXPECT_EQ("<b/>", XmlOf(document));
  ComRef<IXMLDOMParseError> error;
  document->get_parseError(error.Put());
  LONG code = -1;
  error->get_errorCode(&code);
  EXPECT_EQ(0, code);
}

struct WhiteSpaceCase {
  const char* name;
  bool preserve;
  const char* markup;
  const char* xml;
  // The root's text property, checked apart from xml because it trims its ends when white space is
  // not preserved.
  const char* text;
};

class DomWhiteSpaceTest : public testing::TestWithParam<WhiteSpaceCase> {};

TEST_P(DomWhiteSpaceTest, DropsOrKeepsWhiteSpaceText) {
  const WhiteSpaceCase& c = GetParam();
  ComRef<IXMLDOMDocument2> document = Parse(c.markup, c.preserve);
  EXPECT_EQ(c.xml, XmlOf(Root(document)));
  EXPECT_EQ(c.text, TextOf(Root(document)));
}

// In DroppedBetweenElements the blanks around x stay in the markup, but the text property is
// trimmed to x. KeptUnderXmlSpacePreserve keeps the blank in b and drops the one in c, and its
// text is still empty after trimming. MixedTextKeepsInnerBlanks joins the blank after one and the
// blank before two, which gives two blanks in a row.
INSTANTIATE_TEST_SUITE_P(
    Markup,
    DomWhiteSpaceTest,
    testing::Values(WhiteSpaceCase{"DroppedBetweenElements", false, "<a>\n  <b> x </b>\n</a>",
                                   "<a><b> x </b></a>", "x"},
                    WhiteSpaceCase{"KeptWhenPreserved", true, "<a>\n  <b> x </b>\n</a>",
                                   "<a>\n  <b> x </b>\n</a>", "\n   x \n"},
                    WhiteSpaceCase{"KeptUnderXmlSpacePreserve", false,
                                   "<a><b xml:space='preserve'> </b><c> </c></a>",
                                   "<a><b xml:space=\"preserve\"> </b><c/></a>", ""},
                    WhiteSpaceCase{"MixedTextKeepsInnerBlanks", false, "<a> one <b/> two </a>",
                                   "<a> one <b/> two </a>", "one  two"}),
    [](const testing::TestParamInfo<WhiteSpaceCase>& info) { return info.param.name; });

TEST(DomDocumentClass, AnswersOnlyItsInterfaces) {
  ComRef<IUnknown> unknown;
  EXPECT_EQ(S_OK, CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_ALL, IID_IUnknown,
                                   unknown.PutVoid()));
  EXPECT_TRUE(unknown.As<IXMLDOMDocument>());
  EXPECT_TRUE(unknown.As<IXMLDOMNode>());
  EXPECT_FALSE(unknown.As<IXMLDOMElement>());
  ComRef<IXMLDOMNodeList> list;
  // Creation fails as a whole when the new object does not have the requested interface.
  EXPECT_EQ(E_NOINTERFACE, CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_ALL,
                                            IID_IXMLDOMNodeList, list.PutVoid()));
}

TEST(DomDocumentStream, ReadsTheMarkupForAFreshParse) {
  ComRef<IXMLDOMDocument2> document = Parse("<a x='1'><b>t&amp;</b><!--c--></a>");
  ComRef<IStream> stream = document.As<IStream>();
  ASSERT_TRUE(stream);
  STATSTG stat;
  // STATFLAG_NONAME leaves out the name, which the caller would otherwise have to free.
  ASSERT_EQ(S_OK, stream->Stat(&stat, STATFLAG_NONAME));
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  ULONG read = 0;
  // The buffer is filled with NULs beforehand, so a short read would leave some behind and fail
  // the comparison below.
  ASSERT_EQ(S_OK, stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read));
  EXPECT_EQ("<a x=\"1\"><b>t&amp;</b><!--c--></a>", bytes);

  // The stream is what a ticket clone loads from: seek back and parse it again.
  LARGE_INTEGER start;
  start.QuadPart = 0;
  // The read has moved the position to the end, and without the seek the clone would find no bytes
  // to parse.
  ASSERT_EQ(S_OK, stream->Seek(start, STREAM_SEEK_SET, nullptr));
  ComRef<IXMLDOMDocument2> clone = NewDocument();
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_UNKNOWN;
  // No reference is added for the VARIANT; stream holds the object throughout the load.
  source.punkVal = stream.get();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  ASSERT_EQ(S_OK, clone->load(source, &loaded));
  EXPECT_EQ(XmlOf(document), XmlOf(clone));
}

}  // namespace
}  // namespace dom_test
