// Test packages: ZIP archives built item by item, starting from a small valid XPS
// job that each test bends into the shape it needs, and a scratch folder for them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "xps/host/stored_content.h"

class TestPackage {
 public:
  // A valid job: one document of pageCount pages, each page requiring the one
  // shared font through a relative target; no print tickets.
  static TestPackage Standard(int pageCount);

  static std::string PageName(int page);  // "/Documents/1/Pages/1.fpage"
  static std::string PageMarkup(int page);
  static constexpr char kFont[] = "/Resources/font.ttf";
  static constexpr char kFontBytes[] = "not really a font";

  // Items by ZIP name (no leading "/"); Set replaces, Remove drops.
  TestPackage& Set(const std::string& item, const std::string& content);
  TestPackage& Remove(const std::string& item);
  bool Has(const std::string& item) const { return items_.count(item) != 0; }
  // Adds a print ticket to the part (ZIP name) and its relationships, keeping any
  // relationships it already has.
  TestPackage& AddTicket(const std::string& part, const std::string& ticketItem);
  // Adds a relationship of the part (ZIP name; "" for the package) to an item.
  TestPackage& AddRelationship(const std::string& part,
                               const std::string& type,
                               const std::string& targetItem);
  // Adds a Default content type for an extension.
  TestPackage& AddDefault(const std::string& extension, const std::string& contentType);

  // The parts a pass-through keeps (see kKept): core properties and a thumbnail of
  // the package, a DocumentStructure, a thumbnail and StoryFragments of page 1,
  // LinkTargets, Width and Height of page 1's PageContent, and a restricted font
  // page 1 requires.
  TestPackage& AddKeptParts();
  // A digital signature: its origin, one signature and its certificate.
  TestPackage& AddSignature();
  struct KeptPart {
    const char* owner;  // ZIP name of the part it travels with; "" for the package
    const char* relationship;
    const char* item;
  };
  static const KeptPart kKept[];
  static const size_t kKeptCount;
  static constexpr char kRestrictedFont[] = "Resources/restricted.odttf";
  static constexpr char kSignatureItems[] = "package/services/digital-signature/";

  // Writes the archive, items in name order; returns path.
  std::string Write(const std::string& path) const;

 private:
  std::map<std::string, std::string> items_;
};

// A folder under the test temp folder, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Files() const;

 private:
  std::string path_;
};

// Points TMPDIR, where the host puts part content too large for memory, at a folder
// while it lives; the earlier value comes back at the end.
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const std::string& folder);
  ~ScopedTmpdir();
  ScopedTmpdir(const ScopedTmpdir&) = delete;
  ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

// The items of a ZIP archive and their bytes, read back with the shared test reader.
std::map<std::string, std::string> ReadZip(const std::string& path);

// Every byte of stored part content, in memory or in its temporary file.
std::string ContentText(const StoredContent& content);

// A print ticket with one marker feature, to tell tickets apart.
std::string TicketMarkup(const std::string& marker);
