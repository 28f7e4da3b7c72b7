#include "xps/filter/filters/layout/sheets/blank_page.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_write_stream.h"
#include "tests/support/markup_tree.h"
#include "tests/support/part_content.h"
#include "tests/support/recording_consumer.h"

using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::RecordingConsumer;
using xps_test::SentKind;

namespace {

TEST(BlankPageTest, WritesANewEmptyPageOfItsSize) {
  ComRef<RecordingConsumer> consumer = RecordingConsumer::Create();
  CXDBlankPage page({816, 1056}, {9.6, 9.6, 796.8, 1036.8});
  EXPECT_TRUE(page.IsReady());
  ASSERT_EQ(page.Write(consumer), S_OK);
  ASSERT_EQ(consumer->newParts().size(), 1u);
  const std::u16string name = consumer->newParts()[0].uri;
  EXPECT_EQ(name.rfind(u"ZOLayout_FP_", 0), 0u);
  ASSERT_EQ(consumer->sent().size(), 1u);
  EXPECT_EQ(consumer->sent()[0].kind, SentKind::FixedPage);
  EXPECT_EQ(consumer->sent()[0].uri, name);
  xps_test::MarkupElement tree;
  ASSERT_TRUE(xps_test::ParseMarkupTree(consumer->NewPartContent(name), &tree));
  EXPECT_EQ(*tree.Attribute("Width"), "816.000000");
  EXPECT_EQ(*tree.Attribute("Height"), "1056.000000");
  EXPECT_TRUE(tree.children.empty());
  IFixedPage* held = nullptr;
  page.GetFixedPage(&held);
  EXPECT_EQ(xps_test::PartUri(held), name);
}

TEST(BlankPageTest, APageThatCannotBeMadeOrSentIsAnError) {
  ComRef<RecordingConsumer> refusing = RecordingConsumer::Create();
  refusing->RefuseAllNewParts(E_ACCESSDENIED);
  CXDBlankPage page({816, 1056}, {0, 0, 816, 1056});
  EXPECT_EQ(page.Write(refusing), E_ACCESSDENIED);
  EXPECT_TRUE(refusing->sent().empty());

  ComRef<RecordingConsumer> failing = RecordingConsumer::Create();
  failing->FailSendAt(0, E_ABORT);
  EXPECT_EQ(page.Write(failing), E_ABORT);

  CXDBlankPage unbounded({std::numeric_limits<double>::infinity(), 1056}, {0, 0, 1, 1});
  ComRef<RecordingConsumer> consumer = RecordingConsumer::Create();
  EXPECT_EQ(unbounded.Write(consumer), E_INVALIDARG);
  EXPECT_TRUE(consumer->newParts().empty());
  EXPECT_EQ(page.Write(nullptr), E_POINTER);
}

TEST(BlankPageTest, MovesNowhereAndDrawsNothingOnASheet) {
  CXDBlankPage page({816, 1056}, {10, 20, 700, 900});
  EXPECT_EQ(page.Translate(5, 5), S_OK);
  EXPECT_EQ(page.Scale(2), S_OK);
  EXPECT_EQ(page.Rotate180(), S_OK);
  const CXDMatrix twice(2, 0, 0, 2, 0, 0);
  EXPECT_EQ(page.AppendMatrix(&twice), S_OK);
  CXDMatrix out(3, 0, 0, 3, 0, 0);
  EXPECT_EQ(page.GetMatrix(&out), S_OK);
  const CXDMatrix untouched(3, 0, 0, 3, 0, 0);
  EXPECT_TRUE(out.Equals(&untouched));

  // The quarter turn only exchanges the sides.
  EXPECT_EQ(page.Rotate90(0), S_OK);
  CXDSize size;
  page.GetSize(&size);
  EXPECT_EQ(size.width, 1056);
  EXPECT_EQ(size.height, 816);
  CXDRect content;
  page.GetContentRect(&content);
  EXPECT_EQ(content.x, 20);
  EXPECT_EQ(content.width, 900);

  ComRef<xps_test::FakeWriteStream> stream = xps_test::FakeWriteStream::Create();
  ComRef<FakeFixedPage> sheet = FakeFixedPage::Create(u"/sheet.fpage");
  CXDFilterHelper helper;
  EXPECT_EQ(page.WriteAsCanvas(stream, sheet, &helper, 1), S_OK);
  EXPECT_EQ(stream->content(), "");
  BSTR text = nullptr;
  EXPECT_EQ(page.GetCanvasClose(&text), S_OK);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(page.GetExtraMarkup(&text), S_OK);
  EXPECT_EQ(text, nullptr);
}

}  // namespace
