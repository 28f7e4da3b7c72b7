/*
 * Checks the package reader against archives that the tests write to a scratch folder and open
 * again. In the two table tests, each case bends a fresh standard job; the result is opened,
 * validated and walked from documents to pages to resources. The walk ends either in a HostError,
 * whose message must contain a given fragment, or in part names compared with the expected ones.
 * The other tests cover lookup by name, the size limit, files that are no archives, and print
 * tickets.
 */
#include "xps/host/package_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/host/package_fixture.h"
#include "xps/host/host_error.h"

namespace {

// Stays open at the end: Rels adds the relationships and the closing tag.
constexpr char kRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
constexpr char kResourceType[] = "http://schemas.microsoft.com/xps/2005/06/required-resource";

// The body goes in unchecked: an empty one gives a well-formed part without relationships, an
// unfinished tag gives markup that cannot be parsed.
std::string Rels(const std::string& body) {
  return kRels + body + "</Relationships>";
}

// The counter runs on across calls, so several results can be joined in one part without repeating
// an Id, which the reader refuses. The target is not escaped, so it must hold no quote or
// ampersand.
std::string Resource(const std::string& target) {
  static int id = 0;
  return "<Relationship Id=\"R" + std::to_string(++id) + "\" Type=\"" + kResourceType +
         "\" Target=\"" + target + "\"/>";
}

// Every document with its pages, and each page's resources, as names.
struct Shape {
  std::vector<std::vector<std::string>> pages;
  // Not split by document: documents of two pages and one page give three entries.
  std::vector<std::vector<std::string>> resources;  // per page, in order
};

Shape ReadShape(const PackageReader& reader) {
  Shape shape;
  for (size_t i = 0; i < reader.documentCount(); ++i) {
    PackageDocument document = reader.ReadDocument(i);
    shape.pages.emplace_back();
    for (uint32_t index : document.pages) {
      const PackagePart page = reader.Page(index);
      shape.pages.back().push_back(page.name);
      PackagePage parts = reader.ReadPage(page);
      // The returned bytes are dropped. The call stays ahead of the loop below because a font that
      // the markup uses without a relationship is expected in the list too.
      reader.ReadPageMarkup(parts);
      // Added before the loop, so a page without resources keeps an empty entry and later pages
      // keep their position.
      shape.resources.emplace_back();
      for (const PackagePart& resource : parts.resources) {
        shape.resources.back().push_back(resource.name);
      }
    }
  }
  return shape;
}

struct ShapeCase {
  const char* description;
  std::function<void(TestPackage&)> bend;
  const char* error;  // a part of the message; null for a package that reads
};

class PackageReaderTest : public testing::Test {
 protected:
  // Every call uses the same file name, so in the loops one case's archive takes the place of the
  // last; the earlier reader is gone by then, as it lives inside the try block.
  std::string Write(const TestPackage& package) { return package.Write(folder_.Path("in.xps")); }
  ScratchFolder folder_;
};

TEST_F(PackageReaderTest, RefusesMalformedPackagesWithTheirFault) {
  const ShapeCase cases[] = {
      {"valid", [](TestPackage&) {}, nullptr},
      {"no content types", [](TestPackage& p) { p.Remove("[Content_Types].xml"); },
       "has no [Content_Types].xml"},
      {"no package relationships", [](TestPackage& p) { p.Remove("_rels/.rels"); },
       "has no package relationships"},
      {"no fixed representation", [](TestPackage& p) { p.Set("_rels/.rels", Rels("")); },
       "names no fixed representation"},
      {"sequence missing", [](TestPackage& p) { p.Remove("FixedDocumentSequence.fdseq"); },
       "\"/FixedDocumentSequence.fdseq\", which is not in the package"},
      {"page missing", [](TestPackage& p) { p.Remove("Documents/1/Pages/2.fpage"); },
       "\"/Documents/1/Pages/2.fpage\", which is not in the package"},
      {"resource missing", [](TestPackage& p) { p.Remove("Resources/font.ttf"); },
       "\"/Resources/font.ttf\", which is not in the package"},
      {"page without content type",
       [](TestPackage& p) {
         // The page exists under the name the document gives, so it is not a missing part: its
         // extension FPAGEX is what has no content type.
         p.Set("Documents/1/Pages/9.fpage", TestPackage::PageMarkup(9))
             .Set("Documents/1/FixedDocument.fdoc",
                  "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
                  "<PageContent Source=\"Pages/9.FPAGEX\"/></FixedDocument>")
             .Set("Documents/1/Pages/9.FPAGEX", TestPackage::PageMarkup(9));
       },
       "has no content type"},
      {"page of the wrong type",
       [](TestPackage& p) {
         // The font exists and has a content type, so only the check of that type against the
         // expected one can refuse it.
         p.Set("Documents/1/FixedDocument.fdoc",
               "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
               "<PageContent Source=\"/Resources/font.ttf\"/></FixedDocument>");
       },
       "as its FixedPage, but its content type is application/vnd.ms-opentype"},
      {"document without pages",
       [](TestPackage& p) {
         p.Set("Documents/1/FixedDocument.fdoc",
               "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\"/>");
       },
       "has no PageContent"},
      {"page named twice",
       [](TestPackage& p) {
         // The first Source resolves against /Documents/1/ to /Documents/1/Pages/1.fpage; the
         // second is the same name in absolute form and other case. Comparing the Source texts as
         // written would miss the repeat.
         p.Set("Documents/1/FixedDocument.fdoc",
               "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
               "<PageContent Source=\"Pages/1.fpage\"/><PageContent Source=\"/documents/1/"
               "pages/1.fpage\"/></FixedDocument>");
       },
       "more than once"},
      {"two items of one name", [](TestPackage& p) { p.Set("resources/FONT.ttf", "x"); },
       "two ZIP items named"},
      {"two items of one name, one escaped",
       [](TestPackage& p) { p.Set("Resources/%66ont.ttf", "x"); }, "two ZIP items named"},
      {"DOCTYPE in relationships",
       [](TestPackage& p) { p.Set("_rels/.rels", "<!DOCTYPE r [<!ENTITY e \"x\">]>" + Rels("")); },
       "a DOCTYPE declaration is not allowed"},
      {"relationships not well-formed",
       [](TestPackage& p) { p.Set("Documents/1/Pages/_rels/1.fpage.rels", Rels("<x")); },
       "/Documents/1/Pages/_rels/1.fpage.rels: the markup is not well-formed"},
      {"page not well-formed",
       [](TestPackage& p) {
         p.Set("Documents/1/Pages/2.fpage",
               "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\"><Canvas>");
       },
       "/Documents/1/Pages/2.fpage: the markup is not well-formed"},
      {"page of another root",
       [](TestPackage& p) {
         p.Set("Documents/1/Pages/2.fpage",
               "<Canvas xmlns=\"http://schemas.microsoft.com/xps/2005/06\"/>");
       },
       "not an XPS FixedPage"},
      {"nesting beyond the limit",
       [](TestPackage& p) {
         // 300 Canvas elements inside the FixedPage are 301 levels, all closed again, so the depth
         // alone is at fault.
         std::string deep;
         for (int i = 0; i < 300; ++i)
           deep += "<Canvas>";
         for (int i = 0; i < 300; ++i)
           deep += "</Canvas>";
         p.Set("Documents/1/Pages/2.fpage",
               "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\">" + deep +
                   "</FixedPage>");
       },
       "nest deeper than"},
      {"target above the root",
       [](TestPackage& p) {
         // The page lies three folders deep, in /Documents/1/Pages/, so the fourth step up leaves
         // the package.
         p.Set("Documents/1/Pages/_rels/1.fpage.rels", Rels(Resource("../../../../font.ttf")));
       },
       "names no part"},
      {"duplicate relationship ids",
       [](TestPackage& p) {
         p.Set("Documents/1/Pages/_rels/1.fpage.rels",
               Rels("<Relationship Id=\"A\" Type=\"t\" Target=\"x\"/>"
                    "<Relationship Id=\"A\" Type=\"t\" Target=\"y\"/>"));
       },
       "two relationships have the Id A"},
      {"a piece missing",
       [](TestPackage& p) {
         // The whole item goes first, or the fault would be a part both whole and in pieces. The
         // two pieces would join to valid markup; only the number 1 is skipped.
         p.Remove("Documents/1/Pages/2.fpage")
             .Set("Documents/1/Pages/2.fpage/[0].piece", "<FixedPage ")
             .Set("Documents/1/Pages/2.fpage/[2].last.piece", "/>");
       },
       "missing, misplaced or unterminated piece"},
      {"pieces without a last one",
       [](TestPackage& p) {
         // Numbered without a gap, but no piece is marked as the last.
         p.Remove("Documents/1/Pages/2.fpage")
             .Set("Documents/1/Pages/2.fpage/[0].piece", "<FixedPage ")
             .Set("Documents/1/Pages/2.fpage/[1].piece", "/>");
       },
       "missing, misplaced or unterminated piece"},
      {"a part that is a folder of another", [](TestPackage& p) { p.Set("Resources", "x"); },
       "\"/Resources\" and also uses it as the folder of \"/Resources/font.ttf\""},
      {"a part that is a folder of another in another case",
       [](TestPackage& p) { p.Set("Documents/1/PAGES", "x"); }, "as the folder of"},
      {"a pieced part that is a folder of another",
       [](TestPackage& p) {
         // Piece items lie beneath the name of their part by design, so the first one is no clash;
         // b.png beneath the same name is.
         p.Remove("Resources/font.ttf")
             .Set("Resources/font.ttf/[0].last.piece", "x")
             .Set("Resources/font.ttf/a/b.png", "x");
       },
       "as the folder of \"/Resources/font.ttf/a/b.png\""},
      {"names that only begin alike",
       [](TestPackage& p) {
         // After the font's name comes - or . and not /, so neither item lies in a folder of that
         // name. A comparison of bare prefixes would refuse both.
         p.Set("Resources/font.ttf-1/a.png", "x").Set("Resources/font.ttf.1/a.png", "x");
       },
       nullptr},
      {"whole and in pieces",
       [](TestPackage& p) { p.Set("Documents/1/Pages/2.fpage/[0].last.piece", "<FixedPage/>"); },
       "both whole and in pieces"},
      {"two print tickets",
       [](TestPackage& p) {
         p.Set("t1.xml", TicketMarkup("a")).Set("t2.xml", TicketMarkup("b"));
         // The second call keeps the relationship the first one added, so the sequence ends up
         // with two tickets.
         p.AddTicket("FixedDocumentSequence.fdseq", "t1.xml");
         p.AddTicket("FixedDocumentSequence.fdseq", "t2.xml");
       },
       "more than one print ticket"},
  };
  for (const ShapeCase& c : cases) {
    TestPackage package = TestPackage::Standard(2);
    c.bend(package);
    // Outside the try block, so an error while building the archive cannot pass for the reader's
    // refusal.
    const std::string path = Write(package);
    try {
      // Opening, validating and walking share one try block: a case fixes the message, not the
      // step that raises it.
      PackageReader reader(path);
      reader.Validate();
      ReadShape(reader);
      EXPECT_EQ(c.error, nullptr) << c.description << ": read without error";
    } catch (const HostError& error) {
      // Must be an ASSERT: find below would be handed a null pointer if a package meant to read
      // were refused. It also ends the test, leaving later cases unrun.
      ASSERT_NE(c.error, nullptr) << c.description << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos)
          << c.description << ": " << error.what();
    }
  }
}

