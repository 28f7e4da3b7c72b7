// Reads an XPS package: its content types and relationships, the
// FixedDocumentSequence, each FixedDocument with its pages, the print ticket of each
// level and the resources each page requires. Every failure is a HostError whose
// message says which part is wrong and how.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xps/host/content_types.h"
#include "xps/host/part_kind.h"
#include "xps/host/part_table.h"
#include "xps/host/stored_content.h"

// One part of the package as the structure names it.
struct PackagePart {
  size_t index = 0;  // in the part table
  std::string name;
  std::string contentType;
  PartKind kind = PartKind::kOther;
};

struct PackagePage {
  PackagePart page;
  std::optional<PackagePart> ticket;
  std::vector<PackagePart> resources;  // in the order of the page's relationships
};

struct PackageDocument {
  PackagePart document;
  std::optional<PackagePart> ticket;
  // The pages by part index (see PackageReader::Page): a long document keeps only
  // four bytes a page in memory.
  std::vector<uint32_t> pages;
};

class PackageReader {
 public:
  // Opens the package and reads its sequence.
  explicit PackageReader(const std::string& path);

  const PackagePart& sequence() const { return sequence_; }
  const std::optional<PackagePart>& sequenceTicket() const { return sequenceTicket_; }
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
  // before any filter has seen a part.
  void Validate() const;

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
  std::optional<PackagePart> TicketOf(const std::string& source) const;
  void ReadSequence();
  // The bytes of a part, handed to alsoTo (when given) as they are read.
  StoredContent::Ref ReadContent(size_t index, const ZipArchive::Append& alsoTo) const;

  PartTable parts_;
  ContentTypes types_;
  PackagePart sequence_;
  std::optional<PackagePart> sequenceTicket_;
  std::vector<std::string> documents_;
};
