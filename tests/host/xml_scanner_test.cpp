#include "xps/host/xml_scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "xps/host/host_limits.h"

namespace {

std::optional<std::string> ScanPage(const std::string& markup) {
  return XmlScanner::Scan(reinterpret_cast<const uint8_t*>(markup.data()), markup.size(),
                          [](const XmlElement&) { return std::optional<std::string>(); });
}

std::string PageWithPathData(size_t bytes) {
  return "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" "
         "Height=\"1056\"><Path Data=\"M 0,0" +
         std::string(bytes, ' ') + "\"/></FixedPage>";
}

}  // namespace

// Real pages hold Data and Indices values beyond libxml2's own 10,000,000-byte cap.
TEST(XmlScannerTest, ReadsAValueOfElevenMegabytes) {
  EXPECT_EQ(ScanPage(PageWithPathData(11 * 1024 * 1024)), std::nullopt);
}

TEST(XmlScannerTest, RefusesAValueBeyondTheHostsLimit) {
  const std::optional<std::string> failure =
      ScanPage(PageWithPathData(host_limits::kMaxMarkupValueBytes + 1));
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("attribute value is longer than"), std::string::npos) << *failure;
}

// libxml2 stops at bytes its decoder cannot convert without calling the markup malformed.
TEST(XmlScannerTest, RefusesBytesTheDeclaredEncodingCannotDecode) {
  testing::internal::CaptureStderr();
  const std::optional<std::string> failure =
      ScanPage("<?xml version=\"1.0\" encoding=\"utf-7\"?>\n<Res\x02ource/>");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("not well-formed"), std::string::npos) << *failure;
}
