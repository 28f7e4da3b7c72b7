/*
 * Runs the pattern filter against a fake pipeline and looks at what it did to the pages, then
 * tests its two part name helpers on their own. A test queues the parts in the order the filter is
 * to read them, with the job ticket on the sequence ahead of its pages, calls Run once and
 * inspects the fakes afterwards. The pages record their new content and the resources attached or
 * deleted, while the consumer records the parts sent and the new parts made. The ticket option
 * "Fine" switches the rewriting on: tiled brushes get a smaller Viewport, and remote dictionaries
 * are replaced by rewritten copies.
 */
#include "xps/filter/filters/pattern/pattern_filter.h"

#include <png.h>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/fake_part_resource_dictionary.h"
#include "tests/support/fake_pipeline.h"
#include "tests/support/fake_xps_document.h"
#include "tests/support/test_images.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/filters/pattern/pattern_filter_creator.h"
#include "xps/platform/pipeline/pipeline_filter.h"

using namespace xps_test;

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr char kXpsNamespace[] = "http://schemas.microsoft.com/xps/2005/06";
constexpr char16_t kDictionaryUri[] = u"/Resources/Marks.dict";
constexpr char16_t kTileUri[] = u"/Resources/Tile.png";

// Cuts each UTF-16 unit down to one char, which is correct UTF-8 only below 0x80.
std::string Utf8(const std::u16string& text) {
  return std::string(text.begin(), text.end());  // the names here are ASCII
}

std::string JobTicket(const std::string& option) {
  return TicketXml(ZodmFeature("JobZOdmPrintQualityPattern", option));
}

// A tiled brush over the tile image, in a page or in a dictionary.
std::string TiledBrush(const std::string& key = {}) {
  // The key is for the brush in a dictionary; the brush inside a page's Path.Fill goes without
  // one. The Viewport of 64 by 32 is the starting point for the expected values: the Fine tests
  // look for 8 by 4, an eighth of it.
  return "<ImageBrush" + (key.empty() ? std::string() : " x:Key=\"" + key + "\"") +
         " Viewport=\"0,0,64,32\" TileMode=\"Tile\" ImageSource=\"" + Utf8(kTileUri) + "\"/>";
}

// The page always holds one tiled brush of its own, so Fine has something to rewrite even on a
// page without a dictionary.
std::string PageMarkup(const std::string& resources) {
  return std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
         "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\""
         " Width=\"816\" Height=\"1056\">" +
         resources + "<Path Data=\"M 0,0 L 96,0 96,96 Z\"><Path.Fill>" + TiledBrush() +
         "</Path.Fill></Path></FixedPage>";
}

// The source goes into the markup as given, so a test can name the same dictionary absolutely or
// relative to the page.
std::string PageWithDictionary(const std::string& source) {
  return PageMarkup("<FixedPage.Resources><ResourceDictionary Source=\"" + source +
                    "\"/></FixedPage.Resources>");
}

std::string DictionaryMarkup() {
  return std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXpsNamespace +
         "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\">" +
         TiledBrush("Tile") + "</ResourceDictionary>";
}

// The tiled brush as the filter writes it with the finer Viewport.
const std::string kFinerBrush = "<ImageBrush TileMode=\"Tile\" ImageSource=\"" + Utf8(kTileUri) +
                                "\" Viewport=\"0,0,8.000000,4.000000\"/>";

