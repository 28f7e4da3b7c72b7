/*
 * Checks ReplacePartReferences and HasUriScheme. The first finds the part references in an
 * attribute value according to its form, hands each to a callback and rebuilds the value from the
 * answers: S_OK means a new text, S_FALSE that nothing was replaced. The second tells a reference
 * with a URI scheme from a part name.
 */
#include "xps/filter/framework/part_reference_syntax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each reference is handed over as it stands and as the part it names; the replacer here
// puts the part between brackets and keeps what begins with "/".
TEST(PartReferenceSyntaxTest, EachFormHandsOverItsReferences) {
  // A rewritten converted bitmap comes out with single spaces and no outer blanks. If the keyword
  // is followed by three words, the form does not match and the whole value counts as one
  // reference. One replaced reference is enough for S_OK, even when the other is kept. The profile
  // named Color must be replaced by position, since a text search would hit the end of
  // ContextColor first.
  const struct {
    const char* what;
    XDReferenceForm form;
    std::u16string value;
    std::vector<std::u16string> handed;  // text|part of each reference
    HRESULT hr;
    std::u16string result;  // with S_OK
  } cases[] = {
      {"a whole reference",
       XDReferenceForm::kWhole,
       u"a.dict",
       {u"a.dict|a.dict"},
       S_OK,
       u"[a.dict]"},
      {"a reference kept", XDReferenceForm::kWhole, u"/a.dict", {u"/a.dict|/a.dict"}, S_FALSE, u""},
      {"a font's face index",
       XDReferenceForm::kFont,
       u"f.ttf#1",
       {u"f.ttf#1|f.ttf"},
       S_OK,
       u"[f.ttf]#1"},
      {"a plain image", XDReferenceForm::kImage, u"a.png", {u"a.png|a.png"}, S_OK, u"[a.png]"},
      {"a converted bitmap",
       XDReferenceForm::kImage,
       u" {ColorConvertedBitmap\ta.png   p.icc } ",
       {u"a.png|a.png", u"p.icc|p.icc"},
       S_OK,
       u"{ColorConvertedBitmap [a.png] [p.icc]}"},
      {"a converted bitmap with one reference kept",
       XDReferenceForm::kImage,
       u"{ColorConvertedBitmap /a.png p.icc}",
       {u"/a.png|/a.png", u"p.icc|p.icc"},
       S_OK,
       u"{ColorConvertedBitmap /a.png [p.icc]}"},
      {"three words are no converted bitmap",
       XDReferenceForm::kImage,
       u"{ColorConvertedBitmap a b c}",
       {u"{ColorConvertedBitmap a b c}|{ColorConvertedBitmap a b c}"},
       S_OK,
       u"[{ColorConvertedBitmap a b c}]"},
      {"a context colour",
       XDReferenceForm::kColour,
       u"ContextColor p.icc 1,0,0,0",
       {u"p.icc|p.icc"},
       S_OK,
       u"ContextColor [p.icc] 1,0,0,0"},
      {"a profile whose name stands in the keyword too",
       XDReferenceForm::kColour,
       u"ContextColor Color 1,0,0,0",
       {u"Color|Color"},
       S_OK,
       u"ContextColor [Color] 1,0,0,0"},
      {"a plain colour", XDReferenceForm::kColour, u"#FF000000", {}, S_FALSE, u""},
      {"no colour at all", XDReferenceForm::kColour, u"Red", {}, S_FALSE, u""},
      {"no form", XDReferenceForm::kNone, u"a.png", {}, S_FALSE, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::u16string> handed;
    // The text begins with the part, so what follows it can be cut off by length: f.ttf#1 has a
    // part of 5 characters, and #1 is put back after the bracket.
    const XDReferenceReplacer replace = [&handed](const XDPartReference& reference,
                                                  std::u16string* text) {
      handed.push_back(std::u16string(reference.text) + u"|" + std::u16string(reference.part));
      if (reference.text.substr(0, 1) == u"/")
        return S_FALSE;
      *text = u"[" + std::u16string(reference.part) + u"]" +
              std::u16string(reference.text.substr(reference.part.size()));
      return S_OK;
    };
    // The preset text tells a result left alone from one that was emptied.
    std::u16string result = u"untouched";
    EXPECT_EQ(ReplacePartReferences(c.form, c.value, replace, &result), c.hr);
    EXPECT_EQ(handed, c.handed);
    EXPECT_EQ(result, c.hr == S_OK ? c.result : u"untouched");
  }
}

TEST(PartReferenceSyntaxTest, TheFirstFailureEndsTheWalk) {
  // The value below holds two references, so a count of 1 shows that the second was not handed
  // over.
  int calls = 0;
  const XDReferenceReplacer fail = [&calls](const XDPartReference&, std::u16string*) {
    ++calls;
    return E_INVALIDARG;
  };
  std::u16string result = u"untouched";
  EXPECT_EQ(
      ReplacePartReferences(XDReferenceForm::kImage, u"{ColorConvertedBitmap a b}", fail, &result),
      E_INVALIDARG);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result, u"untouched");
  // The missing result wins over the callback's E_INVALIDARG.
  EXPECT_EQ(ReplacePartReferences(XDReferenceForm::kWhole, u"a", fail, nullptr), E_POINTER);
}

TEST(PartReferenceSyntaxTest, AUriWithASchemeNamesNoPart) {
  // A scheme is a letter followed by letters, digits, plus, minus or point, up to a colon; a
  // leading blank is skipped.
  for (std::u16string_view scheme :
       {u"http://example.com/a.png", u" file:a", u"pack:font.ttf", u"x-y.z+1:rest"})
    EXPECT_TRUE(HasUriScheme(scheme)) << testing::PrintToString(scheme);
  // A colon alone does not make a scheme: 1a:b starts with a digit, a b:c has a blank before the
  // colon, and in Fonts/a:b.ttf a slash comes first.
  for (std::u16string_view part :
       {u"a.png", u"/Resources/a:b.png", u"Fonts/a:b.ttf", u"1a:b", u"a b:c", u"", u"{x:y}"})
    EXPECT_FALSE(HasUriScheme(part)) << testing::PrintToString(part);
}

}  // namespace
