// The XPS filter's ticket writers: a print-ticket DOM becomes a new ticket part with an
// XML declaration, attached to the page, document or sequence it belongs to.
#include <gtest/gtest.h>

#include "tests/filter/base/scripted_xps_filter.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_pipeline.h"
#include "tests/support/fake_write_stream.h"
#include "tests/support/part_content.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/framework/bstr.h"

namespace {

using xps_test::ComRef;
using xps_test::DocumentXml;
using xps_test::FakeFixedDocument;
using xps_test::FakeFixedDocumentSequence;
using xps_test::FakeFixedPage;
using xps_test::FakePipeline;
using xps_test::FakeWriteStream;
using xps_test::LoadDocumentXml;

// No line break follows the declaration: the tests expect the root element's markup directly after
// it.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// Holds a filter that has already run an empty job, and one target of each kind without a ticket.
// The kind numbers 0 to 2 let a test put all three writers through the same checks in a loop.
class TicketWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipeline.Initialize(filter), S_OK);
    // An empty job: the filter obtains its writer and finishes.
    ASSERT_EQ(filter->StartOperation(), S_OK);
    // Without this check, a ticket that failed to load would show up later as a puzzling E_POINTER
    // from the writers. A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(ticket);
  }

  // Writes through the writer of one target kind: 0 page, 1 document, 2 sequence.
  HRESULT Write(int kind, IXMLDOMDocument2* document, BSTR name, bool nullTarget = false) {
    switch (kind) {
      case 0:
        return filter->WritePagePrintTicket(document, name, nullTarget ? nullptr : page.get());
      case 1:
        return filter->WriteDocumentPrintTicket(document, name,
                                                nullTarget ? nullptr : fixedDocument.get());
      default:
        return filter->WriteSequencePrintTicket(document, name,
                                                nullTarget ? nullptr : sequence.get());
    }
  }
  // Null until a ticket has been set on that target, which is how the tests see that a failed
  // write attached nothing.
  IPartPrintTicket* TicketOf(int kind) {
    switch (kind) {
      case 0:
        return page->ticket();
      case 1:
        return fixedDocument->ticket();
      default:
        return sequence->ticket();
    }
  }

  FakePipeline pipeline;
  ComRef<ScriptedXpsFilter> filter = ScriptedXpsFilter::Create();
  ComRef<IXMLDOMDocument2> ticket =
      LoadDocumentXml(xps_test::TicketXml(xps_test::ZodmFeature("PageZOdmNin1Type", "4in1")));
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage");
  ComRef<FakeFixedDocument> fixedDocument = FakeFixedDocument::Create(u"/Documents/1/Doc.fdoc");
  ComRef<FakeFixedDocumentSequence> sequence = FakeFixedDocumentSequence::Create(u"/Seq.fdseq");
};

TEST_F(TicketWriterTest, WritesTheDeclarationThenTheRootOnly) {
  const std::string withDeclaration = xps_test::TicketXml();
  // Cuts off the first line, which holds the declaration, because an XML declaration is allowed
  // only at the very start and the root is placed after a comment below. Without a line break,
  // find gives npos, npos + 1 wraps to 0 and the text stays whole; the load would then fail and
  // the ASSERT_TRUE catch it.
  const std::string root = withDeclaration.substr(withDeclaration.find('\n') + 1);
  ComRef<IXMLDOMDocument2> commented = LoadDocumentXml(
      "<?xml version=\"1.0\"?><!-- before --><?app data?>" + root + "<!-- after -->");
  ASSERT_TRUE(commented);
  ComRef<FakeWriteStream> stream = FakeWriteStream::Create();
  ASSERT_EQ(CXDXpsFilter::WriteTicketXml(commented, stream), S_OK);
  EXPECT_EQ(stream->content(), kDeclaration + DocumentXml(commented));
  // Checked apart from the comparison above, which would also hold if DocumentXml itself returned
  // the comments and the processing instruction.
  EXPECT_EQ(stream->content().find("<!--"), std::string::npos);
  EXPECT_EQ(stream->content().find("<?app"), std::string::npos);
  EXPECT_FALSE(stream->closed()) << "closing is the caller's";

  EXPECT_EQ(CXDXpsFilter::WriteTicketXml(nullptr, stream), E_POINTER);
  EXPECT_EQ(CXDXpsFilter::WriteTicketXml(commented, nullptr), E_POINTER);
}