// Holds the pipeline of one test and the parts its pages share. GoogleTest makes a new fixture for
// each test, so neither pages nor copies carry over. pages_ lists what AddPage made; a page that a
// test creates and queues itself is not in it, and ExpectPassedUnchanged would not look at it.
class PatternFilterTest : public testing::Test {
 protected:
  PatternFilterTest()
      : tile_(FakePartImage::Create(kTileUri, Bytes(MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8})))),
        dictionary_(FakePartResourceDictionary::Create(kDictionaryUri, DictionaryMarkup())) {}

  static std::string Bytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  }

  // A sequence with the job ticket (none when empty) and one document.
  void AddSequence(const std::string& ticketXml) {
    // These three parts are handed out before the first page. Counted from 0 they are calls 0 to
    // 2, so the first page comes with call 3, which the test of the refused copy name relies on.
    // Another part added here would shift its calls.
    pipeline_.provider->Add(FakeXpsDocument::Create());
    pipeline_.provider->Add(
        FakeFixedDocumentSequence::Create(u"/FixedDocumentSequence.fdseq", ticketXml));
    pipeline_.provider->Add(FakeFixedDocument::Create(u"/Documents/1/FixedDocument.fdoc"));
  }

  // The number becomes a single character of the part name, so it has to be a digit from 0 to 9;
  // 10 would give ':'. The tile is attached before the dictionary, and the checks of a page's
  // resource list expect that order.
  ComRef<FakeFixedPage> AddPage(int number, const std::string& markup, bool withDictionary) {
    ComRef<FakeFixedPage> page = FakeFixedPage::Create(
        u"/Documents/1/Pages/" + std::u16string(1, u'0' + number) + u".fpage", markup);
    page->AddResource(tile_.get());
    if (withDictionary)
      page->AddResource(dictionary_.get());
    pipeline_.provider->Add(page);
    pages_.push_back(page);
    return page;
  }

  // Makes a new filter, connects it to the fake pipeline and processes the queued parts.
  // Everything a test wants to feed in or make fail has to be set up before this call. A failure
  // may come from creation, from initialisation or from the run itself, and the result does not
  // tell which.
  HRESULT Run() {
    CXDComPtr<IPrintPipelineFilter> filter;
    HRESULT hr = CreatePatternFilter(IID_IPrintPipelineFilter, filter.PutVoid());
    if (FAILED(hr))
      return hr;
    hr = pipeline_.Initialize(filter);
    if (FAILED(hr))
      return hr;
    return filter->StartOperation();
  }

  // Gives the pages in the order in which they were sent, leaving out the other kinds of parts.
  std::vector<std::u16string> SentPageUris() const {
    std::vector<std::u16string> uris;
    for (const SentPart& sent : pipeline_.consumer->sent()) {
      if (sent.kind == SentKind::FixedPage)
        uris.push_back(sent.uri);
    }
    return uris;
  }

  // The new dictionary parts the filter made.
  std::vector<const NewPart*> NewDictionaries() const {
    // The pointers lead into the consumer's own list, so take them after Run, when no more parts
    // are added. The order is the consumer's, and the test of nested dictionaries relies on it.
    std::vector<const NewPart*> parts;
    for (const NewPart& part : pipeline_.consumer->newParts()) {
      if (part.kind == IID_IPartResourceDictionary)
        parts.push_back(&part);
    }
    return parts;
  }

  // Expects one markup for each page made by AddPage, in the same order. Equal content alone would
  // not rule out a page rewritten with the same text, so the absence of write streams is checked
  // too.
  void ExpectPassedUnchanged(const std::vector<std::string>& markups) {
    ASSERT_EQ(pages_.size(), markups.size());
    EXPECT_EQ(SentPageUris().size(), pages_.size());
    for (size_t i = 0; i < pages_.size(); ++i) {
      EXPECT_EQ(pages_[i]->content(), markups[i]);
      EXPECT_TRUE(pages_[i]->writeStreams().empty());
      EXPECT_TRUE(pages_[i]->partsSet().empty());
      EXPECT_TRUE(pages_[i]->deletedResources().empty());
    }
    EXPECT_TRUE(pipeline_.consumer->newParts().empty());
  }

  FakePipeline pipeline_;
  ComRef<FakePartImage> tile_;
  ComRef<FakePartResourceDictionary> dictionary_;
  std::vector<ComRef<FakeFixedPage>> pages_;
};

// The page has both a tiled brush and a dictionary, so either kind of rewriting would show if the
// filter worked without being asked to.
TEST_F(PatternFilterTest, WithoutTheSettingPagesPassUnchanged) {
  AddSequence(TicketXml());
  const std::string markup = PageWithDictionary(Utf8(kDictionaryUri));
  AddPage(1, markup, true);
  ASSERT_EQ(Run(), S_OK);
  ExpectPassedUnchanged({markup});
}

