// Markup from outside cannot make the DOM read anything beyond the stream: document type
// declarations, entities and external references are refused, deep nesting is bounded,
// and nothing outside the input is opened.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/platform/msxml/dom_fixture.h"
#include "tests/platform/msxml/sax_recorder_fixture.h"
#include "xps/platform/msxml/dom_parse_error.h"
#include "xps/platform/msxml/xml_limits.h"

namespace dom_test {
namespace {

// Counts every attempt libxml2 makes to open an external resource, while installed.
class ExternalLoadRecorder {
 public:
  // The loader is one setting for the whole process, so recorders must not overlap. The earlier
  // one is saved before the new one goes in, and the count starts again from zero.
  ExternalLoadRecorder() : previous_(xmlGetExternalEntityLoader()) {
    calls_ = 0;
    xmlSetExternalEntityLoader(&Record);
  }
  ~ExternalLoadRecorder() { xmlSetExternalEntityLoader(previous_); }
  int calls() const { return calls_; }

 private:
  // Returning null makes the load fail, so the attempt is counted but the resource is not read.
  static xmlParserInputPtr Record(const char*, const char*, xmlParserCtxtPtr) {
    ++calls_;
    return nullptr;
  }
  // Static because libxml2 takes a plain function and passes it no pointer to a recorder.
  static int calls_;
  xmlExternalEntityLoader previous_;
};
int ExternalLoadRecorder::calls_ = 0;

class SecretFile {
 public:
  SecretFile() : path_(testing::TempDir() + "dom_security_secret.txt") {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // parser is given the path. The name is fixed: two objects alive at once would share the file,
    // and the first to go would delete it.
    std::ofstream(path_) << kSecret;
  }
  ~SecretFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }
  static constexpr const char* kSecret = "TOP-SECRET-CONTENT";

 private:
  std::string path_;
};

// The code is the exact one expected in the parse error, so a document refused for some other
// reason fails its case as well.
struct HostileCase {
  const char* name;
  std::string markup;
  uint32_t code;
};

// Nested(2) gives <e><e></e></e>: depth counts elements, the outermost included. A depth of 0
// gives an empty string, which is no document.
std::string Nested(int depth) {
  std::string markup;
  for (int i = 0; i < depth; ++i)
    markup += "<e>";
  for (int i = 0; i < depth; ++i)
    markup += "</e>";
  return markup;
}

// Each entity from l1 to l9 holds ten references to the one before, so &l9; would expand to 10^9
// copies of "lol", three billion characters out of less than a kilobyte of markup.
std::string BillionLaughs() {
  std::string markup = "<!DOCTYPE a [<!ENTITY l0 \"lol\">";
  for (int i = 1; i < 10; ++i) {
    markup += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j)
      markup += "&l" + std::to_string(i - 1) + ";";
    markup += "\">";
  }
  return markup + "]><a>&l9;</a>";
}

// One element of count attributes, or of count namespace declarations.
std::string ManyAttributes(size_t count, bool declarations = false) {
  std::string markup = "<r>\n<e";
  for (size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // The number keeps the names distinct, since a repeated attribute or prefix would be malformed
    // whatever the limit. ManyAttributes(2) writes a0="0" a1="1".
    markup += declarations ? " xmlns:p" + n + "=\"urn:x\"" : " a" + n + "=\"" + n + "\"";
  }
  return markup + "/></r>";
}

std::vector<HostileCase> HostileCases(const std::string& secret_path) {
  // The secret path belongs to a file that exists, so a refused load cannot be confused with a
  // file that was not found.
  return {
      {"InternalEntity", "<!DOCTYPE a [<!ENTITY e \"expanded\">]><a>&e;</a>",
       kParseErrorDtdProhibited},
      {"ExternalEntityNamingALocalFile",
       "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret_path + "\">]><a>&e;</a>",
       kParseErrorDtdProhibited},
      {"ExternalEntityByPlainPath",
       "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + secret_path + "\">]><a>&e;</a>",
       kParseErrorDtdProhibited},
      {"ParameterEntity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + secret_path + "\"> %p;]><a/>",
       kParseErrorDtdProhibited},
      {"ExternalDtd", "<!DOCTYPE a SYSTEM \"" + secret_path + "\"><a/>", kParseErrorDtdProhibited},
      {"NetworkDtd", "<!DOCTYPE a PUBLIC \"-//x//y\" \"http://127.0.0.1:9/x.dtd\"><a/>",
       kParseErrorDtdProhibited},
      {"BillionLaughs", BillionLaughs(), kParseErrorDtdProhibited},
      {"TooDeep", Nested(xml_limits::kMaxElementDepth + 1), kParseErrorTooDeep},
      {"TooManyAttributes", ManyAttributes(20000), kParseErrorTooManyAttributes},
      {"TooManyDeclarations", ManyAttributes(10000, true), kParseErrorTooManyAttributes},
      // UTF-7 can write '<', '=' and '"' in letters, so that markup no count sees.
      {"EncodingThatHidesMarkup", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><a +AD0AIg-1+ACI-/>",
       kParseErrorEncoding},
  };
}

