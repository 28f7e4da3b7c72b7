// The count of attributes per start tag on raw bytes: what counts, what is skipped, in
// every block size, and the encodings it reads.
#include "xps/platform/msxml/xml_attribute_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dom_documents.h"

namespace {

using xps_test::Utf16Bytes;

using Verdict = XmlAttributeCounter::Verdict;

// A small limit keeps the markup of the cases short.
constexpr size_t kLimit = 3;

struct CountCase {
  const char* name;
  std::string markup;
  Verdict verdict;
};

// The verdict after the markup is fed in blocks of `block` bytes (0: all at once).
Verdict Count(const std::string& markup, size_t block, bool ignoreDeclared = false) {
  // One counter takes all the blocks, since it has to remember between calls whether it stands in
  // a tag, a value or a comment.
  XmlAttributeCounter counter(kLimit, ignoreDeclared);
  if (block == 0)
    return counter.Scan(markup.data(), markup.size());
  for (size_t at = 0; at < markup.size(); at += block)
    counter.Scan(markup.data() + at, std::min(block, markup.size() - at));
  // The results of the single calls can be ignored because a refusal stays once it is given; the
  // verdict at the end covers all blocks.
  return counter.verdict();
}

// Four attributes, one past kLimit. It has to stand before kCases, which builds strings from it:
// objects of one source file are initialised in the order they are written.
const std::string kFour = "<a b='1' c='2' d='3' e='4'/>";

// Many cases come in pairs: one puts text that looks like attributes where it must not count, the
// other puts kFour behind it to show that counting starts again. In DeclarationsCount two of the
// four are namespace declarations. Blanks do not use up the room for the XML declaration, so 5000
// of them still let the encoding be read, while 2000 digits make it unreadable. Ucs4 gives its
// length, 16, because the text holds zero bytes and would otherwise end at the first.
const CountCase kCases[] = {
    {"AtTheLimit", "<a b='1' c=\"2\" d='3'/>", Verdict::kGoOn},
    {"PastTheLimit", kFour, Verdict::kTooManyAttributes},
    {"DeclarationsCount", "<a xmlns='u' xmlns:p='v' p:b='1' c='2'/>", Verdict::kTooManyAttributes},
    {"EachTagCountsAlone", "<a b='1' c='2' d='3'><e f='1' g='2' h='3'/></a>", Verdict::kGoOn},
    {"WhiteSpaceAroundTheEqualsSign", "<a b = '1'\nc\t=\t'2'  d =\"3\" e\n=\n'4'/>",
     Verdict::kTooManyAttributes},
    {"MarkupCharactersInValues", "<a b='x>y=z' c=\"=>'=\" d='\"=\"'/>", Verdict::kGoOn},
    {"TextWithEqualsSigns", "<a>x = y = z = w &gt; v</a>", Verdict::kGoOn},
    {"EndTagsCountNothing", "<a b='1' c='2' d='3'></a ><a b='1' c='2' d='3'></a>", Verdict::kGoOn},
    {"Comment", "<a><!-- <b c='1' d='2' e='3' f='4'> - -> --></a>", Verdict::kGoOn},
    {"CountingGoesOnAfterAComment", "<a><!-- x=1 -->" + kFour + "</a>",
     Verdict::kTooManyAttributes},
    {"CData", "<a><![CDATA[<b c='1' d='2' e='3' f='4'> ]] ]>]]></a>", Verdict::kGoOn},
    {"CountingGoesOnAfterCData", "<a><![CDATA[x=1]]]>" + kFour + "</a>",
     Verdict::kTooManyAttributes},
    {"ProcessingInstruction", "<?pi <b c='1' d='2' e='3' f='4'> ? >?><a/>", Verdict::kGoOn},
    {"XmlDeclaration", "<?xml version='1.0' encoding='utf-8' standalone='yes'?><a b='1'/>",
     Verdict::kGoOn},
    {"CountingGoesOnAfterAnInstruction", "<?pi a=1 b=2 c=3 d=4?>" + kFour,
     Verdict::kTooManyAttributes},
    {"DocumentTypeDeclaration", "<!DOCTYPE a [<!ATTLIST a b CDATA 'x>y=z'>]><a b='1'/>",
     Verdict::kGoOn},
    // Encodings: what libxml2 decodes markup with must keep ASCII where ASCII is.
    {"DeclaredLatin1", "<?xml version='1.0' encoding='ISO-8859-1'?>" + kFour,
     Verdict::kTooManyAttributes},
    {"DeclaredWindows1252", "<?xml version='1.0' encoding='windows-1252'?><a b='\xE9'/>",
     Verdict::kGoOn},
    {"DeclaredUtf7", "<?xml version='1.0' encoding='utf-7'?><a b='1'/>",
     Verdict::kUnreadableEncoding},
    {"DeclaredShiftJis", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>",
     Verdict::kUnreadableEncoding},
    {"DeclaredEbcdic", "<?xml version='1.0' encoding='IBM037'?><a/>", Verdict::kUnreadableEncoding},
    {"DeclarationPaddedWithWhiteSpace",
     "<?xml version='1.0'" + std::string(5000, ' ') + "encoding='utf-7'?><a/>",
     Verdict::kUnreadableEncoding},
    {"DeclarationTooLongToRead", "<?xml version='1." + std::string(2000, '0') + "'?><a/>",
     Verdict::kUnreadableEncoding},
    {"NotADeclarationUnlessFirst", " <?xml version='1.0' encoding='utf-7'?><a/>", Verdict::kGoOn},
    {"Ucs4", std::string("\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 16), Verdict::kUnreadableEncoding},
    {"Ebcdic", "\x4C\x6F\xA7\x94\x93\x40", Verdict::kUnreadableEncoding},
    {"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + kFour, Verdict::kTooManyAttributes},
    {"Utf8WithByteOrderMarkAndDeclaration",
     "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-7'?><a/>", Verdict::kUnreadableEncoding},
    // In UTF-16 a character may hold the bytes of '=' and '"' (U+3D22), which are no markup.
    {"Utf16LittleEndian", Utf16Bytes(u"<a b='\u3d22\u223d' c\u3d3d\u3d3d='2' d='3'/>", false, true),
     Verdict::kGoOn},
    {"Utf16LittleEndianPastTheLimit", Utf16Bytes(u"<a b='1' c='\u3d22' d='3' e='4'/>", false, true),
     Verdict::kTooManyAttributes},
    {"Utf16BigEndianPastTheLimit", Utf16Bytes(u"<a b='1' c='\u3d22' d='3' e='4'/>", true, true),
     Verdict::kTooManyAttributes},
    {"Utf16WithoutMark",
     Utf16Bytes(u"<?xml version='1.0' encoding='UTF-16'?><a b='1' c='2' d='3' e='4'/>",
                false,
                false),
     Verdict::kTooManyAttributes},
    {"Utf16BigEndianWithoutMark",
     Utf16Bytes(u"<?xml version='1.0' encoding='utf-16'?><a b='1' c='2' d='3'/>", true, false),
     Verdict::kGoOn},
    {"Utf16DeclaringItsByteOrder",
     Utf16Bytes(u"<?xml version='1.0' encoding='UTF-16LE'?><a b='1'/>", false, true),
     Verdict::kGoOn},
    {"Utf16DeclaringAnotherEncoding",
     Utf16Bytes(u"<?xml version='1.0' encoding='ISO-8859-1'?><a b='1'/>", false, true),
     Verdict::kUnreadableEncoding},
    {"Utf16DeclaringTheOtherByteOrder",
     Utf16Bytes(u"<?xml version='1.0' encoding='UTF-16BE'?><a b='1'/>", false, true),
     Verdict::kUnreadableEncoding},
};

TEST(XmlAttributeCounterTest, CountsTheAttributesOfEachStartTagInEveryBlockSize) {
  for (const CountCase& c : kCases) {
    // 0 feeds everything at once. The other sizes end blocks at different places in delimiters
    // such as "-->" and "]]>", and the odd ones also split UTF-16 units in two.
    for (size_t block : {0, 1, 2, 3, 5, 7}) {
      EXPECT_EQ(Count(c.markup, block), c.verdict) << c.name << " in blocks of " << block;
    }
  }
}

TEST(XmlAttributeCounterTest, ADeclaredEncodingTheParserIgnoresChangesNothing) {
  // The same markup gives kUnreadableEncoding in the table above. With the flag set the declared
  // name has no say, but the second check shows that attributes are still counted.
  EXPECT_EQ(Count("<?xml version='1.0' encoding='utf-7'?><a b='1'/>", 0, true), Verdict::kGoOn);
  EXPECT_EQ(Count("<?xml version='1.0' encoding='utf-7'?>" + kFour, 0, true),
            Verdict::kTooManyAttributes);
}

TEST(XmlAttributeCounterTest, GivesTheLineOfTheRefusedTagAndStops) {
  XmlAttributeCounter counter(kLimit, false);
  const std::string markup = "<?xml version='1.0'?>\n<r>\n<!--\n-->\n<a b='1'\nc='2' d='3' e='4'/>";
  EXPECT_EQ(counter.Scan(markup.data(), markup.size()), Verdict::kTooManyAttributes);
  EXPECT_EQ(counter.line(), 5);
  // A harmless tag after the refusal changes nothing, so a caller may test the verdict after any
  // block.
  EXPECT_EQ(counter.Scan("<b/>", 4), Verdict::kTooManyAttributes) << "the verdict stays";
}

// The '>' that ends a piece of markup is told from one in a value, a comment or text, in
// every block size: the push parser hands a block that ends markup over on its own.
TEST(XmlAttributeCounterTest, CountsTheEndsOfMarkup) {
  // In StartAndEndTags the '>' in the value is passed over and the ends are those of a, c and the
  // end tag, which makes 3. A comment, a CDATA section or an instruction counts once, at its full
  // closing delimiter. A document type declaration also counts once, whatever is declared inside
  // its brackets. AnOpenTag stops within a value, so nothing has ended yet.
  const struct {
    const char* name;
    std::string markup;
    size_t ends;
  } cases[] = {
      {"StartAndEndTags", "<a b='>'><c/></a >", 3},
      {"TextAndValues", "<a b=\"x>y\" c='>>'>x > y &gt; z</a>", 2},
      {"Comment", "<a><!-- > -> -- > --></a>", 3},
      {"CData", "<a><![CDATA[ > ]> ]] > ]]></a>", 3},
      {"Instruction", "<?xml version='1.0'?><?pi > ? >?><a/>", 3},
      {"DocumentType", "<!DOCTYPE a [<!ENTITY x '>'><!ELEMENT a ANY>]><a/>", 2},
      {"AnOpenTag", "<a b='1' c='>", 0},
  };
  for (const auto& c : cases) {
    // The last size is the whole markup in one call. It is a size_t, and the others are written as
    // such because a braced list needs one type.
    for (size_t block : {size_t{1}, size_t{2}, size_t{3}, c.markup.size()}) {
      XmlAttributeCounter counter(kLimit, false);
      for (size_t at = 0; at < c.markup.size(); at += block)
        counter.Scan(c.markup.data() + at, std::min(block, c.markup.size() - at));
      // The count runs on over all calls to Scan, so the total after the last block is compared.
      EXPECT_EQ(counter.markup_ends(), c.ends) << c.name << " in blocks of " << block;
    }
  }
}

// Fewer than four bytes cannot be told apart, and cannot hold a tag past the limit.
TEST(XmlAttributeCounterTest, AShortDocumentGoesOn) {
  // Both inputs get the verdict that lets the parse go on, not kUnreadableEncoding, so judging
  // markup this short is left to the parser.
  EXPECT_EQ(Count("<a/", 0), Verdict::kGoOn);
  EXPECT_EQ(Count("", 0), Verdict::kGoOn);
}

}  // namespace