// Options other than exactly "Fine" leave the mode at Coarse.
class PatternOptionTest : public PatternFilterTest,
                          public testing::WithParamInterface<const char*> {};

TEST_P(PatternOptionTest, PagesPassUnchanged) {
  AddSequence(JobTicket(GetParam()));
  const std::string markup = PageWithDictionary(Utf8(kDictionaryUri));
  AddPage(1, markup, true);
  ASSERT_EQ(Run(), S_OK);
  ExpectPassedUnchanged({markup});
}

// "fine" differs from the accepted option in case alone, and "Finest" begins with it, so a
// comparison that ignored case or looked at a prefix would fail here.
INSTANTIATE_TEST_SUITE_P(NotFine, PatternOptionTest, testing::Values("Coarse", "fine", "Finest"));

TEST_F(PatternFilterTest, TheModeHoldsUntilASequenceSetsItAgain) {
  // Fine, then a sequence without the keyword (Fine stays), then Coarse.
  AddSequence(JobTicket("Fine"));
  ComRef<FakeFixedPage> first = AddPage(1, PageMarkup(""), false);
  // This ticket has no pattern feature. The mode therefore belongs to the filter's run and is not
  // reset when a new sequence begins.
  pipeline_.provider->Add(FakeFixedDocumentSequence::Create(u"/Second.fdseq", TicketXml()));
  ComRef<FakeFixedPage> second = AddPage(2, PageMarkup(""), false);
  pipeline_.provider->Add(FakeFixedDocumentSequence::Create(u"/Third.fdseq", JobTicket("Coarse")));
  ComRef<FakeFixedPage> third = AddPage(3, PageMarkup(""), false);
  ASSERT_EQ(Run(), S_OK);
  EXPECT_EQ(SentPageUris().size(), 3u);
  EXPECT_NE(first->content().find(kFinerBrush), std::string::npos);
  EXPECT_NE(second->content().find(kFinerBrush), std::string::npos);
  EXPECT_EQ(third->content(), PageMarkup(""));
  // The third page must not even be opened for writing, which shows that Coarse switches the
  // rewriting off again after two Fine pages.
  EXPECT_TRUE(third->writeStreams().empty());
}

TEST_F(PatternFilterTest, FineRewritesAPageWithoutDictionaries) {
  AddSequence(JobTicket("Fine"));
  ComRef<FakeFixedPage> page = AddPage(1, PageMarkup(""), false);
  ASSERT_EQ(Run(), S_OK);
  EXPECT_EQ(SentPageUris(), std::vector<std::u16string>{page->uri()});
  EXPECT_TRUE(page->AllWriteStreamsClosed());
  EXPECT_NE(page->content().find(kFinerBrush), std::string::npos) << page->content();
  // The page names no dictionary, so a rewrite of the page alone must not create or remove any
  // part.
  EXPECT_TRUE(NewDictionaries().empty());
  EXPECT_TRUE(page->deletedResources().empty());
}

