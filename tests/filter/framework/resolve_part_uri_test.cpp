#include "xps/filter/framework/resolve_part_uri.h"

#include <string>

#include <gtest/gtest.h>

#include "xps/filter/framework/bstr.h"

namespace {

struct ResolveCase {
  const char16_t* base;
  const char16_t* reference;
  const char16_t* expected;
};

void PrintTo(const ResolveCase& c, std::ostream* os) {
  std::u16string base(c.base), reference(c.reference);
  *os << std::string(base.begin(), base.end()) << " + "
      << std::string(reference.begin(), reference.end());
}

class ResolvePartUriTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvePartUriTest, GivesTheAbsolutePartName) {
  CXDBstr base(GetParam().base);
  CXDBstr reference(GetParam().reference);
  CXDBstr result;
  ASSERT_EQ(ResolvePartUri(base.Get(), reference.Get(), result.Put()), S_OK);
  EXPECT_EQ(std::u16string(result.Text()), std::u16string(GetParam().expected));
  // The inputs are left as they were.
  EXPECT_EQ(std::u16string(base.Text()), std::u16string(GetParam().base));
  EXPECT_EQ(std::u16string(reference.Text()), std::u16string(GetParam().reference));
}

constexpr const char16_t* kPage = u"/Documents/1/Pages/1.fpage";

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ResolvePartUriTest,
    testing::Values(
        // Relative references against a page's folder.
        ResolveCase{kPage, u"../Resources/a.dict", u"/Documents/1/Resources/a.dict"},
        ResolveCase{kPage, u"./image.png", u"/Documents/1/Pages/image.png"},
        ResolveCase{kPage, u"image.png", u"/Documents/1/Pages/image.png"},
        ResolveCase{kPage, u"Images/a/b.png", u"/Documents/1/Pages/Images/a/b.png"},
        ResolveCase{kPage, u"../../../Resources/x.png", u"/Resources/x.png"},
        ResolveCase{kPage, u"a/./b/../c.png", u"/Documents/1/Pages/a/c.png"},
        ResolveCase{kPage, u"..//Resources//a.dict", u"/Documents/1/Resources/a.dict"},
        // Absolute references stay as they are.
        ResolveCase{kPage, u"/Resources/image.png", u"/Resources/image.png"},
        // Absolute references with dot segments start from the root, not the folder.
        ResolveCase{kPage, u"/Resources/../Images/x.png", u"/Images/x.png"},
        // ".." never climbs above the root.
        ResolveCase{u"/1.fpage", u"image.png", u"/image.png"},
        ResolveCase{u"/1.fpage", u"../../x.png", u"/x.png"},
        ResolveCase{u"/1.fpage", u"../", u""},
        // Blanks around a reference are cut off.
        ResolveCase{kPage, u"  image.png ", u"/Documents/1/Pages/image.png"},
        ResolveCase{kPage, u"  /Resources/image.png\t", u"/Resources/image.png"},
        ResolveCase{kPage, u" ../Resources/a.dict ", u"/Documents/1/Resources/a.dict"},
        // Part names may contain blanks: only "/" separates segments.
        ResolveCase{u"/Documents/1/Pages/My Page.fpage", u"image.png",
                    u"/Documents/1/Pages/image.png"},
        ResolveCase{u"/My Documents/1/Page 1.fpage", u"../My Resources/a b.dict",
                    u"/My Documents/My Resources/a b.dict"},
        ResolveCase{kPage, u"./Tile Image.png", u"/Documents/1/Pages/Tile Image.png"},
        ResolveCase{kPage, u"Tile Image.png", u"/Documents/1/Pages/Tile Image.png"}));

TEST(ResolvePartUriErrorsTest, EmptyInputsAreRefusedAndTheResultUntouched) {
  CXDBstr page(kPage);
  CXDBstr empty(u"");
  BSTR result = reinterpret_cast<BSTR>(&page);  // a marker: must stay as it is
  const BSTR marker = result;
  EXPECT_EQ(ResolvePartUri(empty.Get(), page.Get(), &result), E_INVALIDARG);
  EXPECT_EQ(ResolvePartUri(page.Get(), empty.Get(), &result), E_INVALIDARG);
  EXPECT_EQ(ResolvePartUri(nullptr, page.Get(), &result), E_INVALIDARG);
  EXPECT_EQ(ResolvePartUri(page.Get(), nullptr, &result), E_INVALIDARG);
  EXPECT_EQ(result, marker);
  EXPECT_EQ(ResolvePartUri(page.Get(), page.Get(), nullptr), E_POINTER);
}

}  // namespace
