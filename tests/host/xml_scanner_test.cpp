#include "xps/host/xml_scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dom_documents.h"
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
      ScanPage("<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n<Res\xC3\xA9ource/>");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("not well-formed"), std::string::npos) << *failure;
}

namespace {

// A page whose one Path has count attributes besides its Data, namespace declarations
// among them when declarations is set.
std::string PageWithAttributes(size_t count, bool declarations) {
  std::string path = "<Path Data=\"M 0,0 L 1,1\"";
  for (size_t i = 1; i < count; ++i) {
    const std::string n = std::to_string(i);
    path += declarations ? " xmlns:p" + n + "=\"urn:p\"" : " A" + n + "=\"=>\"";
  }
  return "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\">\n" + path +
         "/></FixedPage>";
}

}  // namespace

// libxml2 compares each attribute with every one before it: an element of more than the
// limit is refused before it reads them, namespace declarations counted, in UTF-16 too.
TEST(XmlScannerTest, RefusesAnElementOfMoreAttributesThanTheLimit) {
  const std::string expected = "an element on line 2 has more than 256 attributes";
  for (bool declarations : {false, true}) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(std::string(declarations ? "declarations" : "attributes") +
                   (wide ? " in UTF-16" : ""));
      auto encode = [&](const std::string& page) {
        return wide ? xps_test::Utf16Bytes(xps_test::Utf16Of(page), false, true) : page;
      };
      const size_t most = host_limits::kMaxMarkupAttributes;
      EXPECT_EQ(ScanPage(encode(PageWithAttributes(most, declarations))), std::nullopt);
      EXPECT_EQ(ScanPage(encode(PageWithAttributes(most + 1, declarations))), expected);
      EXPECT_EQ(ScanPage(encode(PageWithAttributes(20000, declarations))), expected);
    }
  }
}

// An encoding in which letters can stand for '<' and '=' would hide markup from the count.
TEST(XmlScannerTest, RefusesMarkupInAnEncodingThatCanHideMarkup) {
  const std::optional<std::string> failure =
      ScanPage("<?xml version=\"1.0\" encoding=\"UTF-7\"?><FixedPage/>");
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("encoding"), std::string::npos) << *failure;
  EXPECT_EQ(ScanPage("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><FixedPage A=\"\xE9\"/>"),
            std::nullopt);
}
