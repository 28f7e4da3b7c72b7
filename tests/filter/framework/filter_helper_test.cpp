#include "xps/filter/framework/filter_helper.h"

#include <gtest/gtest.h>

#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_font.h"
#include "tests/support/fake_part_image.h"

namespace {

using xps_test::FakeFixedPage;
using xps_test::FakePartFont;
using xps_test::FakePartImage;

TEST(FilterHelperTest, CopiesEveryResourceInOrder) {
  auto source = FakeFixedPage::Create(u"/1.fpage");
  auto target = FakeFixedPage::Create(u"/2.fpage");
  source->AddResource(FakePartImage::Create(u"/Resources/a.png"));
  source->AddResource(FakePartFont::Create(u"/Resources/f.ttf"));
  source->AddResource(FakePartImage::Create(u"/Resources/b.png"));
  CXDFilterHelper helper;
  ASSERT_EQ(helper.CopyPageResources(source.get(), target.get()), S_OK);
  ASSERT_EQ(target->resources().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(target->resources()[i].uri, source->resources()[i].uri);
    EXPECT_EQ(target->resources()[i].part.get(), source->resources()[i].part.get());
  }
}

TEST(FilterHelperTest, APageWithoutResourcesAttachesNothing) {
  auto source = FakeFixedPage::Create(u"/1.fpage");
  auto target = FakeFixedPage::Create(u"/2.fpage");
  CXDFilterHelper helper;
  EXPECT_EQ(helper.CopyPageResources(source.get(), target.get()), S_OK);
  EXPECT_TRUE(target->partsSet().empty());
}

TEST(FilterHelperTest, StopsAtTheFirstFailure) {
  auto source = FakeFixedPage::Create(u"/1.fpage");
  auto target = FakeFixedPage::Create(u"/2.fpage");
  source->AddResource(FakePartImage::Create(u"/Resources/a.png"));
  source->AddResource(FakePartImage::Create(u"/Resources/b.png"));
  target->FailSetPagePart(E_ACCESSDENIED);
  CXDFilterHelper helper;
  EXPECT_EQ(helper.CopyPageResources(source.get(), target.get()), E_ACCESSDENIED);
  // The second resource was never offered.
  ASSERT_EQ(target->partsSet().size(), 1u);
  EXPECT_EQ(target->partsSet()[0].uri, u"/Resources/a.png");
}

TEST(FilterHelperTest, NeedsBothPages) {
  auto page = FakeFixedPage::Create(u"/1.fpage");
  CXDFilterHelper helper;
  EXPECT_EQ(helper.CopyPageResources(nullptr, page.get()), E_POINTER);
  EXPECT_EQ(helper.CopyPageResources(page.get(), nullptr), E_POINTER);
}

}  // namespace
