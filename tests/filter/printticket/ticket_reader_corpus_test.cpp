// Every print ticket of the corpus's real documents reads through every getter of the
// ticket reader without a failure other than "not found", and takes every writer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/filter/printticket/ticket_reader_fixture.h"
#include "tests/support/corpus_tickets.h"
#include "tests/support/dom_documents.h"
#include "xps/filter/printticket/binding_feature.h"
#include "xps/filter/printticket/on_off_feature.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace ticket_reader_test {
namespace {

// Hides the differing record types behind one signature, so that a single loop can run all the
// reads. The name is kept for the failure message, since a callable cannot be printed.
struct Getter {
  const char* name;
  std::function<HRESULT(IXMLDOMDocument2*)> read;
};

// Record is deduced from the member pointer, so plain int32_t getters and those that fill a record
// share this wrapper. The record is dropped after the call: the corpus checks look at the answer,
// not at the value.
template <class Record>
Getter Read(const char* name, HRESULT (CXDTicketReader::*read)(Record*)) {
  return {name, [read](IXMLDOMDocument2* ticket) {
            CXDTicketReader reader(ticket);
            // Value-initialization matters for the int32_t getters. Some keep the caller's value
            // on an unlisted option and judge it: GetPaperOrientation answers E_FAIL if the kept
            // value lies outside 0..1. Starting from 0 stays inside that range, whereas an
            // uninitialized integer would make the answer random.
            Record record{};
            return (reader.*read)(&record);
          }};
}

std::vector<Getter> EveryGetter() {
  using R = CXDTicketReader;
  return {
      Read("GetDocumentDuplex", &R::GetDocumentDuplex),
      Read("GetJobDuplexAllDocumentsContiguously", &R::GetJobDuplexAllDocumentsContiguously),
      Read("GetPaperOrientation", &R::GetPaperOrientation),
      Read("ReadPaperSize", &R::ReadPaperSize),
      Read("ReadOutputPaperSize", &R::ReadOutputPaperSize),
      Read("ReadOutputHalfPaperSize", &R::ReadOutputHalfPaperSize),
      Read("ReadOutputQuarterPaperSize", &R::ReadOutputQuarterPaperSize),
      Read("ReadPaperSizes", &R::ReadPaperSizes),
      Read("GetFullBleed", &R::GetFullBleed),
      Read("GetHagakiFullBleed", &R::GetHagakiFullBleed),
      Read("GetTombo", &R::GetTombo),
      Read("GetRotate180", &R::GetRotate180),
      Read("GetResolutionForFilter", &R::GetResolutionForFilter),
      Read("GetOutputTray", &R::GetOutputTray),
      Read("GetMediaType", &R::GetMediaType),
      Read("GetNin1", &R::GetNin1),
      Read("GetDuplexType", &R::GetDuplexType),
      Read("GetInputTray", &R::GetInputTray),
      Read("GetScaling", &R::GetScaling),
      Read("GetBindShift", &R::GetBindShift),
      Read("GetImageShift", &R::GetImageShift),
      Read("GetFrontCover", &R::GetFrontCover),
      Read("GetBackCover", &R::GetBackCover),
      Read("GetFeatureBookletPrint", &R::GetFeatureBookletPrint),
      Read("GetFeatureFCoverPrint", &R::GetFeatureFCoverPrint),
      Read("GetFeatureBCoverPrint", &R::GetFeatureBCoverPrint),
      Read("GetImageShiftPrint", &R::GetImageShiftPrint),
      Read("GetBindingEdge", &R::GetBindingEdge),
      Read("GetDeviceRotate180", &R::GetDeviceRotate180),
      {"CXDBindingFeature PageZOdmBinding",
       [](IXMLDOMDocument2* ticket) {
         // These reads go through feature classes that need a feature name as well as the ticket,
         // so Read cannot wrap them. Mind the argument order: CXDBindingFeature takes the ticket
         // first, CXDOnOffFeature the name first.
         CXDBindingSetting binding;
         return CXDBindingFeature(ticket, u"PageZOdmBinding").GetValue(&binding);
       }},
      {"CXDBindingFeature PageZOdmBindingForFilter",
       [](IXMLDOMDocument2* ticket) {
         CXDBindingSetting binding;
         return CXDBindingFeature(ticket, u"PageZOdmBindingForFilter").GetValue(&binding);
       }},
      {"GetChapter",
       [](IXMLDOMDocument2* ticket) {
         CXDOptionText chapter;
         return CXDOnOffFeature(u"JobZOdmChapter", ticket).GetChapter(&chapter);
       }},
      {"GetCombination",
       [](IXMLDOMDocument2* ticket) {
         CXDCombinationSetting combination;
         return CXDOnOffFeature(u"JobZOdmCombination", ticket).GetCombination(&combination);
       }},
  };
}

// Every writer with a value inside its table.
void WriteEverything(IXMLDOMDocument2* ticket) {
  CXDTicketReader writer(ticket);
  // The same 1 goes through all the integer writers in the list, so it must be a listed value for
  // each of them. It is also the duplex value that the corpus test reads back afterwards.
  const int32_t one = 1;
  using IntWriter = HRESULT (CXDTicketReader::*)(const int32_t*);
  for (const IntWriter write :
       {&CXDTicketReader::SetDocumentDuplex, &CXDTicketReader::SetJobDuplexAllDocumentsContiguously,
        &CXDTicketReader::SetPageOrientation, &CXDTicketReader::SetPaperOrientation,
        &CXDTicketReader::SetDuplexType, &CXDTicketReader::SetPageForceFrontSide,
        &CXDTicketReader::SetPageDuplex, &CXDTicketReader::SetPageFilterInsertPageType,
        &CXDTicketReader::SetPageOutputBin, &CXDTicketReader::SetPageMediaType}) {
    EXPECT_EQ((writer.*write)(&one), S_OK);
  }
  CXDTraySetting tray;
  tray.trayIndex = 4;
  EXPECT_EQ(writer.SetPageInputBin(&tray), S_OK);
  CXDMediaSize media;
  media.mediaName.Assign(u"CustomMediaSize");
  media.nameKind = 1;
  EXPECT_EQ(writer.SetPageMediaSize(&media), S_OK);
  CXDPaperSize paper;
  // A tab paper name makes the record valid without a device name. Another name, such as LETTER,
  // would need a device name for the IsValid check on the reread paper to hold.
  paper.name.Assign(u"FBA4TAB");
  EXPECT_EQ(writer.SetOutputPaperSize(&paper), S_OK);
}

// Real tickets need not carry all the keywords, so kNotFound is accepted beside the success codes.
// Any other failure, such as E_FAIL for an option outside a getter's table, is reported with the
// getter's name, and the loop goes on.
void ExpectOnlyNotFound(IXMLDOMDocument2* ticket) {
  for (const Getter& getter : EveryGetter()) {
    const HRESULT hr = getter.read(ticket);
    EXPECT_TRUE(SUCCEEDED(hr) || hr == kNotFound)
        << getter.name << " answered 0x" << std::hex << static_cast<uint32_t>(hr);
  }
}

TEST(TicketReaderCorpus, RealTicketsReadThroughEveryGetter) {
  const std::vector<xps_test::CorpusTicket> tickets = xps_test::CorpusTickets(XPS_CORPUS_DIR);
  // Without this check an empty or misplaced corpus directory would let the test pass with the
  // loop body not run once.
  ASSERT_FALSE(tickets.empty()) << "the corpus holds print tickets";
  for (const xps_test::CorpusTicket& ticket : tickets) {
    SCOPED_TRACE(ticket.package + " " + ticket.name);
    ComRef<IXMLDOMDocument2> document = xps_test::NewDocument();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ASSERT_EQ(xps_test::LoadBytes(document, ticket.bytes, &loaded), S_OK);
    ASSERT_EQ(loaded, VARIANT_TRUE);
    ExpectOnlyNotFound(document);

    // Written with every writer, the ticket still reads, now with the written values.
    WriteEverything(document);
    // Writing out and parsing again proves that the writers left well-formed markup. Reading on
    // from the same document would show just the tree in memory.
    ComRef<IXMLDOMDocument2> written = xps_test::LoadDocumentXml(xps_test::DocumentXml(document));
    ASSERT_TRUE(written);
    ExpectOnlyNotFound(written);
    CXDTicketReader reader(written);
    // Starts at a value other than the 1 that was written, so a getter that stores nothing is
    // noticed.
    int32_t duplex = 0;
    EXPECT_EQ(reader.GetDocumentDuplex(&duplex), S_OK);
    EXPECT_EQ(duplex, 1);
    CXDPaperSizes sizes;
    EXPECT_EQ(reader.ReadOutputPaperSize(&sizes), S_OK);
    EXPECT_TRUE(sizes.output.IsValid());
  }
}

// Pins one known value where the test above merely asks for readable answers: this ticket's
// TwoSidedLongEdge must read as 2. The first ticket of that name ends the test, and running out of
// tickets counts as a failure, so a renamed entry cannot pass unnoticed.
TEST(TicketReaderCorpus, TheDocumentTicketsDuplex) {
  for (const xps_test::CorpusTicket& ticket : xps_test::CorpusTickets(XPS_CORPUS_DIR)) {
    if (ticket.name != "Resources/Document1_PT.xml")
      continue;
    ComRef<IXMLDOMDocument2> document = xps_test::NewDocument();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ASSERT_EQ(xps_test::LoadBytes(document, ticket.bytes, &loaded), S_OK);
    CXDTicketReader reader(document);
    int32_t duplex = 0;
    EXPECT_EQ(reader.GetDocumentDuplex(&duplex), S_OK);
    EXPECT_EQ(duplex, 2) << "TwoSidedLongEdge";
    return;
  }
  FAIL() << "the corpus document ticket was not found";
}

}  // namespace
}  // namespace ticket_reader_test
