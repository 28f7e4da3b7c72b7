#include "xps/filter/framework/absolute_part_reference.h"

#include <string>

#include <gtest/gtest.h>

#include "xps/filter/framework/bstr.h"

namespace {

constexpr char16_t kBase[] = u"/Documents/1/Resources/Marks.dict";

struct ReferenceCase {
  const char* name;
  // The element's local name; the cases are elements of the XPS namespace.
  std::u16string element;
  std::u16string attribute;
  std::u16string value;
  std::u16string expected;  // empty: the value stays as it is (S_FALSE)
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
  *os << c.name;
}

class AbsolutePartReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(AbsolutePartReferenceTest, RelativeReferencesResolveAgainstTheBase) {
  const ReferenceCase& c = GetParam();
  CXDBstr base(kBase);
  const std::u16string untouched = u"untouched";
  std::u16string result = untouched;
  const HRESULT hr = AbsolutePartReference(base.Get(), c.element == u"ResourceDictionary",
                                           c.attribute, c.value, &result);
  if (c.expected.empty()) {
    EXPECT_EQ(hr, S_FALSE);
    EXPECT_EQ(result, untouched);
  } else {
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(result, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Attributes,
    AbsolutePartReferenceTest,
    testing::Values(
        ReferenceCase{"ImageSourceParent", u"ImageBrush", u"ImageSource", u"../Images/tile.png",
                      u"/Documents/1/Images/tile.png"},
        ReferenceCase{"ImageSourceBeside", u"ImageBrush", u"ImageSource", u"tile.png",
                      u"/Documents/1/Resources/tile.png"},
        ReferenceCase{"ImageSourceDot", u"ImageBrush", u"ImageSource", u"./Images/tile.png",
                      u"/Documents/1/Resources/Images/tile.png"},
        ReferenceCase{"ImageSourceAbsolute", u"ImageBrush", u"ImageSource", u"/Images/tile.png",
                      u""},
        ReferenceCase{"ImageSourceBlanksTrimmed", u"ImageBrush", u"ImageSource", u" tile.png ",
                      u"/Documents/1/Resources/tile.png"},
        ReferenceCase{"ConvertedBitmap", u"ImageBrush", u"ImageSource",
                      u"{ColorConvertedBitmap ../Images/a.tif  sRGB.icc}",
                      u"{ColorConvertedBitmap /Documents/1/Images/a.tif "
                      u"/Documents/1/Resources/sRGB.icc}"},
        ReferenceCase{"ConvertedBitmapHalfAbsolute", u"ImageBrush", u"ImageSource",
                      u"{ColorConvertedBitmap /a.tif sRGB.icc}",
                      u"{ColorConvertedBitmap /a.tif /Documents/1/Resources/sRGB.icc}"},
        ReferenceCase{"ConvertedBitmapAbsolute", u"ImageBrush", u"ImageSource",
                      u"{ColorConvertedBitmap /a.tif /p.icc}", u""},
        ReferenceCase{"FontUri", u"Glyphs", u"FontUri", u"../Fonts/f.odttf",
                      u"/Documents/1/Fonts/f.odttf"},
        ReferenceCase{"NestedDictionary", u"ResourceDictionary", u"Source", u"Other.dict",
                      u"/Documents/1/Resources/Other.dict"},
        ReferenceCase{"SourceOfAnotherElement", u"Canvas", u"Source", u"Other.dict", u""},
        ReferenceCase{"ContextColorFill", u"Path", u"Fill",
                      u"ContextColor ../Profiles/cmyk.icc 1,0.5,0.25,0,1",
                      u"ContextColor /Documents/1/Profiles/cmyk.icc 1,0.5,0.25,0,1"},
        ReferenceCase{"ContextColorStroke", u"Path", u"Stroke", u"ContextColor p.icc 1,0,0,0,0",
                      u"ContextColor /Documents/1/Resources/p.icc 1,0,0,0,0"},
        ReferenceCase{"ContextColorOfABrush", u"SolidColorBrush", u"Color",
                      u"ContextColor p.icc 1,0,0,0,0",
                      u"ContextColor /Documents/1/Resources/p.icc 1,0,0,0,0"},
        ReferenceCase{"ContextColorAbsolute", u"GradientStop", u"Color",
                      u"ContextColor /p.icc 1,0,0,0,0", u""},
        ReferenceCase{"PlainColour", u"Path", u"Fill", u"#FF0000", u""},
        ReferenceCase{"ScRgbColour", u"SolidColorBrush", u"Color", u"sc#1,0.5,0.5,0.5", u""},
        ReferenceCase{"StaticResource", u"Path", u"Fill", u"{StaticResource Brush}", u""},
        ReferenceCase{"StaticResourceImage", u"ImageBrush", u"ImageSource",
                      u"{StaticResource Picture}", u""},
        ReferenceCase{"Scheme", u"ImageBrush", u"ImageSource", u"http://example.com/a.png", u""},
        ReferenceCase{"PackScheme", u"Glyphs", u"FontUri", u"pack:font.ttf", u""},
        ReferenceCase{"ColonAfterSlash", u"Glyphs", u"FontUri", u"Fonts/a:b.ttf",
                      u"/Documents/1/Resources/Fonts/a:b.ttf"},
        ReferenceCase{"OtherAttribute", u"ImageBrush", u"Viewbox", u"0,0,8,8", u""},
        ReferenceCase{"NotAReferenceOfPathData", u"Path", u"Data", u"M 0,0 L 1,1", u""},
        ReferenceCase{"EmptyValue", u"ImageBrush", u"ImageSource", u"", u""},
        // ".." at the root resolves to no part: left as it stood.
        ReferenceCase{"NothingLeft", u"ImageBrush", u"ImageSource", u"../../..", u""}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

TEST(AbsolutePartReferenceArgumentsTest, NullAndEmptyArguments) {
  CXDBstr base(kBase);
  CXDBstr empty(u"");
  std::u16string result;
  EXPECT_EQ(AbsolutePartReference(base.Get(), false, u"ImageSource", u"tile.png", nullptr),
            E_POINTER);
  EXPECT_EQ(AbsolutePartReference(empty.Get(), false, u"ImageSource", u"tile.png", &result),
            E_INVALIDARG);
  EXPECT_EQ(AbsolutePartReference(nullptr, false, u"ImageSource", u"tile.png", &result),
            E_INVALIDARG);
  EXPECT_TRUE(result.empty());
}

}  // namespace
