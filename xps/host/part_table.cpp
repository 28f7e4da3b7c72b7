/*
 * Builds a sorted index of a package's parts from the items of its ZIP archive, then finds and
 * reads parts through it. The constructor does all the grouping, sorting and checking and throws
 * HostError for names it refuses; the later methods only read the table. A part is a folder
 * number, an offset into one string of leaves, and an item: either a ZIP item or, with kPieced
 * set, a place in pieced_ that lists the items of its pieces. Find and the folder check are binary
 * searches, so they depend on the order AddItems sorts by.
 */
#include "xps/host/part_table.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/part_name.h"
#include "xps/host/text.h"

namespace {

// Bytes reserved at most before a part is read, whatever size its entry claims.
constexpr uint64_t kReserveLimit = 16 * 1024 * 1024;

struct PieceName {
  size_t index = 0;
  bool last = false;
};

// "[12].piece" or "[12].last.piece", in any ASCII case.
std::optional<PieceName> ParsePiece(const std::string& segment) {
  const std::string lower = text::AsciiLower(segment);
  if (lower.size() < 9 || lower[0] != '[')
    return std::nullopt;
  const size_t close = lower.find(']');
  // A close at 1 would mean no digits; one at 12 leaves 11 digits, whose value a 64-bit index
  // holds without overflow.
  if (close == std::string::npos || close == 1 || close > 12)
    return std::nullopt;
  PieceName piece;
  for (size_t i = 1; i < close; ++i) {
    if (lower[i] < '0' || lower[i] > '9')
      return std::nullopt;
    piece.index = piece.index * 10 + static_cast<size_t>(lower[i] - '0');
  }
  const std::string rest = lower.substr(close + 1);
  if (rest == ".piece")
    return piece;
  if (rest == ".last.piece") {
    piece.last = true;
    return piece;
  }
  return std::nullopt;
}

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

PartTable::PartTable(std::unique_ptr<ZipArchive> archive) : archive_(std::move(archive)) {
  AddItems();
}

void PartTable::AddItems() {
  struct PieceSet {
    std::string name;
    std::map<size_t, std::pair<size_t, bool>> pieces;  // index -> item, last
  };
  std::map<std::string, PieceSet> pieced;  // by key of the part name
  std::unordered_map<std::string, uint32_t> folderIndex;
  // Parts as they are found, each with the length of its leaf; sorted below.
  struct Found {
    Part part;
    uint32_t leafLength;
  };
  std::vector<Found> found;
  found.reserve(archive_->size());
  std::string leaves;

  // Stores a folder once per spelling: "/a/x" and "/a/y" share one entry, while "/A/z" gets its
  // own and still sorts beside them, because the sort compares keys.
  auto add = [&](const std::string& name, uint32_t item) {
    const size_t slash = name.rfind('/');
    const std::string folder = name.substr(0, slash + 1);
    const auto known = folderIndex.emplace(folder, static_cast<uint32_t>(folders_.size()));
    if (known.second)
      folders_.push_back(folder);
    found.push_back({Part{item, known.first->second, static_cast<uint32_t>(leaves.size())},
                     static_cast<uint32_t>(name.size() - slash - 1)});
    leaves.append(name, slash + 1, std::string::npos);
  };

  archive_->ForEachItem([&](size_t i, const std::string& item) {
    if (!item.empty() && item.back() == '/')
      return;  // a folder entry, not a part
    if (item.empty())
      throw HostError("has a ZIP item with an empty name", kInvalidPackage);
    const std::string name = "/" + item;
    std::string why;
    if (!part_name::IsValid(name, &why)) {
      throw HostError("has a ZIP item " + Quoted(item) + " whose name " + why, kInvalidPackage);
    }
    const size_t slash = name.rfind('/');
    if (std::optional<PieceName> piece = ParsePiece(name.substr(slash + 1))) {
      if (slash == 0)
        throw HostError("has a piece " + Quoted(item) + " of no part", kInvalidPackage);
      const std::string owner = name.substr(0, slash);
      if (piece->index >= host_limits::kMaxPieces) {
        throw HostError("has more than " + std::to_string(host_limits::kMaxPieces) + " pieces of " +
                            Quoted(owner),
                        kInvalidPackage);
      }
      // Grouped by key, so pieces whose folder differs only in case belong to one part; the
      // spelling met first names it.
      PieceSet& set = pieced[part_name::Key(owner)];
      if (set.name.empty())
        set.name = owner;
      if (!set.pieces.emplace(piece->index, std::make_pair(i, piece->last)).second) {
        throw HostError(
            "has piece " + std::to_string(piece->index) + " of " + Quoted(owner) + " twice",
            kInvalidPackage);
      }
      return;
    }
    add(name, static_cast<uint32_t>(i));
  });

  for (auto& [key, set] : pieced) {
    std::vector<uint32_t> items;
    size_t expected = 0;
    for (const auto& [index, entry] : set.pieces) {
      // Indexes must run 0, 1, 2 without a gap and only the highest may be marked last: with
      // pieces 0 and 2, the second meets expected 1 and is refused.
      const bool last = expected + 1 == set.pieces.size();
      if (index != expected || entry.second != last) {
        throw HostError("has the interleaved part " + Quoted(set.name) +
                            " with a missing, misplaced or unterminated piece",
                        kInvalidPackage);
      }
      items.push_back(static_cast<uint32_t>(entry.first));
      ++expected;
    }
    pieced_.push_back(std::move(items));
    add(set.name, kPieced | static_cast<uint32_t>(pieced_.size() - 1));
  }

  // Sorted by key; parts of one key stay in the order found, so that the later
  // of two is the one named.
  auto leafOf = [&](const Found& f) {
    return std::string_view(leaves).substr(f.part.leaf, f.leafLength);
  };
  auto compare = [&](const Found& a, const Found& b) {
    return part_name::CompareKeys(Folder(a.part), leafOf(a), Folder(b.part), leafOf(b));
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const Found& a, const Found& b) { return compare(a, b) < 0; });
  for (size_t i = 1; i < found.size(); ++i) {
    if (compare(found[i - 1], found[i]) != 0)
      continue;
    const std::string name = std::string(Folder(found[i].part)) + std::string(leafOf(found[i]));
    if ((found[i - 1].part.item & kPieced) != 0 || (found[i].part.item & kPieced) != 0) {
      throw HostError("has " + Quoted(name) + " both whole and in pieces", kInvalidPackage);
    }
    throw HostError("has two ZIP items named " + Quoted(name) + " (names ignore case)",
                    kInvalidPackage);
  }

