// Reads an XPS package: its content types and relationships, the
// FixedDocumentSequence, each FixedDocument with its pages, the print ticket of each
// level and the resources each page requires. Every failure is a HostError whose
// message says which part is wrong and how.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xps/host/content_types.h"
#include "xps/host/font_marks.h"
#include "xps/host/name_list.h"
#include "xps/host/part_kind.h"
#include "xps/host/part_table.h"
#include "xps/host/relationships.h"
#include "xps/host/stored_content.h"

// One part of the package as the structure names it.
struct PackagePart {
  size_t index = 0;  // in the part table
  std::string name;
  std::string contentType;
  PartKind kind = PartKind::kOther;
  // For a font a page requires: how the page and its document mark it.
  FontMarks fontMarks;
};

// A part that travels with the package, a document or a page (a thumbnail, a
// document's structure, a page's story fragments), under the type of the
// relationship its owner has to it.
struct AttachedPart {
  std::string relationship;
  PackagePart part;
};

struct PackagePage {
  PackagePart page;
  std::optional<PackagePart> ticket;
  std::vector<PackagePart> resources;  // in the order of the page's relationships
  std::vector<AttachedPart> attached;
  // What the document's PageContent gives the page beyond its Source: the markup
  // that follows the Source attribute, to the end of the element ("/>" for none).
  std::string entry;
};

struct PackageDocument {
  PackagePart document;
  std::optional<PackagePart> ticket;
  std::vector<AttachedPart> attached;
  // The pages by part index (see PackageReader::Page): a long document keeps only
  // four bytes a page in memory.
  std::vector<uint32_t> pages;
  // The entry of each page, in the order of pages (see PackagePage::entry); pages
  // that give the same entry cost a few bytes each.
  NameList entries;
  // The fonts the document's RestrictedFont relationships name, by part index, sorted.
  std::vector<size_t> restrictedFonts;

  // Marks the fonts of one of its pages that the document names restricted.
  void MarkRestrictedFonts(PackagePage& page) const;
};

class PackageReader {
 public:
  // What a part travels with (see AttachedPart).
  enum class Owner { kPackage, kDocument, kPage };

  // Opens the package and reads its sequence.
  explicit PackageReader(const std::string& path);

  const PackagePart& sequence() const { return sequence_; }
  const std::optional<PackagePart>& sequenceTicket() const { return sequenceTicket_; }
  // The package's core properties and thumbnail.
  const std::vector<AttachedPart>& attached() const { return attached_; }
  // Whether the package carries digital signatures, which its output cannot keep.
  bool hasSignatures() const { return signed_; }
  size_t documentCount() const { return documents_.size(); }
  size_t partCount() const { return parts_.size(); }
  bool HasPart(const std::string& name) const { return parts_.Find(name).has_value(); }

  // Each call parses the document or page again: nothing per page is kept, so
  // memory does not grow with the length of the job.
  PackageDocument ReadDocument(size_t index) const;
  PackagePage ReadPage(const PackagePart& page) const;
  // A page of a document read before.
  PackagePart Page(uint32_t index) const;
  // Walks every document and page once, so that a structural fault ends the run
  // before any filter has seen a part. Gives up early when stopped says so.
  void Validate(const std::function<bool()>& stopped = {}) const;

  // The bytes of a part: in memory, or in a temporary file when large.
  StoredContent::Ref ReadPart(size_t index) const;
  // A page's markup, checked to be well-formed FixedPage markup as it is read, and
  // held as ReadPart holds it. A font, image, colour profile or dictionary of the
  // package that the markup uses but the page's relationships leave out is added to
  // page.resources, so that the page keeps it in the output.
  StoredContent::Ref ReadPageMarkup(PackagePage& page) const;

 private:
  PackagePart Lookup(const std::string& name, const std::string& referrer) const;
  PackagePart Expect(const std::string& name,
                     const std::string& referrer,
                     PartKind kind,
                     const char* contentType) const;
  std::optional<std::vector<uint8_t>> ReadRelationshipsOf(const std::string& source) const;
  std::optional<PackagePart> TicketIn(const std::string& source,
                                      const Relationships& relationships) const;
  // The fonts the relationships name, by part index, sorted.
  std::vector<size_t> FontsIn(const std::vector<const Relationship*>& relationships) const;
  // The parts an owner keeps with it, of the relationships given.
  std::vector<AttachedPart> AttachedIn(const Relationships& relationships, Owner owner) const;
  bool SignaturesIn(const Relationships& root) const;
  void ReadSequence();
  // The bytes of a part, handed to alsoTo (when given) as they are read.
  StoredContent::Ref ReadContent(size_t index, const ZipArchive::Append& alsoTo) const;

  PartTable parts_;
  ContentTypes types_;
  PackagePart sequence_;
  std::optional<PackagePart> sequenceTicket_;
  std::vector<AttachedPart> attached_;
  bool signed_ = false;
  std::vector<std::string> documents_;
};
