// Helpers for the layout filter's tests: page sets as lists of runs, texts as UTF-8, and
// the layout keywords of print tickets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/com_ref.h"
#include "tests/support/ticket_builder.h"
#include "xps/filter/filters/layout/settings/page_set.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/win32/types.h"

namespace layout_test {

// The runs of a page set, first and last number of each, in order.
using Runs = std::vector<std::pair<uint32_t, uint32_t>>;
Runs RunsOf(const CXDPageSet& pages);

// UTF-8 of a wide text; "" for null.
std::string Utf8(const WCHAR* text);

using Build = std::function<void(xps_test::TicketBuilder&)>;

// A paper feature with its eight numbers (a sheet of that width and height in 1/100 mm
// at 600 dpi, with a margin of 100 dots on every side) and, unless null, the device's own
// name of it.
void Paper(xps_test::TicketBuilder& t,
           const std::string& keyword,
           const std::string& option,
           int width,
           int height,
           const char* deviceName);
// The three keywords every layout ticket has: A4 in, A4 (or the named A-series paper)
// out, upright unless orientation says otherwise.
void Basics(xps_test::TicketBuilder& t,
            const char* output = "A4",
            const char* orientation = "Portrait");
void HalfPaper(xps_test::TicketBuilder& t);
void QuarterPaper(xps_test::TicketBuilder& t);
// A zodm feature with one option.
void Feature(xps_test::TicketBuilder& t, const char* name, const char* option);
// JobZOdm<side>Cover ON in the mode, on the tray (with the device's name of it unless
// null).
void Cover(xps_test::TicketBuilder& t,
           const std::string& side,
           const char* mode,
           const char* tray,
           const char* deviceName);
// One element of a per-page settings list: the pages it names (no PageNumberText when
// null), its mode and whether it has a tab.
struct PerPageElementText {
  const char* pages;
  const char* mode;
  bool tab = false;
};
// JobZOdmPerPageSetting ON with the elements, numbered from 1 in order.
void PerPageList(xps_test::TicketBuilder& t, const std::vector<PerPageElementText>& elements);
// An image shift of 1000 thousandths (96 units) to the right on front sides only.
void FrontImageShift(xps_test::TicketBuilder& t);
// A ticket built by build, as a document.
xps_test::ComRef<IXMLDOMDocument2> Ticket(const Build& build);
// The same as markup.
std::string TicketText(const Build& build);

}  // namespace layout_test
