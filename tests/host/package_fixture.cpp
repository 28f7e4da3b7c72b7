#include "tests/host/package_fixture.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/test_package.h"

namespace {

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
constexpr char kRelationshipsTail[] = "</Relationships>";

std::string Relationship(const std::string& id,
                         const std::string& type,
                         const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}

std::string RelationshipsItemOf(const std::string& item) {
  const size_t slash = item.rfind('/');
  if (slash == std::string::npos)
    return "_rels/" + item + ".rels";
  return item.substr(0, slash + 1) + "_rels/" + item.substr(slash + 1) + ".rels";
}

}  // namespace

std::string TestPackage::PageName(int page) {
  return "/Documents/1/Pages/" + std::to_string(page) + ".fpage";
}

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
    document += "<PageContent Source=\"Pages/" + std::to_string(page) + ".fpage\"/>";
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

TestPackage& TestPackage::Set(const std::string& item, const std::string& content) {
  items_[item] = content;
  return *this;
}

TestPackage& TestPackage::Remove(const std::string& item) {
  items_.erase(item);
  return *this;
}

TestPackage& TestPackage::AddTicket(const std::string& part, const std::string& ticketItem) {
  const std::string rels = RelationshipsItemOf(part);
  std::string markup =
      Has(rels) ? items_[rels] : std::string(kRelationshipsHead) + kRelationshipsTail;
  markup.insert(
      markup.rfind(kRelationshipsTail),
      Relationship("T" + std::to_string(markup.size()),
                   "http://schemas.microsoft.com/xps/2005/06/printticket", "/" + ticketItem));
  return Set(rels, markup);
}

std::string TestPackage::Write(const std::string& path) const {
  zipFile file = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (file == nullptr)
    throw std::runtime_error("cannot create " + path);
  for (const auto& [item, content] : items_) {
    zip_fileinfo info = {};
    zipOpenNewFileInZip64(file, item.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 8, 6, 0);
    zipWriteInFileInZip(file, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(file);
  }
  zipClose(file, nullptr);
  return path;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = ::testing::TempDir() + "xpshost.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  for (const std::string& file : Files())
    unlink(Path(file).c_str());
  rmdir(path_.c_str());
}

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

std::map<std::string, std::string> ReadZip(const std::string& path) {
  std::map<std::string, std::string> items;
  const xps_test::TestPackage package(path);
  for (const std::string& name : package.EntryNames())
    items[name] = package.Read(name);
  return items;
}

std::string TicketMarkup(const std::string& marker) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><psf:PrintTicket "
         "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
         "version=\"1\"><psf:Feature name=\"" +
         marker + "\"/></psf:PrintTicket>";
}

std::string ContentText(const StoredContent& content) {
  std::string text;
  content.ForEachBlock([&text](const uint8_t* data, size_t size) {
    text.append(reinterpret_cast<const char*>(data), size);
  });
  return text;
}
