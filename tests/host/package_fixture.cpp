/*
 * Builds small XPS packages in memory, writes them as zip files and reads such files back for
 * comparison. A TestPackage holds item names with their contents; Standard fills in a minimal
 * package, the Add methods edit its markup as text, and Write puts the result on disk. Because
 * those edits search for exact strings, they need the markup Standard produces. Item names have no
 * leading "/", while part names and added relationship targets do. The rest gives tests a
 * temporary folder, a TMPDIR that is put back afterwards, and plain text of tickets and stored
 * content.
 */
#include "tests/host/package_fixture.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/test_package.h"

namespace {

// Types go by extension alone, with no Override, so a part with an extension not listed here needs
// AddDefault as well. Any further .xml part counts as a print ticket.
constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"fdseq\" "
    "ContentType=\"application/vnd.ms-package.xps-fixeddocumentsequence+xml\"/>"
    "<Default Extension=\"fdoc\" ContentType=\"application/vnd.ms-package.xps-fixeddocument+xml\"/>"
    "<Default Extension=\"fpage\" ContentType=\"application/vnd.ms-package.xps-fixedpage+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/vnd.ms-printing.printticket+xml\"/>"
    "<Default Extension=\"ttf\" ContentType=\"application/vnd.ms-opentype\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "</Types>";

constexpr char kRelationshipsHead[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
// AddRelationship looks for this text to find where a new entry goes.
constexpr char kRelationshipsTail[] = "</Relationships>";

// The values go in unescaped, so they must hold no characters special to XML.
std::string Relationship(const std::string& id,
                         const std::string& type,
                         const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}

// Gives the item that holds the relationships of another: "Documents/1/Pages/1.fpage" gives
// "Documents/1/Pages/_rels/1.fpage.rels", and "FixedDocumentSequence.fdseq" gives
// "_rels/FixedDocumentSequence.fdseq.rels". An empty name gives "_rels/.rels", the relationships
// of the package itself.
std::string RelationshipsItemOf(const std::string& item) {
  const size_t slash = item.rfind('/');
  if (slash == std::string::npos)
    return "_rels/" + item + ".rels";
  return item.substr(0, slash + 1) + "_rels/" + item.substr(slash + 1) + ".rels";
}

}  // namespace

// A part name with its leading "/"; pages count from 1.
std::string TestPackage::PageName(int page) {
  return "/Documents/1/Pages/" + std::to_string(page) + ".fpage";
}

// From /Documents/1/Pages/ the three steps up lead to the root, so the font is
// /Resources/font.ttf. The page's relationship in Standard names the same target, and the two must
// stay in step.
std::string TestPackage::PageMarkup(int page) {
  return "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" "
         "Height=\"1056\" xml:lang=\"en-US\"><Glyphs FontUri=\"../../../Resources/font.ttf\" "
         "FontRenderingEmSize=\"12\" OriginX=\"96\" OriginY=\"96\" UnicodeString=\"page " +
         std::to_string(page) + "\" Fill=\"#FF000000\"/></FixedPage>";
}

TestPackage TestPackage::Standard(int pageCount) {
  TestPackage package;
  package.Set("[Content_Types].xml", kContentTypes);
  package.Set("_rels/.rels",
              std::string(kRelationshipsHead) +
                  Relationship("R1", "http://schemas.microsoft.com/xps/2005/06/fixedrepresentation",
                               "/FixedDocumentSequence.fdseq") +
                  kRelationshipsTail);
  package.Set("FixedDocumentSequence.fdseq",
              "<FixedDocumentSequence xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
              "<DocumentReference Source=\"Documents/1/FixedDocument.fdoc\"/>"
              "</FixedDocumentSequence>");
  std::string document = "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">";
  for (int page = 1; page <= pageCount; ++page) {
    // AddKeptParts searches for this exact element of page 1, so a change here needs the same
    // change there.
    document += "<PageContent Source=\"Pages/" + std::to_string(page) + ".fpage\"/>";
    // Drops the leading "/" to turn the part name into a zip item name.
    const std::string item = PageName(page).substr(1);
    package.Set(item, PageMarkup(page));
    package.Set(RelationshipsItemOf(item),
                std::string(kRelationshipsHead) +
                    Relationship("R1", "http://schemas.microsoft.com/xps/2005/06/required-resource",
                                 "../../../Resources/font.ttf") +
                    kRelationshipsTail);
  }
  package.Set("Documents/1/FixedDocument.fdoc", document + "</FixedDocument>");
  package.Set("Resources/font.ttf", kFontBytes);
  return package;
}

// Adds the item or replaces its content, and returns the package so that calls can be chained.
TestPackage& TestPackage::Set(const std::string& item, const std::string& content) {
  items_[item] = content;
  return *this;
}

// Takes away the item alone: relationships that point to it stay. Removing an item that is not
// there does nothing.
TestPackage& TestPackage::Remove(const std::string& item) {
  items_.erase(item);
  return *this;
}

TestPackage& TestPackage::AddTicket(const std::string& part, const std::string& ticketItem) {
  return AddRelationship(part, "http://schemas.microsoft.com/xps/2005/06/printticket", ticketItem);
}

// Adds an entry to the relationships of a part, starting a new list if it has none. An empty part
// name means the package itself. The target is given as an item name and written with a leading
// "/".
TestPackage& TestPackage::AddRelationship(const std::string& part,
                                          const std::string& type,
                                          const std::string& targetItem) {
  const std::string rels = RelationshipsItemOf(part);
  std::string markup =
      Has(rels) ? items_[rels] : std::string(kRelationshipsHead) + kRelationshipsTail;
  // The markup grows with every entry, so its length gives each new one a different id, and the
  // "T" keeps these apart from the "R1" of Standard.
  markup.insert(markup.rfind(kRelationshipsTail),
                Relationship("T" + std::to_string(markup.size()), type, "/" + targetItem));
  return Set(rels, markup);
}

// The content types item must already hold its closing tag, since without it the insertion throws.
// Each call adds an entry, so call it once per extension.
TestPackage& TestPackage::AddDefault(const std::string& extension, const std::string& contentType) {
  std::string& types = items_["[Content_Types].xml"];
  types.insert(types.rfind("</Types>"),
               "<Default Extension=\"" + extension + "\" ContentType=\"" + contentType + "\"/>");
  return *this;
}

// Each row names the owning part, the relationship type and the item. An empty owner stands for
// the package. A row with a new extension also needs an AddDefault in AddKeptParts.
const TestPackage::KeptPart TestPackage::kKept[] = {
    {"", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
     "docProps/core.psmdcp"},
    {"", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail",
     "Metadata/thumbnail.png"},
    {"Documents/1/FixedDocument.fdoc", "http://schemas.microsoft.com/xps/2005/06/documentstructure",
     "Documents/1/Structure/DocStructure.struct"},
    {"Documents/1/Pages/1.fpage",
     "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail",
     "Documents/1/Metadata/Page1.png"},
    {"Documents/1/Pages/1.fpage", "http://schemas.microsoft.com/xps/2005/06/storyfragments",
     "Documents/1/Structure/Fragments/1.frag"},
};
const size_t TestPackage::kKeptCount = sizeof kKept / sizeof kKept[0];

// Works on a package from Standard with at least one page, and only once: it rewrites the element
// of page 1, which a second call would no longer find.
TestPackage& TestPackage::AddKeptParts() {
  AddDefault("psmdcp", "application/vnd.openxmlformats-package.core-properties+xml");
  AddDefault("struct", "application/vnd.ms-package.xps-documentstructure+xml");
  AddDefault("frag", "application/vnd.ms-package.xps-storyfragments+xml");
  AddDefault("odttf", "application/vnd.ms-package.obfuscated-opentype");
  for (size_t i = 0; i < kKeptCount; ++i) {
    AddRelationship(kKept[i].owner, kKept[i].relationship, kKept[i].item);
    // Each item's content names the item, as in "content of Metadata/thumbnail.png", so a mix-up
    // between parts shows.
    Set(kKept[i].item, std::string("content of ") + kKept[i].item);
  }
  // The restricted font is not in kKept, so code that walks that table does not meet it.
  AddRelationship("Documents/1/Pages/1.fpage",
                  "http://schemas.microsoft.com/xps/2005/06/restricted-font", kRestrictedFont);
  Set(kRestrictedFont, "a restricted font");
  std::string& document = items_["Documents/1/FixedDocument.fdoc"];
  const std::string first = "<PageContent Source=\"Pages/1.fpage\"/>";
  // If the element is not found, replace throws. The second link target is named A&B, escaped in
  // the markup.
  document.replace(document.find(first), first.size(),
                   "<PageContent Source=\"Pages/1.fpage\" Width=\"816\" Height=\"1056\">"
                   "<PageContent.LinkTargets><LinkTarget Name=\"Top\"/>"
                   "<LinkTarget Name=\"A&amp;B\"/></PageContent.LinkTargets></PageContent>");
  return *this;
}

// Builds a chain in which each part is reached through the relationships of the one before:
// package, origin, signature, certificate. The folder constant must end in "/", as names are
// appended to it directly.
TestPackage& TestPackage::AddSignature() {
  const std::string folder = kSignatureItems;
  AddDefault("psdsor", "application/vnd.openxmlformats-package.digital-signature-origin");
  AddDefault("psdsxs", "application/vnd.openxmlformats-package.digital-signature-xmlsignature+xml");
  AddDefault("cer", "application/vnd.openxmlformats-package.digital-signature-certificate");
  const std::string relationships =
      "http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/";
  AddRelationship("", relationships + "origin", folder + "origin.psdsor");
  // The origin part is empty; what matters is the relationship that leads on from it.
  Set(folder + "origin.psdsor", "");
  AddRelationship(folder + "origin.psdsor", relationships + "signature",
                  folder + "xml-signature/1.psdsxs");
  Set(folder + "xml-signature/1.psdsxs", "<Signature/>");
  AddRelationship(folder + "xml-signature/1.psdsxs", relationships + "certificate",
                  folder + "certificate/1.cer");
  return Set(folder + "certificate/1.cer", "certificate");
}

// Creates the file anew and returns its path, so that a reader can be opened on the result in the
// same expression.
std::string TestPackage::Write(const std::string& path) const {
  zipFile file = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (file == nullptr)
    throw std::runtime_error("cannot create " + path);
  for (const auto& [item, content] : items_) {
    zip_fileinfo info = {};
    // Method 8 is deflate, at level 6.
    zipOpenNewFileInZip64(file, item.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 8, 6, 0);
    zipWriteInFileInZip(file, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(file);
  }
  zipClose(file, nullptr);
  return path;
}

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string, and
  // it holds the real path only after the call.
  std::string pattern = ::testing::TempDir() + "xpshost.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

// rmdir removes only an empty folder, so the files go first. unlink does not remove folders, so a
// test should put only files in here.
ScratchFolder::~ScratchFolder() {
  for (const std::string& file : Files())
    unlink(Path(file).c_str());
  rmdir(path_.c_str());
}

// Gives bare names in whatever order the system lists them, so a test that compares several should
// sort them. If the folder cannot be opened the list is empty.
std::vector<std::string> ScratchFolder::Files() const {
  std::vector<std::string> files;
  if (DIR* folder = opendir(path_.c_str())) {
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..")
        files.push_back(name);
    }
    closedir(folder);
  }
  return files;
}

ScopedTmpdir::ScopedTmpdir(const std::string& folder) {
  // The old value is copied because setenv may invalidate the pointer from getenv. had_ tells a
  // variable that was set to nothing from one that was not set.
  if (const char* old = std::getenv("TMPDIR")) {
    had_ = true;
    old_ = old;
  }
  setenv("TMPDIR", folder.c_str(), 1);
}

ScopedTmpdir::~ScopedTmpdir() {
  if (had_)
    setenv("TMPDIR", old_.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

// Reads every entry into memory, keyed and sorted by item name.
std::map<std::string, std::string> ReadZip(const std::string& path) {
  std::map<std::string, std::string> items;
  const xps_test::TestPackage package(path);
  for (const std::string& name : package.EntryNames())
    items[name] = package.Read(name);
  return items;
}

// The marker becomes the feature's name, so a test can tell one ticket from another. It goes in
// unescaped.
std::string TicketMarkup(const std::string& marker) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><psf:PrintTicket "
         "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
         "version=\"1\"><psf:Feature name=\"" +
         marker + "\"/></psf:PrintTicket>";
}

// Joins the blocks in the order they are given. Each is added by its size, so zero bytes in the
// content are kept.
std::string ContentText(const StoredContent& content) {
  std::string text;
  content.ForEachBlock([&text](const uint8_t* data, size_t size) {
    text.append(reinterpret_cast<const char*>(data), size);
  });
  return text;
}
