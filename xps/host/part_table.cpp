#include "xps/host/part_table.h"

#include <algorithm>
#include <map>

#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/part_name.h"
#include "xps/host/text.h"

namespace {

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

  const std::vector<ZipArchive::Item>& items = archive_->items();
  parts_.reserve(items.size());
  byName_.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i].name;
    if (!item.empty() && item.back() == '/')
      continue;  // a folder entry, not a part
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
      PieceSet& set = pieced[part_name::Key(owner)];
      if (set.name.empty())
        set.name = owner;
      if (!set.pieces.emplace(piece->index, std::make_pair(i, piece->last)).second) {
        throw HostError(
            "has piece " + std::to_string(piece->index) + " of " + Quoted(owner) + " twice",
            kInvalidPackage);
      }
      continue;
    }
    AddPart(name, Part{static_cast<uint32_t>(i), -1});
  }

  for (auto& [key, set] : pieced) {
    PiecedPart part{set.name, {}};
    size_t expected = 0;
    for (const auto& [index, entry] : set.pieces) {
      const bool last = expected + 1 == set.pieces.size();
      if (index != expected || entry.second != last) {
        throw HostError("has the interleaved part " + Quoted(set.name) +
                            " with a missing, misplaced or unterminated piece",
                        kInvalidPackage);
      }
      part.items.push_back(entry.first);
      ++expected;
    }
    pieced_.push_back(std::move(part));
    AddPart(set.name, Part{0, static_cast<int32_t>(pieced_.size() - 1)});
  }

  std::sort(byName_.begin(), byName_.end());
  for (size_t i = 1; i < byName_.size(); ++i) {
    if (!(byName_[i - 1].first == byName_[i].first))
      continue;
    const Part& a = parts_[byName_[i - 1].second];
    const Part& b = parts_[byName_[i].second];
    const std::string name = Name(byName_[i].second);
    if (a.pieced >= 0 || b.pieced >= 0) {
      throw HostError("has " + Quoted(name) + " both whole and in pieces", kInvalidPackage);
    }
    throw HostError("has two ZIP items named " + Quoted(name) + " (names ignore case)",
                    kInvalidPackage);
  }
}

void PartTable::AddPart(const std::string& name, Part part) {
  byName_.emplace_back(NameDigest::Of(name), static_cast<uint32_t>(parts_.size()));
  parts_.push_back(part);
}

std::string PartTable::Name(size_t part) const {
  const Part& entry = parts_.at(part);
  if (entry.pieced >= 0)
    return pieced_[static_cast<size_t>(entry.pieced)].name;
  return "/" + archive_->items()[entry.item].name;
}

std::optional<size_t> PartTable::Find(const std::string& name) const {
  const std::pair<NameDigest, uint32_t> probe(NameDigest::Of(name), 0);
  const auto found =
      std::lower_bound(byName_.begin(), byName_.end(), probe,
                       [](const auto& a, const auto& b) { return a.first < b.first; });
  if (found == byName_.end() || !(found->first == probe.first))
    return std::nullopt;
  return found->second;
}

std::vector<uint8_t> PartTable::Read(size_t part, uint64_t limit) const {
  std::vector<uint8_t> bytes;
  const Part& entry = parts_.at(part);
  if (entry.pieced < 0) {
    archive_->Read(entry.item, limit, bytes);
    return bytes;
  }
  for (size_t item : pieced_[static_cast<size_t>(entry.pieced)].items)
    archive_->Read(item, limit, bytes);
  return bytes;
}