TEST_F(PatternFilterTest, PagesSharingADictionaryShareOneRewrittenCopy) {
  AddSequence(JobTicket("Fine"));
  ComRef<FakeFixedPage> first = AddPage(1, PageWithDictionary(Utf8(kDictionaryUri)), true);
  // The second page names the dictionary by a relative path. From /Documents/1/Pages/ three steps
  // up lead to the root, so it means /Resources/Marks.dict as well, and the filter has to
  // recognise it as the one already copied.
  ComRef<FakeFixedPage> second =
      AddPage(2, PageWithDictionary("../../../Resources/Marks.dict"), true);
  ASSERT_EQ(Run(), S_OK);
  EXPECT_EQ(SentPageUris().size(), 2u);

  const std::vector<const NewPart*> copies = NewDictionaries();
  ASSERT_EQ(copies.size(), 1u);
  const std::u16string copy = copies[0]->uri;
  // The name contains numbers the test cannot predict, so its form is checked here and the actual
  // name is used from then on.
  EXPECT_TRUE(std::regex_match(Utf8(copy), std::regex("/ZOPattern_RD_\\d+_\\d+_\\d+\\.xml")))
      << Utf8(copy);
  const std::string copied = pipeline_.consumer->NewPartContent(copy);
  // In the source, Viewport stands between x:Key and TileMode. Finding these two side by side
  // shows that the old Viewport was taken out and not merely followed by a second one.
  EXPECT_NE(copied.find("<ImageBrush x:Key=\"Tile\" TileMode=\"Tile\""), std::string::npos)
      << copied;
  EXPECT_NE(copied.find("Viewport=\"0,0,8.000000,4.000000\""), std::string::npos) << copied;
  EXPECT_TRUE(pipeline_.consumer->AllWriteStreamsClosed());

  for (const ComRef<FakeFixedPage>& page : {first, second}) {
    SCOPED_TRACE(Utf8(page->uri()));
    EXPECT_NE(page->content().find("<ResourceDictionary Source=\"" + Utf8(copy) + "\"/>"),
              std::string::npos)
        << page->content();
    ASSERT_EQ(page->partsSet().size(), 1u);
    EXPECT_EQ(page->partsSet()[0].uri, copy);
    // The old dictionary has to leave the page once the copy is attached; otherwise the page would
    // still require a part that its markup no longer names.
    EXPECT_EQ(page->deletedResources(), std::vector<std::u16string>{kDictionaryUri});
    std::vector<std::u16string> resources;
    for (const FakeResource& r : page->resources())
      resources.push_back(r.uri);
    // The copy stands after the tile and the old dictionary is gone from the list.
    EXPECT_EQ(resources, (std::vector<std::u16string>{kTileUri, copy}));
  }
}

TEST_F(PatternFilterTest, ADictionaryNamedWithoutLeadingSlashIsFoundAndDeletedByItsOwnName) {
  AddSequence(JobTicket("Fine"));
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage",
                                                     PageWithDictionary(Utf8(kDictionaryUri)));
  page->AddResource(tile_.get());
  // The page lists its dictionary without the leading slash, while its markup names it with one.
  // The two must be matched in a common form, yet the deletion has to use the name exactly as the
  // page lists it.
  page->AddResource(dictionary_.get(), u"Resources/Marks.dict");
  pipeline_.provider->Add(page);
  ASSERT_EQ(Run(), S_OK);
  const std::vector<const NewPart*> copies = NewDictionaries();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(page->content().find("Source=\"" + Utf8(copies[0]->uri) + "\""), std::string::npos);
  EXPECT_EQ(page->deletedResources(), std::vector<std::u16string>{u"Resources/Marks.dict"});
}

TEST_F(PatternFilterTest, TheCopyOfADictionaryNamesItsPartsAbsolutely) {
  // The dictionary names its tile relative to its own part name, which the copy does not
  // have: the copy names the tile by its absolute part name, and its brush is finer.
  constexpr char16_t kFolderDictionary[] = u"/Documents/1/Resources/Marks.dict";
  // This is what "Images/Tile.png" means inside /Documents/1/Resources/Marks.dict. The copy lies
  // directly under the root, where the same relative name would mean /Images/Tile.png, a part that
  // does not exist here.
  constexpr char16_t kFolderTile[] = u"/Documents/1/Resources/Images/Tile.png";
  AddSequence(JobTicket("Fine"));
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage",
                                                     PageWithDictionary("../Resources/Marks.dict"));
  page->AddResource(
      FakePartImage::Create(kFolderTile, Bytes(MakePng({PNG_COLOR_TYPE_PALETTE, 1}))));
  page->AddResource(FakePartResourceDictionary::Create(
      kFolderDictionary, std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" +
                             kXpsNamespace +
                             "\"><ImageBrush ImageSource=\"Images/Tile.png\" TileMode=\"Tile\" "
                             "Viewport=\"0,0,64,32\"/></ResourceDictionary>"));
  pipeline_.provider->Add(page);
  ASSERT_EQ(Run(), S_OK);
  const std::vector<const NewPart*> copies = NewDictionaries();
  ASSERT_EQ(copies.size(), 1u);
  // Compares the whole text, so nothing but the image name and the Viewport may differ from the
  // source dictionary.
  EXPECT_EQ(pipeline_.consumer->NewPartContent(copies[0]->uri),
            std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXpsNamespace +
                "\"><ImageBrush ImageSource=\"" + Utf8(kFolderTile) +
                "\" TileMode=\"Tile\" Viewport=\"0,0,8.000000,4.000000\"/></ResourceDictionary>");
  EXPECT_NE(page->content().find("Source=\"" + Utf8(copies[0]->uri) + "\""), std::string::npos);
  EXPECT_EQ(page->deletedResources(), std::vector<std::u16string>{kFolderDictionary});
}

