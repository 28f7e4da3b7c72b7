/*
 * Feeds markup through the SAX reader and checks the callbacks it makes, their order, their texts
 * and the HRESULT that ends the parse. Tests that need just bytes go through ParseEvents or
 * ParseBytes, where a Recorder turns callbacks into strings that are compared with a written list.
 * Tests that need their own stream mostly create the reader with CoCreateInstance, give it a
 * handler, put the stream in a VARIANT and call parse, in that order. Handlers derived from
 * Recorder override startElement to look at the attributes, the stream or the reader while the
 * parse is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/msxml/sax_recorder_fixture.h"
#include "tests/support/dom_documents.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/msxml/sax_parse.h"
#include "xps/platform/msxml/xml_limits.h"

namespace {

using Events = std::vector<std::string>;
using xps_test::Utf16Bytes;

constexpr char kXps[] = "http://schemas.microsoft.com/xps/2005/06";

// The owner takes over the reference that new gives, so the caller needs no Release and the
// recorder lives as long as the returned owner.
SaxComOwner<Recorder> NewRecorder() {
  return SaxComOwner<Recorder>(new Recorder());
}

// Returns a copy of the events, because the recorder goes with its owner when this function ends.
// A result other than expected is reported with the markup but does not stop the test, so the
// caller still gets whatever events came before the parse ended.
Events ParseEvents(const std::string& markup, HRESULT expected = S_OK) {
  auto recorder = NewRecorder();
  EXPECT_EQ(ParseBytes(markup, recorder.get()), expected) << markup;
  return recorder->events;
}

TEST(SaxXmlReader, CallsBackInDocumentOrderWithQualifiedNames) {
  const std::string page = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") +
                           "<FixedPage xmlns=\"" + kXps + "\" Width=\"816\">" +
                           "<?target some data?><Canvas><Glyphs UnicodeString=\"Hi\"/>" +
                           "text<![CDATA[<raw>]]></Canvas></FixedPage>";
  const std::string xps = std::string("{") + kXps + "}";
  // An element reads as {namespace}local, then its qualified name, then its attributes in
  // brackets, each as qualified{namespace}local=value. So xmlns here has the xmlns namespace and
  // Width an empty one. The default namespace shows as an empty prefix, as in "map =" and "unmap
  // ". The XML declaration leaves no event, and the CDATA section comes as characters of its own,
  // apart from the text before it.
  const Events expected = {
      "startDocument",
      "map =" + std::string(kXps),
      "start " + xps + "FixedPage FixedPage [xmlns{http://www.w3.org/2000/xmlns/}xmlns=" + kXps +
          " Width{}Width=816]",
      "pi target some data",
      "start " + xps + "Canvas Canvas []",
      "start " + xps + "Glyphs Glyphs [UnicodeString{}UnicodeString=Hi]",
      "end " + xps + "Glyphs Glyphs",
      "chars text",
      "chars <raw>",
      "end " + xps + "Canvas Canvas",
      "end " + xps + "FixedPage FixedPage",
      "unmap ",
      "endDocument",
  };
  EXPECT_EQ(ParseEvents(page), expected);
}

TEST(SaxXmlReader, ListsNamespaceDeclarationsAsAttributesInDocumentOrder) {
  const Events events = ParseEvents(
      "<p:a x=\"1\" xmlns:p=\"urn:p\" p:y=\"2\" xmlns=\"urn:d\" xmlns:q=\"urn:q\">"
      "<q:b xmlns:p=\"urn:inner\" p:z=\"3\"/><c/></p:a>");
  // Mappings come before the start of their element and in the order written, so p, the default
  // and q are announced ahead of p:a although x stands first in the tag. They are taken back after
  // the end of the element in that same order, not reversed. The inner p hides the outer one from
  // its own tag on, so p:z is in urn:inner, while c, after the inner unmap, takes the default
  // urn:d. The unprefixed x stays without a namespace.
  const Events expected = {
      "startDocument",
      "map p=urn:p",
      "map =urn:d",
      "map q=urn:q",
      "start {urn:p}a p:a [x{}x=1 xmlns:p{http://www.w3.org/2000/xmlns/}p=urn:p p:y{urn:p}y=2 "
      "xmlns{http://www.w3.org/2000/xmlns/}xmlns=urn:d "
      "xmlns:q{http://www.w3.org/2000/xmlns/}q=urn:q]",
      "map p=urn:inner",
      "start {urn:q}b q:b [xmlns:p{http://www.w3.org/2000/xmlns/}p=urn:inner p:z{urn:inner}z=3]",
      "end {urn:q}b q:b",
      "unmap p",
      "start {urn:d}c c []",
      "end {urn:d}c c",
      "end {urn:p}a p:a",
      "unmap p",
      "unmap ",
      "unmap q",
      "endDocument",
  };
  EXPECT_EQ(events, expected);
}

// However the tag is written (white space, either quote, markup characters and names in
// values, references), its declarations stand where they are among the other attributes,
// in every block size.
TEST(SaxXmlReader, ListsDeclarationsWhereTheyStandHoweverTheTagIsWritten) {
  const std::string xmlns = "{http://www.w3.org/2000/xmlns/}";
  const std::string xmlNs = "http://www.w3.org/XML/1998/namespace";
  // The second case hides the text of a declaration for q inside the value of v, and only the real
  // xmlns:q may lead to a mapping. The third binds xml to its own namespace, which is allowed and
  // is reported like other declarations. In the last, xmlnsx is a plain attribute, p:xmlns belongs
  // to urn:p in spite of its local name, and xmlns='' is still announced, with an empty namespace
  // name.
  const struct {
    const char* name;
    std::string markup;
    Events expected;
  } cases[] = {
      {"white space",
       "<a\n\tx = '1'\txmlns:p\n=\n\"urn:p\"  p:y=\"2\"\r\n/>",
       {"startDocument", "map p=urn:p",
        "start {}a a [x{}x=1 xmlns:p" + xmlns + "p=urn:p p:y{urn:p}y=2]", "end {}a a", "unmap p",
        "endDocument"}},
      {"markup in values",
       "<a v='\"xmlns:q=\"urn:no\"&gt;' xmlns:q=\"urn:q\" w=\"a>b/c='\"/>",
       {"startDocument", "map q=urn:q",
        "start {}a a [v{}v=\"xmlns:q=\"urn:no\"> xmlns:q" + xmlns + "q=urn:q w{}w=a>b/c=']",
        "end {}a a", "unmap q", "endDocument"}},
      {"the xml prefix",
       "<a xmlns:xml='" + xmlNs + "' xml:lang='en' xmlns='urn:d'><b/></a>",
       {"startDocument", "map xml=" + xmlNs, "map =urn:d",
        "start {urn:d}a a [xmlns:xml" + xmlns + "xml=" + xmlNs + " xml:lang{" + xmlNs +
            "}lang=en xmlns" + xmlns + "xmlns=urn:d]",
        "start {urn:d}b b []", "end {urn:d}b b", "end {urn:d}a a", "unmap xml", "unmap ",
        "endDocument"}},
      {"references",
       "<a xmlns:p='urn:a&amp;b&#x43;' p:c='&lt;&#65;'/>",
       {"startDocument", "map p=urn:a&bC",
        "start {}a a [xmlns:p" + xmlns + "p=urn:a&bC p:c{urn:a&bC}c=<A]", "end {}a a", "unmap p",
        "endDocument"}},
      {"names like declarations",
       "<a xmlnsx='1' xmlns:p='urn:p' p:xmlns='2' xmlns=''/>",
       {"startDocument", "map p=urn:p", "map =",
        "start {}a a [xmlnsx{}xmlnsx=1 xmlns:p" + xmlns + "p=urn:p p:xmlns{urn:p}xmlns=2 xmlns" +
            xmlns + "xmlns=]",
        "end {}a a", "unmap p", "unmap ", "endDocument"}},
  };
  for (const auto& c : cases) {
    // The small sizes cut names, quotes and references at different places, and the last is far
    // larger than the markup, so the same events must come out whether a tag arrives in pieces or
    // whole.
    for (ULONG chunk : {1u, 3u, 7u, 0xFFFFFFFFu}) {
      auto recorder = NewRecorder();
      EXPECT_EQ(ParseBytes(c.markup, recorder.get(), chunk), S_OK) << c.name << " chunk " << chunk;
      EXPECT_EQ(recorder->events, c.expected) << c.name << " chunk " << chunk;
    }
  }
}

// The reader takes the stream in blocks; a tag's names, values and references cut by a
// block's end at any point come out as they are written.
TEST(SaxXmlReader, ATagCutByTheReadBlocksAnywhereComesOutWhole) {
  constexpr size_t kBlock = SaxParse::kReadBlockBytes;
  const std::string head = "<r><e a=\"";
  // The head is 9 bytes, so the references begin at kBlock - 11 + cut. At cut 0 they end exactly
  // with the first block, at cut 6 the block ends between "&amp;" and "&#x42;", and at cut 11 they
  // begin with the second block. The range goes on to 16 for the sake of the longer declaration.
  for (size_t cut = 0; cut <= 16; ++cut) {
    // As cut grows, the first block's end falls at each place in "&amp;&#x42;" (11 bytes)
    // and the second's at each place in the declaration (15); the last value crosses the
    // third.
    const std::string first(kBlock - head.size() - 11 + cut, 'x');
    // The references end at kBlock + cut, and a quote and a blank follow this filler, so the
    // declaration begins at 2 * kBlock - 15 + cut. At cut 7 the second block holds its first 8
    // bytes, xmlns:p=, and the quoted name falls into the third.
    const std::string second(kBlock - 17, 'y');
    // A full block long, so it crosses a boundary wherever it starts: it begins 6 + cut bytes into
    // the third block and ends as far into the fourth.
    const std::string third(kBlock, 'z');
    const std::string markup =
        head + first + "&amp;&#x42;" + second + "\" xmlns:p=\"urn:p\" p:b=\"" + third + "\"/></r>";
    const Events expected = {
        "startDocument",
        "start {}r r []",
        "map p=urn:p",
        "start {}e e [a{}a=" + first + "&B" + second +
            " xmlns:p{http://www.w3.org/2000/xmlns/}p=urn:p p:b{urn:p}b=" + third + "]",
        "end {}e e",
        "unmap p",
        "end {}r r",
        "endDocument",
    };
    EXPECT_EQ(ParseEvents(markup), expected) << "cut " << cut;
  }
}

// Any text names a namespace, whether or not it is a URI.
TEST(SaxXmlReader, TakesAnyTextAsANamespaceName) {
  const Events events = ParseEvents("<a xmlns:p=\"%%%\" xmlns=\"a b\"><p:b/></a>");
  const Events expected = {
      "startDocument",
      "map p=%%%",
      "map =a b",
      "start {a b}a a [xmlns:p{http://www.w3.org/2000/xmlns/}p=%%% "
      "xmlns{http://www.w3.org/2000/xmlns/}xmlns=a b]",
      "start {%%%}b p:b []",
      "end {%%%}b p:b",
      "end {a b}a a",
      "unmap p",
      "unmap ",
      "endDocument",
  };
  EXPECT_EQ(events, expected);
}

TEST(SaxXmlReader, ResolvesPredefinedAndCharacterReferences) {
  const Events events =
      ParseEvents("<a v=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;\tx\">&amp;&lt;&#x10348;&#233;</a>");
  ASSERT_GE(events.size(), 3u);
  // Attribute values are normalised as XML requires: the tab becomes a blank.
  EXPECT_EQ(events[1], "start {}a a [v{}v=&<>\"'AB x]");
  // Character data may come in several callbacks, above all around references, so the pieces are
  // joined before the comparison and the test does not depend on where they are split.
  std::string text;
  for (const std::string& event : events) {
    if (event.rfind("chars ", 0) == 0)
      text += event.substr(6);
  }
  // U+10348 lies beyond the 16-bit range and reaches the handler as a surrogate pair; the four
  // bytes expected here show that both halves arrived and were put together again.
  EXPECT_EQ(text, "&<\xF0\x90\x8D\x88\xC3\xA9");
}

TEST(SaxXmlReader, AttributeListAnswersByIndexAndByQualifiedName) {
  // Looks at the list inside the callback, while the reader is still handing it over. The tag
  // gives x index 0, xmlns:p index 1 and p:y index 2, so 3 is the first index past the end. The
  // checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a value,
  // which a method returning HRESULT cannot do.
  struct Probe : Recorder {
    HRESULT startElement(const WCHAR*, int, const WCHAR*, int, const WCHAR*, int, ISAXAttributes* a)
        override {
      const WCHAR* text = nullptr;
      int length = 0;
      int index = -1;
      EXPECT_EQ(a->getIndexFromQName(u"p:y", 3, &index), S_OK);
      EXPECT_EQ(index, 2);
      // A local name alone does not find p:y; the lookup compares the whole qualified name, whose
      // length is passed along with it.
      EXPECT_EQ(a->getIndexFromQName(u"y", 1, &index), E_INVALIDARG);
      EXPECT_EQ(a->getValueFromQName(u"xmlns:p", 7, &text, &length), S_OK);
      EXPECT_EQ(xps_test::Utf8Of(text, length), "urn:p");
      EXPECT_EQ(a->getQName(1, &text, &length), S_OK);
      EXPECT_EQ(xps_test::Utf8Of(text, length), "xmlns:p");
      EXPECT_EQ(a->getLocalName(2, &text, &length), S_OK);
      EXPECT_EQ(xps_test::Utf8Of(text, length), "y");
      EXPECT_EQ(a->getURI(2, &text, &length), S_OK);
      EXPECT_EQ(xps_test::Utf8Of(text, length), "urn:p");
      EXPECT_EQ(a->getURI(0, &text, &length), S_OK);
      EXPECT_EQ(length, 0);
      // An attribute without a namespace gives an empty text, not a null pointer, so a handler may
      // build a string from pointer and length without a special case.
      EXPECT_NE(text, nullptr);
      EXPECT_EQ(a->getValue(3, &text, &length), E_INVALIDARG);
      EXPECT_EQ(a->getValue(-1, &text, &length), E_INVALIDARG);
      EXPECT_EQ(a->getValue(0, nullptr, &length), E_POINTER);
      EXPECT_EQ(a->getLength(nullptr), E_POINTER);
      return S_OK;
    }
  };
  SaxComOwner<Probe> probe(new Probe());
  EXPECT_EQ(ParseBytes("<a x=\"1\" xmlns:p=\"urn:p\" p:y=\"2\"/>", probe.get()), S_OK);
}

// A callback that fails ends the parse at once with its own HRESULT.
TEST(SaxXmlReader, StopsAtTheFirstFailingCallback) {
  const std::string markup = "<a xmlns:p=\"urn:p\"><b>text</b><c/></a>";
  const Events all = ParseEvents(markup);
  // One each for the document's start and end, the mapping and its removal and the text, and two
  // for each of a, b and c. The loop below then fails each kind of callback in turn, endDocument
  // among them.
  ASSERT_EQ(all.size(), 11u);
  const HRESULT failure = MakeHresult(0x80071234u);
  for (size_t at = 0; at < all.size(); ++at) {
    auto recorder = NewRecorder();
    recorder->FailAt(at, failure);
    EXPECT_EQ(ParseBytes(markup, recorder.get()), failure) << all[at];
    // The failing callback is itself recorded, so a failure at index 2 leaves three events. Not
    // even the closing callbacks (end, unmap, endDocument) may follow it.
    EXPECT_EQ(recorder->events, Events(all.begin(), all.begin() + at + 1)) << all[at];
  }
}

TEST(SaxXmlReader, SucceedingCodesOtherThanOkDoNotStop) {
  auto recorder = NewRecorder();
  // Event 1 is the start of a. S_FALSE is a success code, so a reader that compared with S_OK
  // instead of testing for failure would stop here.
  recorder->FailAt(1, S_FALSE);
  EXPECT_EQ(ParseBytes("<a><b/></a>", recorder.get()), S_OK);
  EXPECT_EQ(recorder->events.back(), "endDocument");
}

TEST(SaxXmlReader, MalformedMarkupFailsWithoutEndDocument) {
  const char* const cases[] = {
      "",
      "   ",
      "<a>",
      "<a></b>",
      "<a/><b/>",
      "<a x=\"1\" x=\"2\"/>",
      "<a>&nbsp;</a>",
      "<a x=\"&unknown;\"/>",
      "<a>&#0;</a>",
      "<p:a/>",
      "<a p:x=\"1\"/>",
      "<a xmlns:p=\"\"/>",
      "<a xmlns:xmlns=\"urn:x\"/>",
      "<a:b:c xmlns:a=\"urn:a\"/>",
      "<:a/>",
      // Names that are no qualified names, and one expanded name twice.
      "<a xmlns:ns000xmlns:0=\"urn:x\"/>",
      "<a xmlns:p=\"urn:x\" p:b:c=\"1\"/>",
      "<a :b=\"1\"/>",
      "<a xmlns:b=\"urn:b\" b:=\"1\"/>",
      "<xmlns:a/>",
      "<a xmlns:p=\"urn:x\" xmlns:q=\"urn:x\" p:b=\"1\" q:b=\"2\"/>",
      // The xml and xmlns prefixes and namespaces are reserved: neither may be bound
      // otherwise, nor declared as the default namespace.
      "<a xmlns:xml=\"urn:x\"/>",
      "<a xmlns:p=\"http://www.w3.org/XML/1998/namespace\"/>",
      "<a xmlns=\"http://www.w3.org/XML/1998/namespace\"/>",
      "<a xmlns:p=\"http://www.w3.org/2000/xmlns/\"/>",
      "<a xmlns=\"http://www.w3.org/2000/xmlns/\"/>",
      "<a>\xC3\x28</a>",
      "<a>\xFF</a>",
      "<a><!-- unclosed </a>",
      "text",
      "<a/>trailing",
      // libxml2 stops at bytes its decoder cannot convert without calling the document
      // malformed.
      "<?xml version=\"1.0\" encoding=\"utf-7\"?>\n<Res\x02ource/>",
  };
  for (const char* markup : cases) {
    auto recorder = NewRecorder();
    // libxml2 prints its errors to stderr unless told otherwise. The capture has to begin before
    // the parse, and the check below shows that a malformed document is reported through the
    // HRESULT alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseBytes(markup, recorder.get()), SAX_E_MALFORMED) << "[" << markup << "]";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << markup;
    // Callbacks made before the error was met are allowed: the parse runs as a stream, so
    // "<a/>trailing" may well deliver its element first. What tells a handler that the document
    // was complete is endDocument, and that must not come.
    for (const std::string& event : recorder->events)
      EXPECT_NE(event, "endDocument") << markup;
  }
}

TEST(SaxXmlReader, RefusesEveryDocumentTypeDeclaration) {
  // The declaration itself is refused, whatever it holds: the first case has neither a subset nor
  // an external identifier and fails like those with entities or default attributes. The code
  // differs from SAX_E_MALFORMED, so callers can tell the two apart.
  const char* const cases[] = {
      "<!DOCTYPE a><a/>",
      "<!DOCTYPE a [<!ENTITY x \"expanded\">]><a>&x;</a>",
      "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>",
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>",
      "<!DOCTYPE a PUBLIC \"-//x//y\" \"http://127.0.0.1:9/x.dtd\"><a/>",
      "<!DOCTYPE a [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&c;&c;\"><!ENTITY c \"x\">]><a>&a;</a>",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ATTLIST a d CDATA \"default\">]><a/>",
  };
  for (const char* markup : cases) {
    auto recorder = NewRecorder();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseBytes(markup, recorder.get()), SAX_E_DTD_PROHIBITED) << markup;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << markup;
    // The refusal has to come before the root element, so that no handler sees content that
    // depends on a declared entity or default value.
    for (const std::string& event : recorder->events) {
      EXPECT_EQ(event.rfind("start ", 0), std::string::npos) << markup;
    }
  }
}

TEST(SaxXmlReader, ReadsUtf8AndUtf16) {
  const std::u16string decl16 = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
  const std::u16string body = u"<a v=\"\u00e9\U00010348\">\u4e2d</a>";
  const std::string decl8 = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  const std::string body8 = "<a v=\"\xC3\xA9\xF0\x90\x8D\x88\">\xE4\xB8\xAD</a>";
  // All cases hold the same text, a two-byte, a four-byte and a three-byte UTF-8 character, so one
  // expected list serves them all. The cases differ in encoding, byte order mark and declaration.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"utf-8", decl8 + body8},
      {"utf-8 without declaration", body8},
      {"utf-8 with mark", "\xEF\xBB\xBF" + decl8 + body8},
      {"utf-16le with mark", Utf16Bytes(decl16 + body, false, true)},
      {"utf-16be with mark", Utf16Bytes(decl16 + body, true, true)},
      {"utf-16le without mark", Utf16Bytes(decl16 + body, false, false)},
      {"utf-16le with mark, no declaration", Utf16Bytes(body, false, true)},
  };
  const Events expected = {"startDocument", "start {}a a [v{}v=\xC3\xA9\xF0\x90\x8D\x88]",
                           "chars \xE4\xB8\xAD", "end {}a a", "endDocument"};
  for (const auto& c : cases) {
    // Blocks of 1 and 3 bytes end inside the byte order mark, inside UTF-8 sequences and between
    // the two bytes of a UTF-16 unit, so the reader has to carry incomplete characters over to the
    // next block.
    for (ULONG chunk : {1u, 3u, 0xFFFFFFFFu}) {
      auto recorder = NewRecorder();
      EXPECT_EQ(ParseBytes(c.bytes, recorder.get(), chunk), S_OK) << c.name << " chunk " << chunk;
      // Markup() leaves out the start and end of the document, so both are put back for the
      // comparison with the full list.
      std::vector<std::string> joined = recorder->Markup();
      joined.insert(joined.begin(), "startDocument");
      joined.push_back("endDocument");
      EXPECT_EQ(joined, expected) << c.name << " chunk " << chunk;
    }
  }
}

// The reader keeps the storage of its texts from element to element: every name and
// value still comes out whole when long ones follow short ones and the other way round,
// with and without characters beyond ASCII.
TEST(SaxXmlReader, EachElementsTextsComeOutWholeWhateverCameBefore) {
  const std::string longValue(5000, 'x');
  const std::string wide = "\xC3\xA9\xF0\x90\x8D\x88";  // two characters, three units
  std::string markup = "<r>";
  Events expected = {"startDocument", "start {}r r []"};
  // The order matters: each value is followed by one of quite another length, so storage left over
  // from 5000 characters would show up behind the empty value or "bc", and storage grown too
  // little would cut the long ones.
  const std::string values[] = {"a", longValue, "", wide + longValue, "bc", wide, longValue + "z"};
  for (const std::string& value : values) {
    // xmlnsk begins like a declaration but has no colon after xmlns, so it must be listed as a
    // plain attribute without causing a mapping.
    markup += "<e k=\"" + value + "\" xmlnsk=\"" + value + "\"/>";
    expected.push_back("start {}e e [k{}k=" + value + " xmlnsk{}xmlnsk=" + value + "]");
    expected.push_back("end {}e e");
  }
  markup += "</r>";
  expected.push_back("end {}r r");
  expected.push_back("endDocument");
  EXPECT_EQ(ParseEvents(markup), expected);
}

// A page generated on the fly: a FixedPage with count Path elements.
class GeneratedPage : public MemoryStream {
 public:
  static constexpr char kHead[] = "<FixedPage Width=\"816\" Height=\"1056\">";
  static constexpr char kPath[] = "<Path Data=\"M 0,0 L 100,100 L 0,100 Z\" Fill=\"#FF000000\"/>\n";
  static constexpr char kTail[] = "</FixedPage>";

  // The base gets an empty string because the bytes are made in Produce; size_ has to match what
  // Produce can deliver. Each "- 1" drops the terminating zero of an array, which is no part of
  // the page.
  explicit GeneratedPage(size_t paths) : MemoryStream(std::string()) {
    size_ = sizeof(kHead) - 1 + paths * (sizeof(kPath) - 1) + sizeof(kTail) - 1;
    paths_ = paths;
  }

 protected:
  // Works out each byte from its position alone, so reads may begin anywhere and nothing is
  // stored. The caller must keep offset + count within size_, as the tail is indexed without a
  // check and count is returned unchanged.
  size_t Produce(char* into, size_t offset, size_t count) override {
    const std::string_view head(kHead), path(kPath), tail(kTail);
    const size_t bodyEnd = head.size() + paths_ * path.size();
    for (size_t i = 0; i < count; ++i) {
      const size_t at = offset + i;
      if (at < head.size()) {
        into[i] = head[at];
      } else if (at < bodyEnd) {
        // With a head of 37 bytes and a Path of 58, byte 100 is (100 - 37) % 58 = 5, the blank
        // after "<Path" in the second Path.
        into[i] = path[(at - head.size()) % path.size()];
      } else {
        into[i] = tail[at - bodyEnd];
      }
    }
    return count;
  }

 private:
  size_t paths_ = 0;
};

// Notes how far the stream had been read when each Path began.
struct ReadAheadProbe : Recorder {
  // Borrowed and set by the test before the parse; startElement uses it without a null check.
  MemoryStream* stream = nullptr;
  size_t elements = 0;
  size_t worst_read_ahead = 0;
  HRESULT startElement(const WCHAR*, int, const WCHAR*, int, const WCHAR*, int, ISAXAttributes*)
      override {
    ++elements;
    // The bytes up to the end of the current element, worked out from the fixed lengths. FixedPage
    // is the first element and gives the head alone, 37; the first Path gives 37 + 58 = 95.
    const size_t parsed =
        sizeof(GeneratedPage::kHead) - 1 + (elements - 1) * (sizeof(GeneratedPage::kPath) - 1);
    // The count takes in the line feed after a Path, which may not have been read yet when the
    // Path is reported. Without the test the unsigned subtraction could then wrap to a huge value.
    if (stream->served() > parsed) {
      worst_read_ahead = std::max(worst_read_ahead, stream->served() - parsed);
    }
    return S_OK;
  }
};

// The reader feeds libxml2 block by block while it calls back, so nothing of the page
// is held beyond a block or two: memory does not grow with the page.
TEST(SaxXmlReader, StreamsThePageInBlocks) {
  const size_t paths = 200000;  // about 12 MB of markup
  SaxComOwner<GeneratedPage> stream(new GeneratedPage(paths));
  SaxComOwner<ReadAheadProbe> probe(new ReadAheadProbe());
  probe->stream = stream.get();
  SaxComOwner<ISAXXMLReader> reader;
  {
    ISAXXMLReader* raw = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                               reinterpret_cast<void**>(&raw)),
              S_OK);
    reader.reset(raw);
  }
  ASSERT_EQ(reader->putContentHandler(probe.get()), S_OK);
  VARIANT input;
  VariantInit(&input);
  input.vt = VT_UNKNOWN;
  // The VARIANT borrows the pointer: no reference is added, and VariantClear is not called, since
  // it would release the one that belongs to stream.
  input.punkVal = stream.get();
  ASSERT_EQ(reader->parse(input), S_OK);
  // FixedPage counts as an element too, hence one more than the paths.
  EXPECT_EQ(probe->elements, paths + 1);
  EXPECT_EQ(stream->largest_request(), SaxParse::kReadBlockBytes);
  EXPECT_LE(probe->worst_read_ahead, 2 * size_t{SaxParse::kReadBlockBytes});
}

TEST(SaxXmlReader, LimitsElementNesting) {
  // Builds depth elements inside each other: 2 gives "<a><a></a></a>". The markup is well formed
  // at any depth, so a refusal can come from the limit alone.
  auto nested = [](int depth) {
    std::string markup;
    for (int i = 0; i < depth; ++i)
      markup += "<a>";
    for (int i = 0; i < depth; ++i)
      markup += "</a>";
    return markup;
  };
  EXPECT_EQ(ParseBytes(nested(xml_limits::kMaxElementDepth), nullptr), S_OK);
  EXPECT_EQ(ParseBytes(nested(xml_limits::kMaxElementDepth + 1), nullptr), SAX_E_MALFORMED);
  EXPECT_EQ(ParseBytes(nested(100000), nullptr), SAX_E_MALFORMED);
}

// A value beyond libxml2's own limit of 10,000,000 bytes reaches the handler whole (the
// limits of both readers: dom_security_test.cpp).
TEST(SaxXmlReader, HandsAPageSizedValueOverWhole) {
  // 11,534,336 bytes, above the 10,000,000 named above.
  constexpr size_t kPageSized = 11 * 1024 * 1024;
  SaxComOwner<RepeatedByteStream> stream(
      new RepeatedByteStream("<Path Data=\"", kPageSized, '1', "\"/>"));
  SaxComOwner<Recorder> recorder(new Recorder());
  ASSERT_EQ(S_OK, ParseStream(stream.get(), recorder.get()));
  // The start and end of the document and of Path. This is an ASSERT because events[1] is read
  // next.
  ASSERT_EQ(4u, recorder->events.size());
  EXPECT_EQ("start {}Path Path [Data{}Data=" + std::string(kPageSized, '1') + "]",
            recorder->events[1]);
}

TEST(SaxXmlReader, TakesSequentialStreamsAndStreamsOnly) {
  ISAXXMLReader* raw = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                             reinterpret_cast<void**>(&raw)),
            S_OK);
  SaxComOwner<ISAXXMLReader> reader(raw);
  auto recorder = NewRecorder();
  ASSERT_EQ(reader->putContentHandler(recorder.get()), S_OK);

  VARIANT input;
  VariantInit(&input);
  // VariantInit leaves the type VT_EMPTY. The refusals that follow are an unknown pointer that is
  // null, an object that is no stream, and a string type.
  EXPECT_EQ(reader->parse(input), E_INVALIDARG);
  input.vt = VT_UNKNOWN;
  input.punkVal = nullptr;
  EXPECT_EQ(reader->parse(input), E_INVALIDARG);
  SaxComOwner<Recorder> notAStream(new Recorder());
  input.punkVal = notAStream.get();
  EXPECT_EQ(reader->parse(input), E_INVALIDARG);
  input.vt = VT_BSTR;
  input.bstrVal = nullptr;
  EXPECT_EQ(reader->parse(input), E_INVALIDARG);
  // The input is checked before the first callback, so a refused one does not even give
  // startDocument.
  EXPECT_TRUE(recorder->events.empty());

  SaxComOwner<IStreamOnly> stream(new IStreamOnly("<a/>"));
  // The type was VT_BSTR and has to be set back, as it decides which member of the union is read.
  // The same reader then parses normally, so the refusals did not spoil it or drop its handler.
  input.vt = VT_UNKNOWN;
  input.punkVal = stream.get();
  EXPECT_EQ(reader->parse(input), S_OK);
  EXPECT_EQ(recorder->events.size(), 4u);
}

TEST(SaxXmlReader, AReadFailureEndsTheParseWithItsCode) {
  const HRESULT failure = MakeHresult(0x8007001Fu);
  ISAXXMLReader* raw = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                             reinterpret_cast<void**>(&raw)),
            S_OK);
  SaxComOwner<ISAXXMLReader> reader(raw);
  // One reader serves all rounds with a new handler each time, so a failed parse must leave it fit
  // for the next. A stream that breaks off also leaves the markup incomplete, yet the stream's
  // code has to win over SAX_E_MALFORMED.
  for (size_t at : {size_t{0}, size_t{2}, size_t{10}}) {
    auto recorder = NewRecorder();
    reader->putContentHandler(recorder.get());
    SaxComOwner<MemoryStream> stream(new MemoryStream("<a><b>text</b></a>", 3));
    stream->FailAt(at, failure);
    VARIANT input;
    VariantInit(&input);
    input.vt = VT_UNKNOWN;
    input.punkVal = stream.get();
    EXPECT_EQ(reader->parse(input), failure) << at;
    for (const std::string& event : recorder->events)
      EXPECT_NE(event, "endDocument");
  }
}

TEST(SaxXmlReader, WithoutHandlerOnlyChecksTheDocument) {
  EXPECT_EQ(ParseBytes("<a><b/></a>", nullptr), S_OK);
  EXPECT_EQ(ParseBytes("<a><b></a>", nullptr), SAX_E_MALFORMED);
}

// A handler that drops itself from the reader in the middle of the parse.
struct SelfRemovingHandler : Recorder {
  // Borrowed, not counted: the reader holds a reference to its handler, and one in the other
  // direction would keep both alive.
  ISAXXMLReader* reader = nullptr;
  HRESULT startElement(const WCHAR* u,
                       int ul,
                       const WCHAR* l,
                       int ll,
                       const WCHAR* q,
                       int ql,
                       ISAXAttributes* a) override {
    // Takes the handler away before the event is recorded. The call already under way and those
    // after it must still reach this object, so the parse cannot go by the reader's current
    // handler.
    reader->putContentHandler(nullptr);
    return Recorder::startElement(u, ul, l, ll, q, ql, a);
  }
};

TEST(SaxXmlReader, KeepsItsHandlerForTheWholeParse) {
  ISAXXMLReader* raw = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                             reinterpret_cast<void**>(&raw)),
            S_OK);
  SaxComOwner<ISAXXMLReader> reader(raw);
  SelfRemovingHandler* handler = new SelfRemovingHandler();
  handler->reader = reader.get();
  reader->putContentHandler(handler);
  SaxComOwner<MemoryStream> stream(new MemoryStream("<a><b/></a>"));
  VARIANT input;
  VariantInit(&input);
  input.vt = VT_UNKNOWN;
  input.punkVal = stream.get();
  const std::vector<std::string>* events = &handler->events;
  EXPECT_EQ(reader->parse(input), S_OK);
  EXPECT_EQ(events->back(), "endDocument");
  // Gives up the reference that came with new. It comes last because events points into the
  // handler.
  handler->Release();
}

TEST(SaxXmlReader, IsMadeByClassIdForItsOwnInterfaceOnly) {
  void* object = nullptr;
  EXPECT_EQ(
      CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXContentHandler, &object),
      E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            S_OK);
  // The cast from void* is valid because IID_IUnknown was the interface asked for. Release gives
  // back the reference that CoCreateInstance handed out.
  static_cast<IUnknown*>(object)->Release();
}

}  // namespace
