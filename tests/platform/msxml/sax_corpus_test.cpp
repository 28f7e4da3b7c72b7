// Every page of the real documents goes through the reader and a copying handler; the
// copy must parse again to the same elements, attribute values and text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/msxml/sax_recorder_fixture.h"
#include "tests/support/test_package.h"
#include "tests/support/xml_escaped.h"

namespace {

// Writes the markup it is told about back out as text.
struct Copier : Recorder {
  std::string markup;
  HRESULT startElement(const WCHAR*,
                       int,
                       const WCHAR*,
                       int,
                       const WCHAR* q,
                       int ql,
                       ISAXAttributes* attributes) override {
    markup += "<" + xps_test::Utf8Of(q, ql);
    int count = 0;
    RETURN_IF_FAILED(attributes->getLength(&count));
    for (int i = 0; i < count; ++i) {
      const WCHAR* name = nullptr;
      const WCHAR* value = nullptr;
      int nameLength = 0;
      int valueLength = 0;
      RETURN_IF_FAILED(attributes->getQName(i, &name, &nameLength));
      RETURN_IF_FAILED(attributes->getValue(i, &value, &valueLength));
      markup += " " + xps_test::Utf8Of(name, nameLength) + "=\"" +
                xps_test::XmlEscaped(xps_test::Utf8Of(value, valueLength)) + "\"";
    }
    markup += ">";
    return S_OK;
  }
  HRESULT endElement(const WCHAR*, int, const WCHAR*, int, const WCHAR* q, int ql) override {
    markup += "</" + xps_test::Utf8Of(q, ql) + ">";
    return S_OK;
  }
  HRESULT characters(const WCHAR* text, int length) override {
    markup += xps_test::XmlEscaped(xps_test::Utf8Of(text, length));
    return S_OK;
  }
};

struct Page {
  std::string name;
  std::string bytes;
};

std::vector<Page> ReadPages(const std::string& package) {
  std::vector<Page> pages;
  const xps_test::TestPackage zip(package);
  for (const std::string& entry : zip.EntryNames()) {
    if (entry.size() < 6 || entry.substr(entry.size() - 6) != ".fpage")
      continue;
    pages.push_back({entry, zip.Read(entry)});
  }
  return pages;
}

TEST(SaxCorpus, EveryRealPageSurvivesACopy) {
  size_t pages = 0;
  for (const auto& file : std::filesystem::directory_iterator(XPS_CORPUS_DIR "/real")) {
    if (file.path().extension() != ".xps")
      continue;
    for (const Page& page : ReadPages(file.path().string())) {
      SCOPED_TRACE(file.path().filename().string() + " " + page.name);
      ++pages;
      SaxComOwner<Copier> original(new Copier());
      ASSERT_EQ(ParseBytes(page.bytes, original.get()), S_OK);
      SaxComOwner<Recorder> copy(new Recorder());
      ASSERT_EQ(ParseBytes(original->markup, copy.get()), S_OK);
      SaxComOwner<Recorder> again(new Recorder());
      ASSERT_EQ(ParseBytes(page.bytes, again.get()), S_OK);
      EXPECT_GT(again->Markup().size(), 2u);
      EXPECT_EQ(copy->Markup(), again->Markup());
    }
  }
  EXPECT_EQ(pages, 4u);
}

// The broken packages hold pages that break the markup rules in many ways: each parse
// either succeeds or fails cleanly, and a page that parses survives a copy as well.
TEST(SaxCorpus, BrokenPackagesParseOrFailCleanly) {
  size_t pages = 0;
  size_t refused = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(XPS_CORPUS_DIR "/broken")) {
    if (file.path().extension() != ".xps")
      continue;
    for (const Page& page : ReadPages(file.path().string())) {
      SCOPED_TRACE(file.path().string() + " " + page.name);
      ++pages;
      SaxComOwner<Copier> original(new Copier());
      testing::internal::CaptureStderr();
      const HRESULT hr = ParseBytes(page.bytes, original.get());
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
      if (FAILED(hr)) {
        EXPECT_TRUE(hr == SAX_E_MALFORMED || hr == SAX_E_DTD_PROHIBITED) << std::hex << hr;
        ++refused;
        continue;
      }
      SaxComOwner<Recorder> copy(new Recorder());
      ASSERT_EQ(ParseBytes(original->markup, copy.get()), S_OK);
    }
  }
  EXPECT_GT(pages, 100u);
  // A DOCTYPE and a truncated UTF-16 page are among them.
  EXPECT_GE(refused, 2u);
}

}  // namespace
