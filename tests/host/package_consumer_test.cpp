/*
 * Sends parts to a PackageConsumer and checks the package it writes. The fixture writes a
 * three-page package to a scratch folder, reads it with a PackageReader and has a PartFactory turn
 * what it reads into the parts that are sent. A run sends the XPS document, the sequence, the
 * fixed document and then the pages, and ends with CloseSender, after which the tests read the
 * output file back. Two callbacks collect failure messages and page names along the way.
 */
#include "xps/host/package_consumer.h"

#include <gtest/gtest.h>

#include "tests/host/package_fixture.h"
#include "xps/host/com_object.h"
#include "xps/host/part_factory.h"
#include "xps/host/xps_document_part.h"

namespace {

// Builds the FixedDocument markup expected in the output. Sources go in as given, without
// escaping, so a caller passes a name with "&" already written as "&amp;".
std::string Document(const std::vector<std::string>& pages) {
  std::string markup =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><FixedDocument "
      "xmlns=\"http://schemas.microsoft.com/xps/2005/06\">";
  for (const std::string& page : pages)
    markup += "<PageContent Source=\"" + page + "\"/>";
  return markup + "</FixedDocument>";
}

// The members are public because the table of cases in RefusesWhatNoPackageCanHold reaches them
// through a PackageConsumerTest reference, which protected access would not allow.
class PackageConsumerTest : public testing::Test {
 public:
  // Replaces the reader, factory and consumer, so a test may call it again for a fresh start. It
  // does not empty failures_ or written_.
  void SetUp() override {
    TestPackage package = TestPackage::Standard(3);
    package.Set("Tickets/job.xml", TicketMarkup("job"))
        .AddTicket("FixedDocumentSequence.fdseq", "Tickets/job.xml");
    reader_ = std::make_shared<PackageReader>(package.Write(folder_.Path("in.xps")));
    factory_ = std::make_unique<PartFactory>(reader_, nullptr);
    consumer_ = MakeComObject<PackageConsumer>(
        std::make_unique<PackageWriter>(folder_.Path("out.xps")),
        [this](const std::string& message, HRESULT) { failures_.push_back(message); },
        [this](size_t, const std::string& name) { written_.push_back(name); });
  }

  // The index counts from 0 in the first document's page list, so InputPage(0) is the page named
  // 1.fpage. An index past the end throws.
  ComRef<IFixedPage> InputPage(int index) {
    PackagePage page = reader_->ReadPage(reader_->Page(reader_->ReadDocument(0).pages.at(index)));
    PartContent::BytesRef markup = reader_->ReadPageMarkup(page);
    return factory_->Page(page, markup);
  }

  // Sends all that must come before a page. A failed ASSERT here leaves only this helper, and the
  // calling test goes on.
  void SendHead() {
    ASSERT_EQ(consumer_->SendXpsDocument(MakeComObject<XpsDocumentPart>().get()), S_OK);
    ASSERT_EQ(consumer_->SendFixedDocumentSequence(factory_->Sequence(std::nullopt).get()), S_OK);
    ASSERT_EQ(consumer_->SendFixedDocument(factory_->Document(reader_->ReadDocument(0)).get()),
              S_OK);
  }

  // Asks the consumer for a new part of type T, fills it with the content and closes its stream,
  // which makes it ready to send. When the expected code is a failure, only the code is checked
  // and the part comes back unfilled.
  template <class T>
  ComRef<T> NewPart(const char16_t* name, const std::string& content, HRESULT expected = S_OK) {
    ComRef<T> part;
    ComRef<IPrintWriteStream> stream;
    EXPECT_EQ(consumer_->GetNewEmptyPart(name, IidOf<T>(), part.ReceiveVoid(), stream.Receive()),
              expected);
    if (FAILED(expected))
      return part;
    ULONG written = 0;
    stream->WriteBytes(content.data(), static_cast<ULONG>(content.size()), &written);
    // A page whose stream is still open is refused when sent, as the "open.fpage" case shows.
    stream->Close();
    return part;
  }

  // Useful only after CloseSender, which finishes the package. The keys are zip item names,
  // without the leading "/" that part names have.
  std::map<std::string, std::string> Output() { return ReadZip(folder_.Path("out.xps")); }