TEST_F(TicketWriterTest, NewTicketPartIsAttachedToItsTarget) {
  const char16_t* names[] = {u"/Documents/1/Metadata/Page_PT.xml", u"/Documents/1/Doc_PT.xml",
                             u"/Seq_PT.xml"};
  // The index serves both as the kind and as the place in names: 0 is the page, 1 the document, 2
  // the sequence.
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    CXDBstr name(names[kind]);
    ASSERT_EQ(Write(kind, ticket, name.Get()), S_OK);
    const xps_test::NewPart* part = pipeline.consumer->FindNewPart(names[kind]);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->kind == IID_IPartPrintTicket);
    // The part writers close the stream they obtained, and exactly once, whereas WriteTicketXml
    // leaves the stream it is given open.
    EXPECT_EQ(part->stream->closeCount(), 1);
    EXPECT_EQ(pipeline.consumer->NewPartContent(names[kind]), kDeclaration + DocumentXml(ticket));
    ASSERT_NE(TicketOf(kind), nullptr);
    EXPECT_EQ(xps_test::PartUri(TicketOf(kind)), names[kind]);
  }
  // Counted after all three writes, so a writer that also set its ticket on another kind's target
  // would show up as a 2.
  EXPECT_EQ(page->ticketsSet(), 1);
  EXPECT_EQ(fixedDocument->ticketsSet(), 1);
  EXPECT_EQ(sequence->ticketsSet(), 1);
}

TEST_F(TicketWriterTest, BadArgumentsCreateNoPart) {
  CXDBstr name(u"/PT.xml");
  CXDBstr empty(u"");
  // Each call has one bad argument only, so the order in which the writers check them is left
  // open. A bad name gives E_INVALIDARG whether empty or null; a null document or target gives
  // E_POINTER.
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Write(kind, ticket, empty.Get()), E_INVALIDARG);
    EXPECT_EQ(Write(kind, ticket, nullptr), E_INVALIDARG);
    EXPECT_EQ(Write(kind, nullptr, name.Get()), E_POINTER);
    EXPECT_EQ(Write(kind, ticket, name.Get(), true), E_POINTER);
    EXPECT_EQ(TicketOf(kind), nullptr);
  }
  EXPECT_TRUE(pipeline.consumer->newParts().empty());
}

TEST_F(TicketWriterTest, FailuresLeaveTheTargetWithoutTheTicket) {
  CXDBstr name(u"/PT.xml");
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    // First stage of failure: the consumer refuses to make the part, so there is nothing to write
    // or attach.
    pipeline.consumer->RefuseName(u"/PT.xml", E_ACCESSDENIED);
    EXPECT_EQ(Write(kind, ticket, name.Get()), E_ACCESSDENIED);
    EXPECT_EQ(TicketOf(kind), nullptr);
  }
  // Second stage: the part is made but writing its content fails. It needs another name, since
  // /PT.xml is the one refused above and would fail before any write.
  CXDBstr written(u"/Written_PT.xml");
  pipeline.consumer->FailNewPartWrites(STG_E_MEDIUMFULL);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Write(kind, ticket, written.Get()), STG_E_MEDIUMFULL);
    EXPECT_EQ(TicketOf(kind), nullptr);
  }
  EXPECT_TRUE(pipeline.consumer->AllWriteStreamsClosed()) << "closed whatever the write gave";
}

TEST_F(TicketWriterTest, RefusedSetPrintTicketIsTheResult) {
  CXDBstr name(u"/PT.xml");
  page->FailSetPrintTicket(E_UNEXPECTED);
  // Last stage: the part is made and written, and the page's own error comes back unchanged.
  EXPECT_EQ(filter->WritePagePrintTicket(ticket, name.Get(), page), E_UNEXPECTED);
}

}  // namespace
