// A layout filter in the fake pipeline: a job built part by part with layout tickets,
// one run, and what came out, as the tests of the part loop, the page hook and the
// read-whole passes look at it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_fixture.h"
#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_pipeline.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace layout_test {

// Page markup of a US Letter page with a body that names it.
std::string PageMarkup(int number);

// One job through a layout filter of its own.
class LayoutJob {
 public:
  // The XPS document and the sequence with the job ticket (none when empty).
  void AddSequence(const std::string& jobTicket);
  void AddSequence(const Build& jobTicket) { AddSequence(TicketText(jobTicket)); }
  // The next document, with its own ticket unless empty.
  xps_test::ComRef<xps_test::FakeFixedDocument> AddDocument(const std::string& ticket = {});
  // The next page of the job (numbered from 1 across documents), with its own ticket
  // unless empty.
  xps_test::ComRef<xps_test::FakeFixedPage> AddPage(const std::string& ticket = {});
  // A document and count pages without tickets.
  void AddPages(int count);

  HRESULT RunJob();

  // What was sent, in order: "seq", "doc <uri>", "page <uri>" ("new" for a part the filter
  // made), "unknown", "xps".
  std::vector<std::string> Sent() const;
  // The sent pages.
  std::vector<IFixedPage*> SentPages() const;
  // The markup of the print ticket a sent page carries; empty without one.
  static std::string TicketOf(IFixedPage* page);
  // The markup the part holds now.
  static std::string MarkupOf(IUnknown* part);
  // The markup of the job ticket the sent sequence carries; empty without one.
  std::string SentJobTicket() const;
  // The RenderTransform of a page's first Canvas (a sheet's own); empty for none.
  static std::string FirstCanvasTransform(const std::string& markup);
  // Front ('F') or back ('B') side of each page, by the shift of FrontImageShift.
  static std::string SidesByImageShift(const std::vector<IFixedPage*>& pages);
  // The job's pages on a sent page, by the names PageMarkup gives them: "1 2" for a sheet
  // of pages 1 and 2, "" for a page the filter made blank.
  static std::string PagesOn(IFixedPage* page);
  // PagesOn of every page.
  static std::vector<std::string> PagesOnSheets(const std::vector<IFixedPage*>& pages);

  xps_test::FakePipeline pipeline_;
  CXDComPtr<IPrintPipelineFilter> filter_;
  std::vector<xps_test::ComRef<xps_test::FakeFixedPage>> pages_;
  std::vector<xps_test::ComRef<xps_test::FakeFixedDocument>> documents_;
};

class LayoutFilterTest : public ::testing::Test, public LayoutJob {};

}  // namespace layout_test
