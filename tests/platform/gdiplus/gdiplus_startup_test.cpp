/*
 * Tests that GDI+ startup refuses bad arguments, and that each successful startup gets its own
 * token, which counts as open until its first shutdown.
 */
#include "xps/platform/gdiplus/gdiplus_startup.h"

#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;

TEST(GdiplusStartupTest, ChecksItsArguments) {
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
  EXPECT_EQ(GdiplusStartup(&token, nullptr, nullptr), InvalidParameter);
  input.GdiplusVersion = 2;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
  // Back to a supported version, so the refusal below comes from suppressing the background thread
  // while passing no output structure.
  input.GdiplusVersion = 1;
  input.SuppressBackgroundThread = TRUE;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), InvalidParameter);
  // None of the refused calls may write a token.
  EXPECT_EQ(token, 0u);
}

TEST(GdiplusStartupTest, EachStartUpHasItsOwnToken) {
  // Counts are compared with this baseline, so startups already open in the process do not matter.
  const int before = GdiplusOpenStartupsForTesting();
  GdiplusStartupInput input;
  ULONG_PTR first = 0;
  ULONG_PTR second = 0;
  ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
  ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(GdiplusOpenStartupsForTesting(), before + 2);
  GdiplusShutdown(first);
  GdiplusShutdown(first);  // a second shutdown of a token is ignored
  GdiplusShutdown(0);
  // Three shutdown calls close just one startup; the second must stay open.
  EXPECT_EQ(GdiplusOpenStartupsForTesting(), before + 1);
  GdiplusShutdown(second);
  EXPECT_EQ(GdiplusOpenStartupsForTesting(), before);
}

}  // namespace
