#include "xps/filter/framework/ansi_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiStringTest, ReserveFollowsTheSameDoubling) {
  CXDAnsiString s;
  s.Reserve(0);
  EXPECT_EQ(s.GetCapacity(), 128u);
  s.Reserve(128);
  EXPECT_EQ(s.GetCapacity(), 256u);
  CXDAnsiString t;
  t.Reserve(300);
  EXPECT_EQ(t.GetCapacity(), 512u);
}

TEST(AnsiStringTest, ConvertsFromWideText) {
  CXDAnsiString s(u"Form \u00E9");
  EXPECT_EQ(std::string(s.GetBuffer()), "Form \xE9");
  EXPECT_EQ(s.GetLength(), 6);

  CXDAnsiString empty(u"");
  try {
    empty.GetCapacity();
    ADD_FAILURE() << "an empty text makes no block";
  } catch (const CXDException& e) {
    EXPECT_EQ(e.GetHResult(), E_PENDING);
  }
  EXPECT_EQ(std::string(empty.GetBuffer()), "");

  try {
    CXDAnsiString wide(u"\u65E5\u672C");
    ADD_FAILURE();
  } catch (const CXDException& e) {
    EXPECT_EQ(e.GetHResult(), E_FAIL);
  }
}

TEST(AnsiStringTest, FormatsNarrowTextWithWideArguments) {
  CXDAnsiString s;
  s.Format("%ld=%ws,%d,%ws\r\n", static_cast<LONG>(1), u"/Resources/a.png", 3, u"image/png");
  EXPECT_EQ(std::string(s.GetBuffer()), "1=/Resources/a.png,3,image/png\r\n");
  s.Format("%0200d", 5);
  EXPECT_EQ(s.GetLength(), 200);
  EXPECT_EQ(s.GetCapacity(), 256u);
  try {
    s.Format(nullptr);
    ADD_FAILURE();
  } catch (const CXDException& e) {
    EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
  }
}

}  // namespace