TEST(DomSecurity, HostileMarkupFailsToLoadAndReadsNothingElse) {
  SecretFile secret;
  for (const HostileCase& c : HostileCases(secret.path())) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case starts the count at zero, so a load is blamed on the case that
    // made it.
    ExternalLoadRecorder loads;
    ComRef<IXMLDOMDocument2> document = NewDocument();
    // Starts as true, so a load that fails without writing the flag is noticed.
    VARIANT_BOOL loaded = VARIANT_TRUE;
    // By default libxml2 prints its errors to stderr, and a refused document must print nothing.
    // The capture has to end before the next case starts one, so the check in between does not
    // return early.
    testing::internal::CaptureStderr();
    EXPECT_EQ(S_FALSE, LoadBytes(document, c.markup, &loaded));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(VARIANT_FALSE, loaded);
    EXPECT_EQ(0, loads.calls()) << "no external resource was opened";

    ComRef<IXMLDOMParseError> error;
    ASSERT_EQ(S_OK, document->get_parseError(error.Put()));
    LONG code = 0;
    Bstr reason;
    error->get_errorCode(&code);
    error->get_reason(reason.Put());
    EXPECT_EQ(static_cast<LONG>(c.code), code);
    EXPECT_EQ(std::string::npos, Utf8(reason).find(SecretFile::kSecret));
    EXPECT_EQ("", XmlOf(document)) << "nothing of the refused document remains";
  }
}

// The recorder sees a read: plain libxml2 asked to expand entities opens the file.
TEST(DomSecurity, RecorderSeesWhatAnUnguardedParserOpens) {
  SecretFile secret;
  ExternalLoadRecorder loads;
  const std::string markup =
      "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + secret.path() + "\">]><a>&e;</a>";
  // XML_PARSE_NOENT asks for entities to be replaced, which sends the external one to the loader;
  // the other flags keep the failed load quiet.
  xmlDocPtr document =
      xmlReadMemory(markup.data(), static_cast<int>(markup.size()), nullptr, nullptr,
                    XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The recorder refused the load, so there may be no document; xmlFreeDoc accepts null.
  xmlFreeDoc(document);
  EXPECT_GT(loads.calls(), 0);
}

TEST(DomSecurity, NestingUpToTheLimitLoads) {
  ComRef<IXMLDOMDocument2> document = Parse(Nested(xml_limits::kMaxElementDepth));
  ComRef<IXMLDOMNodeList> elements;
  ASSERT_EQ(S_OK, document->selectNodes(Bstr("//e"), elements.Put()));
  LONG count = 0;
  elements->get_length(&count);
  // Each level is one element, so an equal count shows that no level was dropped on the way.
  EXPECT_EQ(xml_limits::kMaxElementDepth, count);
}

// One nesting limit for the DOM and the SAX reader: MSXML's, 256.
TEST(DomSecurity, NestsAsDeepAsTheSaxReader) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // The numbers are written out on purpose of the check: a changed kMaxElementDepth would pass the
  // test above but fails here.
  EXPECT_EQ(S_OK, LoadBytes(document, Nested(256), &loaded));
  EXPECT_EQ(S_OK, ParseBytes(Nested(256), nullptr));
  EXPECT_EQ(S_FALSE, LoadBytes(document, Nested(257), &loaded));
  EXPECT_EQ(SAX_E_MALFORMED, ParseBytes(Nested(257), nullptr));
}

