// The parts of an input package: its ZIP items under their part names, with
// interleaved pieces ("/a.fpage/[0].piece" ... "/a.fpage/[n].last.piece") joined
// into one part.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xps/host/zip_archive.h"

class PartTable {
 public:
  // Builds the table; HostError when two items claim one name, a name is not a
  // part name or is the folder of another, or the pieces of a part are incomplete
  // or out of order.
  explicit PartTable(std::unique_ptr<ZipArchive> archive);

  size_t size() const { return parts_.size(); }
  std::string Name(size_t part) const;
  // The part by name, compared as part names are; empty when there is none.
  std::optional<size_t> Find(const std::string& name) const;

  // The bytes of the part, pieces joined; HostError when damaged or over limit.
  std::vector<uint8_t> Read(size_t part, uint64_t limit) const;
  // The same, handed to append a block at a time after expect (when given) is told the
  // size the first piece claims.
  void Read(size_t part,
            uint64_t limit,
            const std::function<void(uint64_t claimed)>& expect,
            const ZipArchive::Append& append) const;

 private:
  // A job has two parts a page, so a part is kept in twelve bytes: its name is a
  // folder shared with the other parts there and a leaf in one string for all.
  struct Part {
    uint32_t item;    // the ZIP item of a whole part, or kPieced with the index in pieced_
    uint32_t folder;  // in folders_
    uint32_t leaf;    // where the leaf begins in leaves_; it ends where the next part's begins
  };
  static constexpr uint32_t kPieced = 0x80000000u;

  void AddItems();
  // A part name may not be a folder of another ("/R" and "/R/a.png"); HostError.
  void RefuseNamesUsedAsFolders() const;
  std::string_view Folder(const Part& part) const { return folders_[part.folder]; }
  std::string_view Leaf(size_t part) const;

  std::unique_ptr<ZipArchive> archive_;
  std::vector<Part> parts_;  // in the order of their names' keys
  std::vector<std::string> folders_;
  std::string leaves_;
  std::vector<std::vector<uint32_t>> pieced_;  // ZIP items of each pieced part, in piece order
};