TEST_F(PackageReaderTest, FindsPartsByNameWhateverTheirCaseOrEscapes) {
  PackageReader reader(Write(TestPackage::Standard(2)));
  // %31 is 1 and %44 is D, so those spellings name existing pages. The last two names are one
  // character shorter and longer than the font's, which a prefix match would let through.
  const struct {
    const char* name;
    bool found;
  } cases[] = {
      {"/Documents/1/Pages/1.fpage", true},   {"/documents/1/PAGES/%31.fpage", true},
      {"/%44ocuments/1/Pages/2.FPAGE", true}, {"/Documents/1/Pages/3.fpage", false},
      {"/Documents/1/Pages/", false},         {"/Documents/1/Pages", false},
      {"/[content_types].xml", true},         {"/Resources/font.ttf", true},
      {"/Resources/font.tt", false},          {"/Resources/font.ttf2", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reader.HasPart(c.name), c.found) << c.name;
}

TEST_F(PackageReaderTest, StopsInflatingAPartBeyondItsLimit) {
  // 80 MB of blanks in a relationships part: a few kilobytes in the archive.
  TestPackage package = TestPackage::Standard(1);
  package.Set("Documents/1/Pages/_rels/1.fpage.rels", std::string(80u << 20, ' '));
  // Outside the try block: opening the archive has to succeed, and the limit has to strike in
  // Validate.
  PackageReader reader(Write(package));
  try {
    reader.Validate();
    ADD_FAILURE() << "an 80 MB relationships part was read";
  } catch (const HostError& error) {
    // Blanks alone are not well-formed markup either, so the message is what tells the size limit
    // from a parsing error.
    EXPECT_NE(std::string(error.what()).find("decompresses to more than"), std::string::npos)
        << error.what();
  }
}

TEST_F(PackageReaderTest, RefusesWhatIsNoZipArchive) {
  FILE* file = fopen(folder_.Path("in.xps").c_str(), "wb");
  // Begins with the signature of a ZIP entry, so a look at the first four bytes is not enough to
  // refuse it.
  fputs("PK\x03\x04 not really", file);
  fclose(file);
  EXPECT_THROW(PackageReader reader(folder_.Path("in.xps")), HostError);
  EXPECT_THROW(PackageReader reader(folder_.Path("missing.xps")), HostError);
}

TEST_F(PackageReaderTest, ReadsPagesResourcesAndTicketsOfEveryShape) {
  struct Case {
    const char* description;
    std::function<void(TestPackage&)> bend;
    Shape expected;
  };
  const std::string font = TestPackage::kFont;
  const Case cases[] = {
      {"a resource shared by many pages (relative targets)",
       [](TestPackage&) {},
       {{{TestPackage::PageName(1), TestPackage::PageName(2), TestPackage::PageName(3)}},
        {{font}, {font}, {font}}}},
      {"a page with no resources and no relationships",
       [](TestPackage& p) {
         // Both the relationships and the markup have to change: a font that the markup still used
         // would be listed even without its relationship.
         p.Remove("Documents/1/Pages/_rels/2.fpage.rels")
             .Set("Documents/1/Pages/2.fpage",
                  "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\"/>");
       },
       {{{TestPackage::PageName(1), TestPackage::PageName(2), TestPackage::PageName(3)}},
        {{font}, {}, {font}}}},
      {"absolute targets, one listed twice",
       [](TestPackage& p) {
         // The third target is the first in another case. The list therefore holds two names, in
         // order of first mention and in the spelling of the first.
         p.Set("Resources/a.png", "png")
             .Set("Documents/1/Pages/_rels/3.fpage.rels",
                  Rels(Resource("/Resources/a.png") + Resource("/Resources/font.ttf") +
                       Resource("/resources/A.png")));
       },
       {{{TestPackage::PageName(1), TestPackage::PageName(2), TestPackage::PageName(3)}},
        {{font}, {font}, {"/Resources/a.png", font}}}},
      {"a resource the markup uses without a relationship",
       [](TestPackage& p) { p.Remove("Documents/1/Pages/_rels/1.fpage.rels"); },
       {{{TestPackage::PageName(1), TestPackage::PageName(2), TestPackage::PageName(3)}},
        {{font}, {font}, {font}}}},
      {"interleaved pieces",
       [](TestPackage& p) {
         // Cut after 10 and 20 characters, in the middle of the markup, so the page can be parsed
         // only once its pieces are joined in order.
         const std::string markup = TestPackage::PageMarkup(2);
         p.Remove("Documents/1/Pages/2.fpage")
             .Set("Documents/1/Pages/2.fpage/[0].piece", markup.substr(0, 10))
             .Set("Documents/1/Pages/2.fpage/[1].piece", markup.substr(10, 10))
             .Set("Documents/1/Pages/2.fpage/[2].last.piece", markup.substr(20));
       },
       {{{TestPackage::PageName(1), TestPackage::PageName(2), TestPackage::PageName(3)}},
        {{font}, {font}, {font}}}},
      {"two documents",
       [](TestPackage& p) {
         // Page 3 moves to the second document but stays in the first one's folder: from
         // /Documents/2/, ../1/Pages/3.fpage leads to /Documents/1/Pages/3.fpage. The two
         // references also mix a relative and an absolute Source.
         p.Set("FixedDocumentSequence.fdseq",
               "<FixedDocumentSequence xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
               "<DocumentReference Source=\"Documents/1/FixedDocument.fdoc\"/>"
               "<DocumentReference Source=\"/Documents/2/FixedDocument.fdoc\"/>"
               "</FixedDocumentSequence>")
             .Set("Documents/2/FixedDocument.fdoc",
                  "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
                  "<PageContent Source=\"../1/Pages/3.fpage\"/></FixedDocument>")
             .Set("Documents/1/FixedDocument.fdoc",
                  "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
                  "<PageContent Source=\"Pages/1.fpage\"/><PageContent Source=\"Pages/2.fpage\"/>"
                  "</FixedDocument>");
       },
       {{{TestPackage::PageName(1), TestPackage::PageName(2)}, {TestPackage::PageName(3)}},
        {{font}, {font}, {font}}}},
  };
  for (const Case& c : cases) {
    TestPackage package = TestPackage::Standard(3);
    c.bend(package);
    // Caught for each case, so one refused package is reported by its description and the rest
    // still run.
    try {
      PackageReader reader(Write(package));
      reader.Validate();
      const Shape shape = ReadShape(reader);
      EXPECT_EQ(shape.pages, c.expected.pages) << c.description;
      EXPECT_EQ(shape.resources, c.expected.resources) << c.description;
    } catch (const HostError& error) {
      ADD_FAILURE() << c.description << ": " << error.what();
    }
  }
}

TEST_F(PackageReaderTest, JoinsPiecesAndFindsTheTicketOfEachLevel) {
  TestPackage package = TestPackage::Standard(1);
  const std::string markup = TestPackage::PageMarkup(1);
  package.Remove("Documents/1/Pages/1.fpage")
      .Set("Documents/1/Pages/1.fpage/[0].piece", markup.substr(0, 7))
      .Set("Documents/1/Pages/1.fpage/[1].last.piece", markup.substr(7));
  package.Set("Tickets/job.xml", TicketMarkup("job"))
      .Set("Tickets/document.xml", TicketMarkup("document"))
      .Set("Tickets/page.xml", TicketMarkup("page"))
      .AddTicket("FixedDocumentSequence.fdseq", "Tickets/job.xml")
      .AddTicket("Documents/1/FixedDocument.fdoc", "Tickets/document.xml")
      .AddTicket("Documents/1/Pages/1.fpage", "Tickets/page.xml");
  PackageReader reader(Write(package));
  // ASSERT here and below, as the next line dereferences the ticket.
  ASSERT_TRUE(reader.sequenceTicket());
  EXPECT_EQ(reader.sequenceTicket()->name, "/Tickets/job.xml");
  const PackageDocument document = reader.ReadDocument(0);
  ASSERT_TRUE(document.ticket);
  EXPECT_EQ(document.ticket->name, "/Tickets/document.xml");
  PackagePage page = reader.ReadPage(reader.Page(document.pages.at(0)));
  ASSERT_TRUE(page.ticket);
  EXPECT_EQ(page.ticket->name, "/Tickets/page.xml");
  // Compared with the uncut markup, so a byte lost or doubled at the join after character 7 would
  // show.
  EXPECT_EQ(ContentText(*reader.ReadPageMarkup(page)), markup);
}

}  // namespace
