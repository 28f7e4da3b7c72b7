// The per-page settings list read from a job ticket: which elements become entries, what
// an entry holds, and where the reading stops.
#include "xps/filter/printticket/per_page_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/printticket/per_page_fixture.h"
#include "tests/filter/printticket/ticket_reader_fixture.h"

#include "tests/support/ticket_builder.h"

namespace {

using xps_test::ComRef;
using xps_test::TicketBuilder;
using xps_test::TicketNs;

// The reader's answer when the setting is absent, and when an ON element lacks its mode or its
// page text.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// One list element; a null field is left out of the ticket.
struct Element {
  // Becomes part of the keyword, so a case may leave gaps or start at 10.
  int n;
  const char* state;
  // The defaults make an element complete, so a case spells out what it changes. An empty string
  // still writes the page text, while nullptr drops the whole feature.
  const char* pages = "7";
  const char* mode = "Print";
  const char* tab = nullptr;
  const char* tabText = nullptr;
};

// Keyword(10, "Mode") gives "JobZOdmPerPageSettingListElement10Mode". Without a suffix it names
// the element itself.
std::string Keyword(int n, const char* suffix = "") {
  return "JobZOdmPerPageSettingListElement" + std::to_string(n) + suffix;
}

// Builds the ticket in two passes: the elements go inside the setting, their page and tab texts
// after it has been closed. With a null setting the elements are left out, but their texts are
// still written.
ComRef<IXMLDOMDocument2> ListTicket(const char* setting,
                                    const std::vector<Element>& elements,
                                    const xps_test::TicketPrefixes& prefixes = {}) {
  TicketBuilder ticket(prefixes);
  if (setting != nullptr) {
    ticket.Zodm("JobZOdmPerPageSetting", setting);
    for (const Element& e : elements) {
      // Stays open until the End() at the foot of the loop, so that Mode and Tab land inside their
      // element.
      ticket.Zodm(Keyword(e.n), e.state);
      if (e.mode != nullptr)
        ticket.Zodm(Keyword(e.n, "Mode"), e.mode).End();
      if (e.tab != nullptr)
        ticket.Zodm(Keyword(e.n, "Tab"), e.tab).End();
      ticket.End();
    }
    ticket.End();
  }
  // The reader has to find these texts by the numbered keyword, since they are not nested under
  // the element they belong to.
  for (const Element& e : elements) {
    if (e.pages != nullptr)
      ticket.Zodm(Keyword(e.n, "PageNumberText"), "")
          .Scored(TicketNs::kZodm, "Ref", e.pages, "string")
          .End();
    if (e.tabText != nullptr)
      ticket.Zodm(Keyword(e.n, "TabText"), "")
          .Scored(TicketNs::kZodm, "Ref", e.tabText, "string")
          .End();
  }
  return ticket.Load();
}

using ticket_reader_test::PrefixVariants;
using ticket_reader_test::Utf8;

using per_page_test::ListIndexes;

TEST(PerPageReaderTest, TheSettingIsOnOnlyForOn) {
  struct Case {
    const char* option;
    HRESULT result;
    int32_t on;
  } cases[] = {{"ON", S_OK, 1}, {"OFF", S_OK, 0}, {"Other", S_OK, 0}, {nullptr, kNotFound, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option != nullptr ? c.option : "(absent)");
    ComRef<IXMLDOMDocument2> ticket = ListTicket(c.option, {});
    ASSERT_TRUE(ticket);
    CXDPerPageReader reader(ticket);
    CXDPerPageSettings settings;
    // 7 is neither on nor off, so the absent case shows that a failed read leaves the field as it
    // was.
    settings.on = 7;
    EXPECT_EQ(reader.GetPerPageSetting(&settings), c.result);
    EXPECT_EQ(settings.on, c.on);
    EXPECT_EQ(reader.GetPerPageSetting(nullptr), E_POINTER);
  }
}

// ReadListElements appends as it goes, so result and entries are checked together. With element 2
// set to "Maybe" the call fails with E_FAIL, yet entry 1 stays in the list and element 3 is not
// reached. A list holding nothing but element 10 ends at the absent element 1 and is an empty
// success.
TEST(PerPageReaderTest, ElementStatesDecideTheEntries) {
  struct Case {
    const char* what;
    std::vector<Element> elements;
    HRESULT result;
    std::vector<int32_t> entries;
  } cases[] = {
      {"the first absent element ends the list", {{1, "ON"}, {2, "ON"}, {4, "ON"}}, S_OK, {1, 2}},
      {"Warn and OFF give no entry", {{1, "Warn"}, {2, "OFF"}}, S_OK, {}},
      {"an unlisted mode skips its element", {{1, "ON", "7", "Sideways"}, {2, "ON"}}, S_OK, {2}},
      {"an element option outside the table stops the reading",
       {{1, "ON"}, {2, "Maybe"}, {3, "ON"}},
       E_FAIL,
       {1}},
      {"an ON element without a page text ends the read",
       {{1, "ON"}, {2, "ON", nullptr}, {3, "ON"}},
       kNotFound,
       {1}},
      {"an ON element without a mode ends the read",
       {{1, "ON"}, {2, "ON", "7", nullptr}},
       kNotFound,
       {1}},
      {"an OFF element needs no fields", {{1, "OFF", nullptr, nullptr}, {2, "ON"}}, S_OK, {2}},
      {"element 10 is not element 1", {{10, "ON"}}, S_OK, {}},
      {"element 10 follows 9",
       {{1, "ON"},
        {2, "OFF"},
        {3, "OFF"},
        {4, "OFF"},
        {5, "OFF"},
        {6, "OFF"},
        {7, "OFF"},
        {8, "OFF"},
        {9, "OFF"},
        {10, "ON"}},
       S_OK,
       {1, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Repeats the case with the namespaces bound to other prefixes; the outcome must not depend on
    // them.
    for (const auto& variant : PrefixVariants()) {
      SCOPED_TRACE(variant.name);
      ComRef<IXMLDOMDocument2> ticket = ListTicket("ON", c.elements, variant.prefixes);
      ASSERT_TRUE(ticket);
      CXDPerPageReader reader(ticket);
      CXDPerPageSettings settings;
      EXPECT_EQ(reader.ReadListElements(&settings.entries), c.result);
      EXPECT_EQ(ListIndexes(settings), c.entries);
    }
  }
}

// The limit counts elements, not entries. Element 100 is skipped for its mode but still uses up
// the last place, so 99 entries remain. Were entries counted, element 101 would have become the
// hundredth.
TEST(PerPageReaderTest, AtMostAHundredElementsAreRead) {
  std::vector<Element> elements;
  for (int n = 1; n <= 101; ++n)
    elements.push_back({n, "ON"});
  elements[99].mode = "Sideways";  // element 100, the last read, is skipped
  ComRef<IXMLDOMDocument2> ticket = ListTicket("ON", elements);
  ASSERT_TRUE(ticket);
  CXDPerPageReader reader(ticket);
  CXDPerPageSettings settings;
  // S_FALSE tells a list cut off at the limit from one read to its end, which gives S_OK.
  EXPECT_EQ(reader.ReadListElements(&settings.entries), S_FALSE);
  ASSERT_EQ(settings.entries.size(), 99u);
  EXPECT_EQ(settings.entries.back()->listIndex, 99);
  EXPECT_EQ(reader.ReadListElements(nullptr), E_POINTER);
}

// Tab names map to indexes from zero, so "Index1" is 0 and "Index2" is 1. A tab name that is not
// listed drops the tab but keeps the entry.
TEST(PerPageReaderTest, EntryFieldsAndTabLines) {
  struct Case {
    const char* what;
    Element element;
    const char* pages;
    int32_t mode;
    int32_t tabIndex;  // -1: no tab
    std::vector<std::string> lines;
  } cases[] = {
      {"no tab", {1, "ON", "3-5", "BlankFront"}, "3-5", kPerPageModeBlankFront, -1, {}},
      {"an empty page text", {1, "ON", "", "PrintSimplex"}, "", kPerPageModePrintSimplex, -1, {}},
      {"an unlisted tab is no tab", {1, "ON", "3", "Blank", "Index3", "A"}, "3", 2, -1, {}},
      {"a tab without text", {1, "ON", "3", "PrintDuplex", "Index1"}, "3", 3, 0, {}},
      {"at most three lines, no empty ones",
       {1, "ON", "4", "Print", "Index2", "A\n\nB\nC\nD"},
       "4",
       kPerPageModePrint,
       1,
       {"A", "B", "C"}},
      {"lines as written, runs of line feeds as one",
       {1, "ON", "4", "Print", "Index1", "first \n\n\n second"},
       "4",
       kPerPageModePrint,
       0,
       {"first ", " second"}},
      {"blanks only give no lines",
       {1, "ON", "4", "Print", "Index1", " \t \n "},
       "4",
       kPerPageModePrint,
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ComRef<IXMLDOMDocument2> ticket = ListTicket("ON", {c.element});
    ASSERT_TRUE(ticket);
    CXDPerPageReader reader(ticket);
    CXDPerPageSettings settings;
    EXPECT_EQ(reader.ReadListElements(&settings.entries), S_OK);
    // Must be fatal, because the next line takes the first entry.
    ASSERT_EQ(settings.entries.size(), 1u);
    const CXDPerPageEntry& entry = *settings.entries[0];
    EXPECT_EQ(Utf8(entry.pageNumberText.Text()), c.pages);
    EXPECT_EQ(entry.mode, c.mode);
    // An entry without a tab holds a null pointer, so the tab checks below must not be reached.
    if (c.tabIndex < 0) {
      EXPECT_EQ(entry.tab, nullptr);
      continue;
    }
    ASSERT_NE(entry.tab, nullptr);
    EXPECT_EQ(entry.tab->tabIndex, c.tabIndex);
    EXPECT_EQ(entry.tab->lineCount, static_cast<int32_t>(c.lines.size()));
    std::vector<std::string> lines;
    // Walks the whole container, so a spare slot beyond lineCount would show up as an extra line.
    // For "A\n\nB\nC\nD" the empty line takes no place among the three, and D is dropped.
    for (const CXDBstrValue& line : entry.tab->lines)
      lines.push_back(Utf8(line.Text()));
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
