// The parts of an input package: its ZIP items under their part names, with
// interleaved pieces ("/a.fpage/[0].piece" ... "/a.fpage/[n].last.piece") joined
// into one part.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xps/host/name_digest.h"
#include "xps/host/zip_archive.h"

class PartTable {
 public:
  // Builds the table; HostError when two items claim one name, a name is not a
  // part name, or the pieces of a part are incomplete or out of order.
  explicit PartTable(std::unique_ptr<ZipArchive> archive);

  size_t size() const { return parts_.size(); }
  std::string Name(size_t part) const;
  // The part by name, compared as part names are; empty when there is none.
  std::optional<size_t> Find(const std::string& name) const;

  // The bytes of the part, pieces joined; HostError when damaged or over limit.
  std::vector<uint8_t> Read(size_t part, uint64_t limit) const;

 private:
  // A part is one ZIP item, or one entry of pieced_. Kept small: a job has two
  // parts a page.
  struct Part {
    uint32_t item;   // the ZIP item of a whole part
    int32_t pieced;  // the index in pieced_, or -1
  };
  struct PiecedPart {
    std::string name;
    std::vector<size_t> items;  // ZIP items in piece order
  };
  void AddItems();
  void AddPart(const std::string& name, Part part);

  std::unique_ptr<ZipArchive> archive_;
  std::vector<Part> parts_;
  std::vector<PiecedPart> pieced_;
  // Digests of the part names with their parts, sorted by digest once built.
  std::vector<std::pair<NameDigest, uint32_t>> byName_;
};