  // The leaves again, now in the order of the parts.
  parts_.reserve(found.size());
  leaves_.reserve(leaves.size());
  for (const Found& f : found) {
    // The offset is taken before the leaf is appended, so offsets rise with the part index, which
    // Leaf relies on.
    parts_.push_back(Part{f.part.item, f.part.folder, static_cast<uint32_t>(leaves_.size())});
    leaves_.append(leafOf(f));
  }
  folders_.shrink_to_fit();
  RefuseNamesUsedAsFolders();
}

void PartTable::RefuseNamesUsedAsFolders() const {
  // The names inside a folder "/R/" sort together, from the first that is not below
  // "/R/" in key order: one search per part finds any.
  for (size_t i = 0; i < parts_.size(); ++i) {
    const std::string folder = Name(i) + "/";
    // Looking at the next part alone would not do: "/a-b" sorts between "/a" and "/a/c", as "-"
    // comes before "/".
    size_t low = 0;
    size_t high = parts_.size();
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (part_name::CompareKeys(Folder(parts_[middle]), Leaf(middle), folder, {}) < 0)
        low = middle + 1;
      else
        high = middle;
    }
    if (low == parts_.size())
      continue;
    const std::string inside = Name(low);
    // The search gives the first name at or after the folder, which may lie outside it: for "/a/"
    // it can be "/b".
    if (part_name::Key(inside).rfind(part_name::Key(folder), 0) == 0) {
      throw HostError("has the part " + Quoted(Name(i)) + " and also uses it as the folder of " +
                          Quoted(inside),
                      kInvalidPackage);
    }
  }
}

// A leaf ends where the next one begins, the last at the end of leaves_. With leaves "x.xml" and
// "page", the offsets are 0 and 5, and the second runs from 5 to 9.
std::string_view PartTable::Leaf(size_t part) const {
  const size_t begin = parts_[part].leaf;
  const size_t end = part + 1 < parts_.size() ? parts_[part + 1].leaf : leaves_.size();
  return std::string_view(leaves_).substr(begin, end - begin);
}

std::string PartTable::Name(size_t part) const {
  // at() throws std::out_of_range for a bad index before Leaf, which does not check, is called.
  const Part& entry = parts_.at(part);
  std::string name(Folder(entry));
  name.append(Leaf(part));
  return name;
}

// Matches any case or percent-encoding of a name and gives its index in key order; nullopt when no
// part has that key.
std::optional<size_t> PartTable::Find(const std::string& name) const {
  size_t low = 0;
  size_t high = parts_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int order = part_name::CompareKeys(name, {}, Folder(parts_[middle]), Leaf(middle));
    if (order == 0)
      return middle;
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return std::nullopt;
}

std::vector<uint8_t> PartTable::Read(size_t part, uint64_t limit) const {
  std::vector<uint8_t> bytes;
  // Room for what the directory claims, within reason: the entry may lie.
  auto expect = [&bytes, limit](uint64_t claimed) {
    // A claim of 1 GiB under a limit of 64 MiB reserves 16 MiB; the vector grows past that as
    // bytes really arrive.
    bytes.reserve(static_cast<size_t>(std::min({claimed, limit, kReserveLimit})));
  };
  Read(part, limit, expect, [&bytes](const uint8_t* data, size_t size) {
    bytes.insert(bytes.end(), data, data + size);
  });
  return bytes;
}

void PartTable::Read(size_t part,
                     uint64_t limit,
                     const std::function<void(uint64_t claimed)>& expect,
                     const ZipArchive::Append& append) const {
  const Part& entry = parts_.at(part);
  if ((entry.item & kPieced) == 0) {
    archive_->Read(entry.item, limit, 0, expect, append);
    return;
  }
  // Bytes delivered so far for this part, passed to each read beside the limit, so that the pieces
  // are counted as one part and not each from zero.
  uint64_t total = 0;
  auto counted = [&](const uint8_t* data, size_t size) {
    total += size;
    append(data, size);
  };
  bool first = true;
  for (uint32_t item : pieced_[entry.item & ~kPieced]) {
    // Only the first piece is read with expect; the others get an empty function, so a caller is
    // not asked to make room again in mid-part.
    archive_->Read(item, limit, total, first ? expect : nullptr, counted);
    first = false;
  }
}
