// The sides of a job through the page hook, as one table: no cover, or a front or back
// cover in each of its modes, in a one-sided and a two-sided job, with a per-page
// settings list or without, give the pages sent, the side each is printed on and what
// its ticket asks for. Beside it: a document that brings its own ticket replaces the
// N-in-1 its pages would otherwise take from the job.
#include "xps/filter/filters/layout/page_hook.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_filter_fixture.h"
#include "tests/support/ticket_builder.h"

namespace {

using layout_test::Basics;
using layout_test::Cover;
using layout_test::Feature;
using layout_test::FrontImageShift;
using layout_test::LayoutFilterTest;
using layout_test::LayoutJob;
using layout_test::PerPageList;
using layout_test::TicketText;
using xps_test::TicketBuilder;

constexpr int kPages = 5;
constexpr const char* kCoverTray = "TRAY4";

bool Has(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Each sent page as <pages><side>[:<marks>], separated by blanks: the job's page it
// holds, or "b" for a blank the filter made (it has no image shift to show its side);
// F or B by the image shift of front sides; and what its ticket asks for: S printed
// one-sided, I an inserted blank, T the cover's tray.
std::string Printed(const std::vector<IFixedPage*>& pages) {
  std::string printed;
  for (IFixedPage* page : pages) {
    const std::string held = LayoutJob::PagesOn(page);
    const std::string ticket = LayoutJob::TicketOf(page);
    std::string marks;
    if (Has(ticket, "zo:OneSided"))
      marks += 'S';
    if (Has(ticket, "zo:BlankPage"))
      marks += 'I';
    if (Has(ticket, (std::string("zo:") + kCoverTray).c_str()))
      marks += 'T';
    if (!printed.empty())
      printed += ' ';
    printed += held.empty() ? "b" : held + LayoutJob::SidesByImageShift({page});
    if (!marks.empty())
      printed += ":" + marks;
  }
  return printed;
}

struct SidesCase {
  const char* cover;  // "Front", "Back", or null for none
  const char* mode;   // the cover's mode
  const char* duplex;
  // The per-page list: sheet 2 one-sided, sheets 4-5 two-sided (a run of two-sided sheets
  // starts on a front side, and so does the sheet after it).
  bool list;
  const char* printed;  // as Printed gives it
};

// Five pages without tickets of their own. A cover prints on its own tray; in a one-sided
// job a two-sided cover is switched off. In a duplex job the page before a printed back
// cover (before both its pages, when it is two-sided) is printed one-sided when it falls
// on a front side, so that the cover takes a sheet of its own.
const SidesCase kSidesCases[] = {
    {nullptr, nullptr, "Simplex", false, "1F 2F 3F 4F 5F"},
    {nullptr, nullptr, "Simplex", true, "1F 2F 3F 4F 5B"},
    {nullptr, nullptr, "Duplex", false, "1F 2B 3F 4B 5F"},
    {nullptr, nullptr, "Duplex", true, "1F 2F 3F 4F 5B"},

    {"Front", "Blank", "Simplex", false, "b:IT 1F 2F 3F 4F 5F"},
    {"Front", "Blank", "Simplex", true, "b:IT 1F 2F 3F 4F 5B"},
    {"Front", "Blank", "Duplex", false, "b:SIT 1F 2B 3F 4B 5F"},
    {"Front", "Blank", "Duplex", true, "b:SIT 1F 2F 3F 4F 5B"},
    {"Front", "PrintSimplex", "Simplex", false, "1F:T 2F 3F 4F 5F"},
    {"Front", "PrintSimplex", "Simplex", true, "1F:T 2F 3F 4F 5B"},
    {"Front", "PrintSimplex", "Duplex", false, "1F:ST 2F 3B 4F 5B"},
    {"Front", "PrintSimplex", "Duplex", true, "1F:ST 2F 3F 4F 5B"},
    {"Front", "PrintDuplex", "Simplex", false, "1F 2F 3F 4F 5F"},
    {"Front", "PrintDuplex", "Simplex", true, "1F 2F 3F 4F 5B"},
    {"Front", "PrintDuplex", "Duplex", false, "1F:T 2B:T 3F 4B 5F"},
    {"Front", "PrintDuplex", "Duplex", true, "1F:T 2B:T 3F 4F 5B"},

    {"Back", "Blank", "Simplex", false, "1F 2F 3F 4F 5F b:IT"},
    {"Back", "Blank", "Simplex", true, "1F 2F 3F 4F 5B b:IT"},
    {"Back", "Blank", "Duplex", false, "1F 2B 3F 4B 5F b:SIT"},
    {"Back", "Blank", "Duplex", true, "1F 2F 3F 4F 5B b:SIT"},
    {"Back", "PrintSimplex", "Simplex", false, "1F 2F 3F 4F 5F:T"},
    {"Back", "PrintSimplex", "Simplex", true, "1F 2F 3F 4F 5B:T"},
    {"Back", "PrintSimplex", "Duplex", false, "1F 2B 3F 4B b:IT 5B:T"},
    {"Back", "PrintSimplex", "Duplex", true, "1F 2F 3F 4F:S b:IT 5B:T"},
    {"Back", "PrintDuplex", "Simplex", false, "1F 2F 3F 4F 5F"},
    {"Back", "PrintDuplex", "Simplex", true, "1F 2F 3F 4F 5B"},
    {"Back", "PrintDuplex", "Duplex", false, "1F 2B 3F:S 4F:T 5B:T"},
    {"Back", "PrintDuplex", "Duplex", true, "1F 2F 3F:S 4F:T 5B:T"},
};

TEST_F(LayoutFilterTest, CoversAndPerPageSettingsPrintEachPageOnItsSide) {
  for (const SidesCase& c : kSidesCases) {
    SCOPED_TRACE(testing::Message()
                 << (c.cover != nullptr ? std::string(c.cover) + " cover " + c.mode : "no cover")
                 << ", " << c.duplex << (c.list ? ", per-page list" : ""));
    LayoutJob run;
    run.AddSequence([&c](TicketBuilder& t) {
      Basics(t);
      Feature(t, "PageZOdmDuplexType", c.duplex);
      FrontImageShift(t);
      if (c.cover != nullptr)
        Cover(t, c.cover, c.mode, kCoverTray, nullptr);
      if (c.list)
        PerPageList(t, {{"2", "PrintSimplex"}, {"4-5", "PrintDuplex"}});
    });
    run.AddPages(kPages);
    ASSERT_EQ(run.RunJob(), S_OK);
    EXPECT_EQ(Printed(run.SentPages()), c.printed);
  }
}

TEST_F(LayoutFilterTest, ADocumentTicketReplacesTheJobsNupForItsPages) {
  // The pages of document 1 take 2in1 from the job; document 2 asks for 4in1, and its
  // pages, without tickets of their own, take that and not the job's settings read for
  // the pages before.
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "2in1").End().End();
  });
  AddDocument();
  AddPage();
  AddPage();
  AddDocument(TicketText([](TicketBuilder& t) {
    t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "4in1").End().End();
  }));
  for (int i = 0; i < 4; ++i)
    AddPage();
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(PagesOnSheets(SentPages()), (std::vector<std::string>{"1 2", "3 4 5 6"}));
}

}  // namespace
