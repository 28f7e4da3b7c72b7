/*
 * Tests which folder CXDDocumentFolders offers for a new document. Names reach it either directly
 * through NoteName or through NotePart, which takes them from a part, its ticket and its
 * resources. NextFreeFolder then answers with the lowest number from 1 up that no noted name
 * occupies. Names add up over the life of one object, so each case of the table starts with a
 * fresh one.
 */
#include "xps/filter/filters/layout/document_folders.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_image.h"

namespace {

using xps_test::FakeFixedDocument;
using xps_test::FakeFixedDocumentSequence;
using xps_test::FakeFixedPage;
using xps_test::FakePartImage;

struct FolderCase {
  // Shown by SCOPED_TRACE when a case fails.
  const char* label;
  std::vector<std::u16string> names;
  std::u16string expected;
};

TEST(DocumentFoldersTest, TheFirstFolderNoNamedPartLivesUnder) {
  const FolderCase cases[] = {
      {"nothing noted", {}, u"/Documents/1/"},
      {"two documents",
       {u"/Documents/1/FixedDocument.fdoc", u"/Documents/2/Pages/1.fpage"},
       u"/Documents/3/"},
      {"a gap is filled", {u"/Documents/1/a.xml", u"/Documents/3/a.xml"}, u"/Documents/2/"},
      {"other folders take no number",
       {u"/Docs/1/a.xml", u"/Documents/a/1.xml", u"/Documents/01/a.xml", u"/Resources/1/a.png",
        u"/Documents1/a.xml"},
       u"/Documents/1/"},
      // As a package compares names: ASCII case and percent-escapes do not matter.
      {"letter case", {u"/documents/1/a.xml", u"/DOCUMENTS/2/b.xml"}, u"/Documents/3/"},
      {"percent-escapes", {u"/Documents/%31/a.xml", u"/%44ocuments/2/a.xml"}, u"/Documents/3/"},
      // A part cannot be a folder too.
      {"a part named as the folder", {u"/Documents/1"}, u"/Documents/2/"},
      {"a number too large to be given", {u"/Documents/99999999999/a.xml"}, u"/Documents/1/"},
  };
  // In the gap case 1 and 3 are taken, so 2 is given rather than 4. "/Documents/01/" does not
  // occupy 1, since only the plain spelling of the number counts.
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.label);
    CXDDocumentFolders folders;
    for (const std::u16string& name : c.names)
      folders.NoteName(name);
    EXPECT_EQ(folders.NextFreeFolder(), c.expected);
  }
}

TEST(DocumentFoldersTest, APartIsNotedWithItsTicketAndItsResources) {
  CXDDocumentFolders folders;
  auto page = FakeFixedPage::Create(u"/Pages/1.fpage");
  // The page's own name, "/Pages/1.fpage", takes no number. Its ticket takes 2 and its image takes
  // 1, so 3 is the first one free.
  page->AttachTicket("<t/>", u"/Documents/2/Ticket.xml");
  page->AddResource(FakePartImage::Create(u"/Documents/1/Images/a.png", "png"));
  folders.NotePart(page.get());
  EXPECT_EQ(folders.NextFreeFolder(), u"/Documents/3/");

  auto document = FakeFixedDocument::Create(u"/Documents/3/FixedDocument.fdoc");
  folders.NotePart(document.get());
  auto sequence = FakeFixedDocumentSequence::Create(u"/Sequence.fdseq");
  sequence->AttachTicket("<t/>", u"/Documents/4/Pages/Job_PT.xml");
  folders.NotePart(sequence.get());
  EXPECT_EQ(folders.NextFreeFolder(), u"/Documents/5/");
  // A null part is accepted and changes nothing.
  folders.NotePart(nullptr);
  EXPECT_EQ(folders.NextFreeFolder(), u"/Documents/5/");
}

}  // namespace