// One attribute limit for the DOM and the SAX reader, declarations counted; the DOM names
// the line of the element.
TEST(DomSecurity, BothReadersTakeAsManyAttributesAsTheLimitAndNoMore) {
  constexpr size_t kMost = xml_limits::kMaxAttributes;
  // Both kinds are held to the same number, although the parser handles declarations apart from
  // ordinary attributes.
  for (bool declarations : {false, true}) {
    SCOPED_TRACE(declarations ? "declarations" : "attributes");
    ComRef<IXMLDOMDocument2> document = NewDocument();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    EXPECT_EQ(S_OK, LoadBytes(document, ManyAttributes(kMost, declarations), &loaded));
    EXPECT_EQ(S_OK, ParseBytes(ManyAttributes(kMost, declarations), nullptr));
    // The same document has just loaded successfully, so the report read next must describe this
    // second load.
    EXPECT_EQ(S_FALSE, LoadBytes(document, ManyAttributes(kMost + 1, declarations), &loaded));
    const ParseErrorReport error = ParseErrorOf(document);
    EXPECT_EQ(static_cast<LONG>(kParseErrorTooManyAttributes), error.code);
    EXPECT_EQ(2, error.line);
    EXPECT_EQ("An element has more than 256 attributes", error.reason);
    EXPECT_EQ(SAX_E_MALFORMED, ParseBytes(ManyAttributes(kMost + 1, declarations), nullptr));
  }
}

// Returns the result of the load and stores the code of the parse error, which is 0 after a
// success. The variant borrows the stream, which must outlive the call, and is therefore not
// cleared.
HRESULT LoadStream(IXMLDOMDocument2* document, ISequentialStream* stream, LONG* code) {
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_UNKNOWN;
  source.punkVal = stream;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  const HRESULT hr = document->load(source, &loaded);
  ComRef<IXMLDOMParseError> error;
  document->get_parseError(error.Put());
  error->get_errorCode(code);
  return hr;
}

// Attribute values and texts of real pages pass libxml2's own limit of 10,000,000 bytes:
// both readers take them, and refuse only values beyond their own, much larger limit.
TEST(DomSecurity, BothReadersTakePageSizedValuesAndRefuseValuesBeyondTheLimit) {
  // 11 * 1024 * 1024 is 11,534,336, just above the 10,000,000 bytes at which libxml2 stops by
  // itself.
  constexpr size_t kPageSized = 11 * 1024 * 1024;
  // One byte too many, so the refusal is tested at the edge of the limit.
  constexpr size_t kTooLong = xml_limits::kMaxValueBytes + 1;
  struct Case {
    const char* name;
    const char* head;
    size_t count;
    const char* tail;
    bool refused;
  };
  const Case cases[] = {
      {"PageSizedAttribute", "<Glyphs Indices=\"", kPageSized, "\"/>", false},
      {"PageSizedText", "<a>", kPageSized, "</a>", false},
      {"AttributeBeyondTheLimit", "<Path Data=\"", kTooLong, "\"/>", true},
      {"TextBeyondTheLimit", "<a>", kTooLong, "</a>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComRef<IXMLDOMDocument2> document = NewDocument();
    SaxComOwner<RepeatedByteStream> stream(new RepeatedByteStream(c.head, c.count, '7', c.tail));
    LONG code = -1;
    EXPECT_EQ(c.refused ? S_FALSE : S_OK, LoadStream(document, stream.get(), &code));
    EXPECT_EQ(c.refused ? static_cast<LONG>(kParseErrorValueTooLong) : 0, code);
    // The DOM has read the first stream, so the SAX reader gets a new one that starts at the
    // beginning.
    stream.reset(new RepeatedByteStream(c.head, c.count, '7', c.tail));
    EXPECT_EQ(c.refused ? SAX_E_MALFORMED : S_OK, ParseStream(stream.get(), nullptr));
  }
  ComRef<IXMLDOMDocument2> document = NewDocument();
  SaxComOwner<RepeatedByteStream> stream(
      new RepeatedByteStream("<Glyphs Indices=\"", kPageSized, '7', "\"/>"));
  LONG code = -1;
  ASSERT_EQ(S_OK, LoadStream(document, stream.get(), &code));
  // Success alone would not show a value cut short, so all 11,534,336 characters are compared.
  EXPECT_EQ(std::string(kPageSized, '7'), AttributeOf(Root(document), "Indices"));
}

TEST(DomSecurity, ProcessingInstructionsAndIncludesAreNotFollowed) {
  SecretFile secret;
  ExternalLoadRecorder loads;
  ComRef<IXMLDOMDocument2> document =
      Parse("<?xml-stylesheet href=\"" + secret.path() +
            "\"?><a xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" +
            secret.path() + "\" parse=\"text\"/></a>");
  EXPECT_EQ(0, loads.calls());
  EXPECT_EQ(std::string::npos, XmlOf(document).find(SecretFile::kSecret));
  // The include is still there as an ordinary element; had it been processed, the text of the file
  // would stand in its place.
  EXPECT_EQ("xi:include", NameOf(Select(Root(document), "*")));
}

}  // namespace
}  // namespace dom_test