// A refused copy does not fail the job. The page's own brush is still rewritten, as that needs no
// new part, and the page keeps naming the old dictionary, which therefore must not be deleted.
TEST_F(PatternFilterTest, ADictionaryThatCannotBeCopiedStaysAndKeepsItsSource) {
  AddSequence(JobTicket("Fine"));
  pipeline_.consumer->RefuseAllNewParts(E_ACCESSDENIED);
  ComRef<FakeFixedPage> page = AddPage(1, PageWithDictionary(Utf8(kDictionaryUri)), true);
  ASSERT_EQ(Run(), S_OK);
  EXPECT_EQ(SentPageUris().size(), 1u);
  EXPECT_NE(page->content().find("<ResourceDictionary Source=\"" + Utf8(kDictionaryUri) + "\"/>"),
            std::string::npos)
      << page->content();
  EXPECT_NE(page->content().find(kFinerBrush), std::string::npos);
  EXPECT_TRUE(page->deletedResources().empty());
  EXPECT_TRUE(page->partsSet().empty());
}

TEST_F(PatternFilterTest, ACopyRefusedUnderOneNameIsRetriedUnderAFreshOneOnTheNextPage) {
  AddSequence(JobTicket("Fine"));
  ComRef<FakeFixedPage> first = AddPage(1, PageWithDictionary(Utf8(kDictionaryUri)), true);
  ComRef<FakeFixedPage> second = AddPage(2, PageWithDictionary(Utf8(kDictionaryUri)), true);
  // The first name the filter asks for is refused; the one it asks for next is not.
  // Calls 3 and 4 hand out the pages.
  pipeline_.provider->OnCall(3, [this] { pipeline_.consumer->RefuseAllNewParts(E_ACCESSDENIED); });
  // S_OK lifts the refusal before the second page is processed, so its request for a new part
  // succeeds.
  pipeline_.provider->OnCall(4, [this] { pipeline_.consumer->RefuseAllNewParts(S_OK); });
  ASSERT_EQ(Run(), S_OK);
  // A failed copy must not be remembered as the final answer for this dictionary. The first page
  // goes out with its old dictionary, and the second one triggers a new attempt.
  EXPECT_TRUE(first->partsSet().empty());
  EXPECT_NE(first->content().find("Source=\"" + Utf8(kDictionaryUri) + "\""), std::string::npos);
  const std::vector<const NewPart*> copies = NewDictionaries();
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(second->partsSet().size(), 1u);
  EXPECT_EQ(second->partsSet()[0].uri, copies[0]->uri);
  EXPECT_NE(second->content().find("Source=\"" + Utf8(copies[0]->uri) + "\""), std::string::npos);
  EXPECT_EQ(second->deletedResources(), std::vector<std::u16string>{kDictionaryUri});
}

