/*
 * Queues the parts of a print job in a fake pipeline, runs a layout filter over them and turns
 * what the consumer recorded into short strings for comparison. The Add calls put parts at the
 * provider in call order, so a job is built as sequence, document, then pages before RunJob is
 * called. The remaining methods read the consumer's record or the markup of a single part, so they
 * have something to look at after a run. PageMarkup and PagesOn share the path names "P" plus
 * number, and must change together.
 */
#include "tests/filter/filters/layout/support/layout_filter_fixture.h"

#include <regex>

#include "tests/filter/filters/layout/support/page_fixture.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_xps_document.h"
#include "tests/support/part_content.h"
#include "xps/filter/filters/layout/layout_filter_creator.h"

namespace layout_test {

using xps_test::ComRef;
using xps_test::FakeFixedDocument;
using xps_test::FakeFixedPage;
using xps_test::SentKind;
using xps_test::SentPart;

namespace {

std::string Utf8Uri(const std::u16string& uri) {
  return xps_test::Utf8Of(uri.data(), uri.size());
}

bool IsNew(const xps_test::RecordingConsumer& consumer, const std::u16string& uri) {
  return consumer.FindNewPart(uri) != nullptr;
}

}  // namespace

std::string PageMarkup(int number) {
  return FixedPage("", "<Path Data=\"M 0,0 L 96,0 96,96 Z\" Fill=\"#FF0000\" Name=\"P" +
                           std::to_string(number) + "\"/>");
}

void LayoutJob::AddSequence(const std::string& jobTicket) {
  pipeline_.provider->Add(xps_test::FakeXpsDocument::Create());
  pipeline_.provider->Add(
      xps_test::FakeFixedDocumentSequence::Create(u"/FixedDocumentSequence.fdseq", jobTicket));
}

ComRef<FakeFixedDocument> LayoutJob::AddDocument(const std::string& ticket) {
  // Taken before the push_back below, so the first document gets number 1 and the URI
  // /Documents/1/FixedDocument.fdoc.
  const std::u16string number = xps_test::Utf16Of(std::to_string(documents_.size() + 1));
  ComRef<FakeFixedDocument> document =
      FakeFixedDocument::Create(u"/Documents/" + number + u"/FixedDocument.fdoc", ticket);
  pipeline_.provider->Add(document);
  documents_.push_back(document);
  return document;
}

ComRef<FakeFixedPage> LayoutJob::AddPage(const std::string& ticket) {
  const int number = static_cast<int>(pages_.size()) + 1;
  const std::u16string name = xps_test::Utf16Of(std::to_string(number));
  // The folder is /Documents/1 whichever document was added last. The page number runs on across
  // documents, which keeps the URIs distinct; which document a page follows shows only in the
  // provider's order.
  ComRef<FakeFixedPage> page =
      FakeFixedPage::Create(u"/Documents/1/Pages/" + name + u".fpage", PageMarkup(number), ticket);
  pipeline_.provider->Add(page);
  pages_.push_back(page);
  return page;
}

void LayoutJob::AddPages(int count) {
  AddDocument();
  for (int i = 0; i < count; ++i)
    AddPage();
}

HRESULT LayoutJob::RunJob() {
  // Drops the filter of an earlier run, so that this run starts with a new one. The pipeline
  // member is not recreated here.
  filter_.Reset();
  HRESULT hr = CreateLayoutFilter(IID_IPrintPipelineFilter, filter_.PutVoid());
  if (FAILED(hr))
    return hr;
  hr = pipeline_.Initialize(filter_);
  if (FAILED(hr))
    return hr;
  return filter_->StartOperation();
}

std::vector<std::string> LayoutJob::Sent() const {
  std::vector<std::string> sent;
  for (const SentPart& part : pipeline_.consumer->sent()) {
    // Only the document and page entries use this text: a page passed through reads "page
    // /Documents/1/Pages/1.fpage", one the filter made reads "page new".
    const std::string uri = IsNew(*pipeline_.consumer, part.uri) ? "new" : Utf8Uri(part.uri);
    switch (part.kind) {
      case SentKind::XpsDocument:
        sent.push_back("xps");
        break;
      case SentKind::FixedDocumentSequence:
        sent.push_back("seq");
        break;
      case SentKind::FixedDocument:
        sent.push_back("doc " + uri);
        break;
      case SentKind::FixedPage:
        sent.push_back("page " + uri);
        break;
      case SentKind::Unknown:
        sent.push_back("unknown");
        break;
    }
  }
  return sent;
}

std::vector<IFixedPage*> LayoutJob::SentPages() const {
  std::vector<IFixedPage*> pages;
  for (const SentPart& part : pipeline_.consumer->sent()) {
    if (part.kind != SentKind::FixedPage)
      continue;
    // This reference ends with each iteration, so the returned pointers are borrowed: they are
    // valid only while something else keeps the pages alive.
    CXDComPtr<IFixedPage> page;
    if (SUCCEEDED(part.part->QueryInterface(IID_IFixedPage, page.PutVoid())))
      pages.push_back(page.Get());
  }
  return pages;
}

std::string LayoutJob::TicketOf(IFixedPage* page) {
  CXDComPtr<IPartPrintTicket> ticket;
  // A null page, a failing call and a page without a ticket all give the same empty string.
  if (page == nullptr || FAILED(page->GetPrintTicket(ticket.Put())) || !ticket)
    return "";
  return xps_test::PartContent(ticket.Get());
}

std::string LayoutJob::MarkupOf(IUnknown* part) {
  return xps_test::PartContent(part);
}

std::string LayoutJob::SentJobTicket() const {
  for (const SentPart& part : pipeline_.consumer->sent()) {
    CXDComPtr<IFixedDocumentSequence> sequence;
    CXDComPtr<IPartPrintTicket> ticket;
    // The conditions run left to right, so the sequence is used only after its QueryInterface
    // succeeded. If either call fails, the search goes on to the next sent part.
    if (part.kind == SentKind::FixedDocumentSequence &&
        SUCCEEDED(part.part->QueryInterface(IID_IFixedDocumentSequence, sequence.PutVoid())) &&
        SUCCEEDED(sequence->GetPrintTicket(ticket.Put()))) {
      return xps_test::PartContent(ticket.Get());
    }
  }
  return "";
}

std::string LayoutJob::FirstCanvasTransform(const std::string& markup) {
  std::smatch match;
  // The attribute group is optional, so the first Canvas matches even without a transform and the
  // search does not run on to a later one. The transform is found only directly after the element
  // name; otherwise group 2 is unmatched and yields an empty string.
  if (std::regex_search(markup, match, std::regex("<Canvas( RenderTransform=\"([^\"]*)\")?")))
    return match[2];
  return "";
}

std::string LayoutJob::SidesByImageShift(const std::vector<IFixedPage*>& pages) {
  std::string sides;
  // Any page whose first transform lacks the text 96.000000 counts as back, including one with no
  // transform, so the result means something only for jobs whose ticket has FrontImageShift.
  for (IFixedPage* page : pages)
    sides +=
        FirstCanvasTransform(MarkupOf(page)).find("96.000000") != std::string::npos ? 'F' : 'B';
  return sides;
}

std::string LayoutJob::PagesOn(IFixedPage* page) {
  const std::string markup = MarkupOf(page);
  const std::regex name("Name=\"P(\\d+)\"");
  std::string pages;
  // The default-constructed iterator marks the end. Numbers come in markup order, not by position
  // on the sheet, so P2 written before P1 gives "2 1".
  for (std::sregex_iterator it(markup.begin(), markup.end(), name), end; it != end; ++it)
    pages += (pages.empty() ? "" : " ") + (*it)[1].str();
  return pages;
}

std::vector<std::string> LayoutJob::PagesOnSheets(const std::vector<IFixedPage*>& pages) {
  std::vector<std::string> sheets;
  for (IFixedPage* page : pages)
    sheets.push_back(PagesOn(page));
  return sheets;
}

}  // namespace layout_test
