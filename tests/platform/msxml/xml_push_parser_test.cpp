// The push parser hands a document to libxml2 as it comes: whatever the blocks, every tag
// reaches the callbacks whole, and none while bytes of the document are still gathered
// here, so that a long tag is never held twice when it is reported.
#include "xps/platform/msxml/xml_push_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Reported {
  std::string name;
  size_t value_bytes;  // of all its attributes
  size_t held;         // what the push parser still held when it was reported
};

struct Reports {
  XmlPushParser* parser = nullptr;
  std::vector<Reported> reported;
};

void OnStart(void* user,
             const xmlChar* localName,
             const xmlChar*,
             const xmlChar*,
             int,
             const xmlChar**,
             int attributeCount,
             int,
             const xmlChar** attributes) {
  auto* run = static_cast<Reports*>(static_cast<xmlParserCtxtPtr>(user)->_private);
  size_t bytes = 0;
  for (int i = 0; i < attributeCount; ++i)
    bytes += static_cast<size_t>(attributes[5 * i + 4] - attributes[5 * i + 3]);
  run->reported.push_back({reinterpret_cast<const char*>(localName), bytes, run->parser->held()});
}

xmlSAXHandler Handler() {
  xmlSAXHandler handler = {};
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = OnStart;
  return handler;
}

struct Case {
  const char* name;
  std::string markup;
  std::vector<std::pair<std::string, size_t>> expected;  // name and value bytes of each tag
};

constexpr size_t kLong = 1 << 20;

std::string LongTag(const char* name, char filler) {
  return std::string("<") + name + " v=\"" + std::string(kLong, filler) + "\"/>";
}

TEST(XmlPushParserTest, ReportsEachTagWholeAndOnlyOnceNothingIsHeldBack) {
  const Case cases[] = {
      {"a long tag among short ones",
       "<r><a/>" + LongTag("b", 'x') + "<c w='1'/><d/></r>",
       {{"r", 0}, {"a", 0}, {"b", kLong}, {"c", 1}, {"d", 0}}},
      {"a long tag at the end of the document",
       "<r>" + LongTag("b", 'x') + "</r>",
       {{"r", 0}, {"b", kLong}}},
      {"two long tags in a row",
       "<r>" + LongTag("b", 'x') + LongTag("c", 'y') + "</r>",
       {{"r", 0}, {"b", kLong}, {"c", kLong}}},
      {"a long comment before a long tag",
       "<r><!--" + std::string(kLong, '>') + "-->" + LongTag("b", '>') + "</r>",
       {{"r", 0}, {"b", kLong}}},
  };
  for (const Case& c : cases) {
    for (size_t block : {size_t{1000}, size_t{4097}, size_t{64 * 1024}}) {
      Reports run;
      XmlPushParser parser(Handler(), nullptr, &run, 0, 256);
      run.parser = &parser;
      for (size_t at = 0; at < c.markup.size(); at += block)
        ASSERT_TRUE(parser.Push(c.markup.data() + at, std::min(block, c.markup.size() - at)));
      ASSERT_TRUE(parser.Finish());
      ASSERT_NE(parser.context(), nullptr);
      EXPECT_EQ(parser.context()->wellFormed, 1) << c.name << " in blocks of " << block;
      ASSERT_EQ(run.reported.size(), c.expected.size()) << c.name << " in blocks of " << block;
      for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(run.reported[i].name, c.expected[i].first) << c.name;
        EXPECT_EQ(run.reported[i].value_bytes, c.expected[i].second) << c.name;
        EXPECT_EQ(run.reported[i].held, 0u)
            << c.name << ": <" << c.expected[i].first << "> in blocks of " << block;
      }
    }
  }
}

}  // namespace