  // Declared first and so destroyed last: the files are deleted after the members that use them
  // are gone.
  ScratchFolder folder_;
  std::shared_ptr<PackageReader> reader_;
  std::unique_ptr<PartFactory> factory_;
  ComRef<PackageConsumer> consumer_;
  std::vector<std::string> failures_;
  std::vector<std::string> written_;
};

TEST_F(PackageConsumerTest, WritesThePartsInTheOrderSentWithEachResourceOnce) {
  SendHead();
  // Indexes 2, 0, 1 send pages 3, 1, 2, so an output sorted by name would not pass for one in the
  // order sent.
  for (int index : {2, 0, 1})
    ASSERT_EQ(consumer_->SendFixedPage(InputPage(index).get()), S_OK);
  ASSERT_EQ(consumer_->CloseSender(), S_OK);
  EXPECT_TRUE(consumer_->complete());
  EXPECT_TRUE(failures_.empty());

  const auto output = Output();
  // The map sorts by name, with "[" and "_" after the capital letters. The list shows which items
  // exist, while the order of the pages is checked in the document's markup.
  std::vector<std::string> names;
  for (const auto& [name, content] : output)
    names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Documents/1/FixedDocument.fdoc",
                       "Documents/1/Pages/1.fpage",
                       "Documents/1/Pages/2.fpage",
                       "Documents/1/Pages/3.fpage",
                       "Documents/1/Pages/_rels/1.fpage.rels",
                       "Documents/1/Pages/_rels/2.fpage.rels",
                       "Documents/1/Pages/_rels/3.fpage.rels",
                       "FixedDocumentSequence.fdseq",
                       "Resources/font.ttf",
                       "Tickets/job.xml",
                       "[Content_Types].xml",
                       "_rels/.rels",
                       "_rels/FixedDocumentSequence.fdseq.rels",
                   }));
  // The input document has relative sources such as "Pages/3.fpage"; the output lists whole part
  // names such as "/Documents/1/Pages/3.fpage".
  EXPECT_EQ(
      output.at("Documents/1/FixedDocument.fdoc"),
      Document({TestPackage::PageName(3), TestPackage::PageName(1), TestPackage::PageName(2)}));
  EXPECT_EQ(output.at("Documents/1/Pages/2.fpage"), TestPackage::PageMarkup(2));
  EXPECT_EQ(output.at("Resources/font.ttf"), TestPackage::kFontBytes);
  // The input relationship pointed to "../../../Resources/font.ttf", and the output gives the same
  // part by its whole name.
  EXPECT_NE(
      output.at("Documents/1/Pages/_rels/1.fpage.rels").find("Target=\"/Resources/font.ttf\""),
      std::string::npos);
  EXPECT_NE(output.at("_rels/FixedDocumentSequence.fdseq.rels").find("/Tickets/job.xml"),
            std::string::npos);
  EXPECT_EQ(written_, (std::vector<std::string>{TestPackage::PageName(3), TestPackage::PageName(1),
                                                TestPackage::PageName(2)}));

  // The output is a package the reader takes.
  PackageReader again(folder_.Path("out.xps"));
  EXPECT_NO_THROW(again.Validate());
}

TEST_F(PackageConsumerTest, NamesNewPartsByTheRule) {
  SendHead();
  // Sending page 1 also writes its font, so both names are taken when the checks below ask for
  // them.
  ASSERT_EQ(consumer_->SendFixedPage(InputPage(0).get()), S_OK);
  // A bare name goes beside the pages; a name with "/" is the whole name.
  ComRef<IFixedPage> bare = NewPart<IFixedPage>(u"ZONew.fpage", "<FixedPage/>");
  ComRef<IPartResourceDictionary> dictionary =
      NewPart<IPartResourceDictionary>(u"/Dictionaries/d.xml", "<ResourceDictionary/>");
  BSTR uri = nullptr;
  ASSERT_EQ(bare->GetUri(&uri), S_OK);
  EXPECT_EQ(std::u16string(uri), u"/Documents/1/Pages/ZONew.fpage");
  // The caller owns the string that GetUri returns.
  SysFreeString(uri);
  // Names already written are taken, whatever their case; invalid names are refused.
  NewPart<IFixedPage>(u"/documents/1/PAGES/1.fpage", "", ConsumerNames::kNameTaken);
  NewPart<IPartFont>(u"/Resources/font.ttf", "", ConsumerNames::kNameTaken);
  // Neither a bare name nor a whole one: it has a "/" but does not start with it.
  NewPart<IFixedPage>(u"a/b.fpage", "", E_INVALIDARG);
  NewPart<IFixedPage>(u"/_rels/.rels", "", E_INVALIDARG);
  NewPart<IFixedPage>(u"/[Content_Types].xml", "", E_INVALIDARG);
  // The name would do, but the consumer makes no new part of this type.
  NewPart<IXpsDocument>(u"/x", "", E_NOINTERFACE);
  // The name of a page that was never sent may be taken: the new part replaces it.
  ComRef<IFixedPage> replacement =
      NewPart<IFixedPage>(u"/Documents/1/Pages/2.fpage", "<FixedPage/>");
  // The dictionary is never sent by itself. It gets into the package as a resource of this page,
  // which the Override checked at the end confirms.
  ASSERT_EQ(replacement->SetPagePart(dictionary.get()), S_OK);
  ASSERT_EQ(consumer_->SendFixedPage(replacement.get()), S_OK);
  // The page is accepted and listed a second time, but the content already written under its name
  // stays, so 2.fpage still holds the replacement's markup.
  ASSERT_EQ(consumer_->SendFixedPage(InputPage(1).get()), S_OK);  // the same name again
  ASSERT_EQ(consumer_->SendFixedPage(bare.get()), S_OK);
  ASSERT_EQ(consumer_->CloseSender(), S_OK);

  const auto output = Output();
  EXPECT_EQ(output.at("Documents/1/Pages/2.fpage"), "<FixedPage/>");
  EXPECT_EQ(output.at("Documents/1/FixedDocument.fdoc"),
            Document({TestPackage::PageName(1), TestPackage::PageName(2), TestPackage::PageName(2),
                      "/Documents/1/Pages/ZONew.fpage"}));
  // The two .xml parts of different types: a Default for the first, an Override for
  // the other.
  const std::string& types = output.at("[Content_Types].xml");
  EXPECT_NE(types.find("<Default Extension=\"xml\" "
                       "ContentType=\"application/vnd.ms-printing.printticket+xml\"/>"),
            std::string::npos)
      << types;
  EXPECT_NE(types.find("<Override PartName=\"/Dictionaries/d.xml\" "
                       "ContentType=\"application/vnd.ms-package.xps-resourcedictionary+xml\"/>"),
            std::string::npos)
      << types;
}