TEST_F(PatternFilterTest, AnAttachmentThatFailsIsRetriedWithTheFinishedCopy) {
  AddSequence(JobTicket("Fine"));
  ComRef<FakeFixedPage> first = AddPage(1, PageWithDictionary(Utf8(kDictionaryUri)), true);
  ComRef<FakeFixedPage> second = AddPage(2, PageWithDictionary(Utf8(kDictionaryUri)), true);
  // Here the copy itself succeeds and only attaching it to the first page fails. The setting is
  // made on that page alone, so the second can attach normally.
  first->FailSetPagePart(E_ACCESSDENIED);
  ASSERT_EQ(Run(), S_OK);
  // The first page keeps its old dictionary under its old name.
  EXPECT_NE(first->content().find("Source=\"" + Utf8(kDictionaryUri) + "\""), std::string::npos);
  // Deleting the old dictionary is allowed only after a successful attachment, or the page would
  // name a part it no longer has.
  EXPECT_TRUE(first->deletedResources().empty());
  // The second attaches the copy made for the first; nothing is copied twice.
  const std::vector<const NewPart*> copies = NewDictionaries();
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(second->partsSet().size(), 1u);
  EXPECT_EQ(second->partsSet()[0].uri, copies[0]->uri);
  EXPECT_NE(second->content().find("Source=\"" + Utf8(copies[0]->uri) + "\""), std::string::npos);
}

// Nested remote dictionaries (a broken package of the corpus has them): the outer one,
// listed first among the page's resources, names the inner one, whose old part leaves the
// page once its copy is attached. The outer copy must name the inner copy.
TEST_F(PatternFilterTest, ADictionaryNamingALaterDictionaryOfThePageNamesItsCopy) {
  AddSequence(JobTicket("Fine"));
  constexpr char16_t kInnerUri[] = u"/Resources/Inner.dict";
  // The outer dictionary has no brush of its own. What has to change in its copy is the Source
  // that names the inner dictionary.
  const std::string outer =
      std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXpsNamespace +
      "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\">"
      "<Canvas x:Key=\"Can\"><Canvas.Resources><ResourceDictionary Source=\"" +
      Utf8(kInnerUri) + "\"/></Canvas.Resources></Canvas></ResourceDictionary>";
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage",
                                                     PageWithDictionary(Utf8(kDictionaryUri)));
  page->AddResource(tile_.get());
  // The outer dictionary is deliberately attached first. When the filter reaches it, the inner one
  // has not had its turn in the list, yet the outer copy must already carry the name of the inner
  // copy.
  page->AddResource(FakePartResourceDictionary::Create(kDictionaryUri, outer).get());
  page->AddResource(FakePartResourceDictionary::Create(kInnerUri, DictionaryMarkup()).get());
  pipeline_.provider->Add(page);
  ASSERT_EQ(Run(), S_OK);

  const std::vector<const NewPart*> copies = NewDictionaries();
  ASSERT_EQ(copies.size(), 2u);
  // The copies are identified by their position: the outer one is expected first among the new
  // parts and the inner one second. The Source checks below would fail if they were swapped.
  const std::u16string outerCopy = copies[0]->uri;
  const std::u16string innerCopy = copies[1]->uri;
  const std::string outerCopied = pipeline_.consumer->NewPartContent(outerCopy);
  EXPECT_NE(outerCopied.find("<ResourceDictionary Source=\"" + Utf8(innerCopy) + "\"/>"),
            std::string::npos)
      << outerCopied;
  EXPECT_NE(page->content().find("<ResourceDictionary Source=\"" + Utf8(outerCopy) + "\"/>"),
            std::string::npos)
      << page->content();
  std::vector<std::u16string> resources;
  for (const FakeResource& r : page->resources())
    resources.push_back(r.uri);
  // Both old dictionaries are gone. Had the outer copy kept the name of the old inner part, it
  // would now point to something the page does not list.
  EXPECT_EQ(resources, (std::vector<std::u16string>{kTileUri, outerCopy, innerCopy}));
}

TEST_F(PatternFilterTest, AMalformedPageFailsTheJobAndIsNotSent) {
  AddSequence(JobTicket("Fine"));
  // The Canvas is never closed, so the markup is not well-formed. Unlike a dictionary that cannot
  // be copied, this stops the job, and a page that may be half rewritten is not passed on.
  AddPage(1, std::string(kDeclaration) + "<FixedPage><Canvas></FixedPage>", false);
  EXPECT_TRUE(FAILED(Run()));
  EXPECT_TRUE(SentPageUris().empty());
}

