/*
 * Writes the print ticket entries for layout tests through a TicketBuilder and turns a finished
 * build function into a DOM document or text. Zodm opens an element that stays open until its End,
 * so whatever is written in between nests inside it. Each helper closes all it opens, which lets a
 * build function call them one after another. Ticket and TicketText run the function on a fresh
 * builder, so it has to write every entry it needs.
 */
#include "tests/filter/filters/layout/support/layout_fixture.h"

#include "tests/support/dom_documents.h"

namespace layout_test {

using xps_test::TicketBuilder;
using xps_test::TicketNs;

namespace {

// The A-series sizes by name, in 1/100 mm.
struct SeriesPaper {
  const char* name;
  int width;
  int height;
};
constexpr SeriesPaper kSeries[] = {{"A3", 29700, 42000},
                                   {"A4", 21000, 29700},
                                   {"A5", 14800, 21000},
                                   {"A6", 10500, 14800}};

const SeriesPaper& SeriesPaperNamed(const std::string& name) {
  for (const SeriesPaper& paper : kSeries) {
    if (name == paper.name)
      return paper;
  }
  // An unknown name falls back to the A4 entry by position, so reordering the table changes the
  // fallback.
  return kSeries[1];
}

}  // namespace

void Paper(TicketBuilder& t,
           const std::string& keyword,
           const std::string& option,
           int width,
           int height,
           const char* deviceName) {
  // Converts 1/100 mm to dots at 600 per inch, 2540 units being one inch. Multiplying first keeps
  // the precision, and the division truncates: 21000 gives 4960 and 29700 gives 7015.
  const int widthDots = width * 600 / 2540;
  const int heightDots = height * 600 / 2540;
  // The printable size is the full size less the 100-dot margin on both sides, so 4960 leaves
  // 4760. The 200 and the two margin values must change together.
  const std::pair<const char*, int> numbers[] = {{"Width", width},
                                                 {"Height", height},
                                                 {"WidthDot", widthDots},
                                                 {"HeightDot", heightDots},
                                                 {"PrintableWidthDot", widthDots - 200},
                                                 {"PrintableHeightDot", heightDots - 200},
                                                 {"MarginDotX", 100},
                                                 {"MarginDotY", 100}};
  t.Zodm(keyword, option);
  for (const auto& [suffix, value] : numbers)
    t.Scored(TicketNs::kZodm, keyword + suffix, std::to_string(value));
  if (deviceName != nullptr)
    t.Scored(TicketNs::kZodm, "ZODevicePrintTicketName", t.Name(TicketNs::kZo, deviceName),
             "QName");
  t.End();
}

void Basics(TicketBuilder& t, const char* output, const char* orientation) {
  Paper(t, "PageZOdmPaperSize", "A4", 21000, 29700, "A4");
  // Without an output name no output paper entry is written at all; the page paper is A4 in either
  // case.
  if (output != nullptr) {
    const SeriesPaper& paper = SeriesPaperNamed(output);
    Paper(t, "PageZOdmOutputPaperSize", output, paper.width, paper.height, paper.name);
  }
  t.Zodm("PageZOdmPaperOrientation", orientation).End();
}

void HalfPaper(TicketBuilder& t) {
  Paper(t, "PageZOdmOutputHalfPaperSize", "A5", 14800, 21000, "A5");
}

void QuarterPaper(TicketBuilder& t) {
  Paper(t, "PageZOdmOutputQuarterPaperSize", "A6", 10500, 14800, "A6");
}

void Feature(TicketBuilder& t, const char* name, const char* option) {
  t.Zodm(name, option).End();
}

void Cover(TicketBuilder& t,
           const std::string& side,
           const char* mode,
           const char* tray,
           const char* deviceName) {
  const std::string cover = "JobZOdm" + side + "Cover";
  // The mode is closed at once and becomes a sibling of the tray, while the tray stays open to
  // take the device name. The two End calls at the bottom close the tray, then the cover.
  t.Zodm(cover, "ON").Zodm(cover + "Mode", mode).End().Zodm(cover + "Tray", tray);
  if (deviceName != nullptr)
    t.Scored(TicketNs::kZodm, "ZODevicePrintTicketName", t.Name(TicketNs::kZo, deviceName),
             "QName");
  t.End().End();
}

void PerPageList(TicketBuilder& t, const std::vector<PerPageElementText>& elements) {
  // List indexes start at 0 but the names count from 1: index 0 with "Mode" gives
  // JobZOdmPerPageSettingListElement1Mode.
  const auto keyword = [](size_t index, const char* suffix) {
    return "JobZOdmPerPageSettingListElement" + std::to_string(index + 1) + suffix;
  };
  t.Zodm("JobZOdmPerPageSetting", "ON");
  for (size_t i = 0; i < elements.size(); ++i) {
    t.Zodm(keyword(i, ""), "ON").Zodm(keyword(i, "Mode"), elements[i].mode).End();
    if (elements[i].tab)
      t.Zodm(keyword(i, "Tab"), "Index1").End();
    t.End();
  }
  t.End();
  // The page number texts come after the setting is closed, outside it, and are tied to their
  // elements only by the number in the name. An element with null pages gets no text but still
  // uses up its number.
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].pages != nullptr)
      t.Zodm(keyword(i, "PageNumberText"), "")
          .Scored(TicketNs::kZodm, "Ref", elements[i].pages, "string")
          .End();
  }
}

void FrontImageShift(TicketBuilder& t) {
  Feature(t, "PageZOdmImageShift", "ON");
  // Only the front horizontal length is not zero, so front and back sides get different shifts;
  // LayoutJob::SidesByImageShift tells them apart by that.
  const std::pair<const char*, const char*> lengths[] = {{"FrontHorizontal", "1000"},
                                                         {"FrontVertical", "0"},
                                                         {"BackHorizontal", "0"},
                                                         {"BackVertical", "0"}};
  for (const auto& [length, value] : lengths) {
    t.Zodm(std::string("PageZOdmImageShiftLength") + length, "")
        .Scored(TicketNs::kZodm, "Ref", value)
        .End();
  }
}

xps_test::ComRef<IXMLDOMDocument2> Ticket(const Build& build) {
  TicketBuilder ticket;
  build(ticket);
  return ticket.Load();
}

std::string TicketText(const Build& build) {
  TicketBuilder ticket;
  build(ticket);
  return ticket.Xml();
}

Runs RunsOf(const CXDPageSet& pages) {
  // Copies the runs, so the result can outlive the page set.
  return Runs(pages.GetRuns().begin(), pages.GetRuns().end());
}

std::string Utf8(const WCHAR* text) {
  // A null pointer gives an empty string; other text must end in a zero character, since its
  // length is counted up to there.
  return text != nullptr ? xps_test::Utf8Of(text, std::char_traits<char16_t>::length(text)) : "";
}

}  // namespace layout_test