// A document far longer than one block of its markup lists every page in the order
// sent, names of other folders and escapes among them.
TEST_F(PackageConsumerTest, ListsEveryPageOfALongDocumentInOrder) {
  SendHead();
  std::vector<std::string> names;
  // Counting down makes the order sent differ from the order of the numbers. Pages 3000, 2000 and
  // 1000 go to the other folder, with an "&" in their names.
  for (int i = 3000; i > 0; --i) {
    const std::string name = i % 1000 == 0 ? "/Other/" + std::to_string(i) + "&.fpage"
                                           : "/Documents/1/Pages/N" + std::to_string(i) + ".fpage";
    // Copying character by character is enough because these names are plain ASCII.
    const std::u16string wide(name.begin(), name.end());
    ASSERT_EQ(consumer_->SendFixedPage(NewPart<IFixedPage>(wide.c_str(), "<FixedPage/>").get()),
              S_OK);
    // The expected name is the escaped one: "/Other/3000&.fpage" must appear in the markup as
    // "/Other/3000&amp;.fpage".
    names.push_back(i % 1000 == 0 ? "/Other/" + std::to_string(i) + "&amp;.fpage" : name);
  }
  ASSERT_EQ(consumer_->CloseSender(), S_OK);
  EXPECT_TRUE(failures_.empty());
  EXPECT_EQ(Output().at("Documents/1/FixedDocument.fdoc"), Document(names));
}

TEST_F(PackageConsumerTest, RefusesWhatNoPackageCanHold) {
  struct Case {
    const char* description;
    // Runs the steps of the case and returns the code of the last call, the one that must fail.
    std::function<HRESULT(PackageConsumerTest&)> send;
    const char* message;
  };
  const Case cases[] = {
      {"a page before any document",
       [](PackageConsumerTest& t) {
         t.consumer_->SendFixedDocumentSequence(t.factory_->Sequence(std::nullopt).get());
         return t.consumer_->SendFixedPage(t.InputPage(0).get());
       },
       "before any FixedDocument"},
      {"a page whose content was never written",
       [](PackageConsumerTest& t) {
         t.SendHead();
         ComRef<IFixedPage> page;
         ComRef<IPrintWriteStream> stream;
         t.consumer_->GetNewEmptyPart(u"open.fpage", IID_IFixedPage, page.ReceiveVoid(),
                                      stream.Receive());
         // The stream is still held and open here, so the page has no finished content.
         return t.consumer_->SendFixedPage(page.get());
       },
       "before its write stream was closed"},
      {"a document without pages",
       [](PackageConsumerTest& t) {
         t.SendHead();
         return t.consumer_->CloseSender();
       },
       "without pages"},
      {"no sequence", [](PackageConsumerTest& t) { return t.consumer_->CloseSender(); },
       "no FixedDocumentSequence"},
  };
  for (const Case& c : cases) {
    // A consumer that has failed takes nothing more, so each case needs a new one.
    SetUp();
    EXPECT_TRUE(FAILED(c.send(*this))) << c.description;
    // Exactly one report per failed run; the cases rely on failures_ being empty when they start.
    ASSERT_EQ(failures_.size(), 1u) << c.description;
    EXPECT_NE(failures_[0].find(c.message), std::string::npos)
        << c.description << ": " << failures_[0];
    EXPECT_FALSE(consumer_->complete());
    // After a failure nothing more is taken.
    EXPECT_TRUE(FAILED(consumer_->CloseSender()));
    // SetUp leaves this list alone. Clearing it after the second CloseSender also drops whatever
    // that call may have reported.
    failures_.clear();
  }
}

}  // namespace