TEST_F(PatternFilterTest, AnImageThatCannotBeOpenedLeavesItsBrushAlone) {
  AddSequence(JobTicket("Fine"));
  // The markup names the tile, but no resource is attached to the page, so the filter cannot open
  // the image to work out a finer Viewport.
  ComRef<FakeFixedPage> page =
      FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage", PageMarkup(""));  // no tile image
  pipeline_.provider->Add(page);
  ASSERT_EQ(Run(), S_OK);
  // The page is still written anew: Viewport moves behind the other attributes as in a changed
  // brush, but its value stays "0,0,64,32", without the decimals of a computed one.
  EXPECT_NE(page->content().find("<ImageBrush TileMode=\"Tile\" ImageSource=\"" + Utf8(kTileUri) +
                                 "\" Viewport=\"0,0,64,32\"/>"),
            std::string::npos)
      << page->content();
}

TEST_F(PatternFilterTest, CreationAnswersOnlyItsInterfaces) {
  // Starts as a value other than null, so the check below proves that the refused request cleared
  // it. The pointer is never followed.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreatePatternFilter(IID_IPrintPipelineFilter, nullptr), E_POINTER);
  EXPECT_EQ(CreatePatternFilter(IID_IStream, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  CXDComPtr<IUnknown> unknown;
  EXPECT_EQ(CreatePatternFilter(IID_IUnknown, unknown.PutVoid()), S_OK);
}

}  // namespace

namespace {

struct NormaliseCase {
  const char16_t* uri;
  HRESULT expected;
  const char16_t* normalised;
};

// NormalisePartUri works in place on a BSTR and may put another string in its place. The table
// gives the expected result and the text afterwards, including the text left behind by a refused
// call.
TEST(NormalisePartUriTest, GivesEveryUriALeadingSlash) {
  const NormaliseCase cases[] = {
      {u"/Resources/a.dict", S_OK, u"/Resources/a.dict"},
      {u"Resources/a.dict", S_OK, u"/Resources/a.dict"},
      {u"a b.dict", S_OK, u"/a b.dict"},
      {u"", E_INVALIDARG, u""},
  };
  for (const NormaliseCase& c : cases) {
    CXDBstr uri(c.uri);
    // The wrapper gives up the string for the call and takes back whatever the pointer holds
    // afterwards. If it kept ownership, it could later free a string that the call had already
    // replaced.
    BSTR text = uri.Detach();
    EXPECT_EQ(NormalisePartUri(&text), c.expected);
    uri.Attach(text);
    EXPECT_EQ(std::u16string(uri.Text()), std::u16string(c.normalised));
  }
  EXPECT_EQ(NormalisePartUri(nullptr), E_POINTER);
}

// Two calls in a row must give different names. The filter depends on this when a name is refused
// and it asks again, and when one page needs several copies.
TEST(NewDictionaryNameTest, NamesAreAbsoluteUniqueAndOfTheDictionaryKind) {
  CXDBstr first;
  CXDBstr second;
  ASSERT_EQ(NewDictionaryName(first.Put()), S_OK);
  ASSERT_EQ(NewDictionaryName(second.Put()), S_OK);
  // The leading slash is part of the form, so a new name is already absolute and can be written
  // into a Source without being resolved against the page.
  const std::regex form("/ZOPattern_RD_\\d+_\\d+_\\d+\\.xml");
  EXPECT_TRUE(std::regex_match(Utf8(first.Text()), form)) << Utf8(first.Text());
  EXPECT_TRUE(std::regex_match(Utf8(second.Text()), form)) << Utf8(second.Text());
  EXPECT_NE(std::u16string(first.Text()), std::u16string(second.Text()));
  EXPECT_EQ(NewDictionaryName(nullptr), E_POINTER);
}

}  // namespace
