#include "xps/host/part_name.h"

#include <algorithm>
#include <vector>

#include "xps/host/host_limits.h"
#include "xps/host/text.h"

namespace part_name {
namespace {

bool Fail(std::string* why, const char* reason) {
  if (why != nullptr)
    *why = reason;
  return false;
}

// Splits the path part of a name into its segments.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    segments.push_back(path.substr(start, end - start));
    if (slash == std::string::npos)
      break;
    start = slash + 1;
  }
  return segments;
}

// The characters of a name's key, one at a time, from a name in two pieces.
// A percent-escape never spans the pieces: the first ends with "/", which is no
// hex digit.
class KeyCursor {
 public:
  KeyCursor(std::string_view first, std::string_view second) : piece_(first), next_(second) {}

  // The next character of the key, or -1 at its end.
  int Next() {
    while (at_ == piece_.size()) {
      if (next_.empty())
        return -1;
      piece_ = next_;
      next_ = {};
      at_ = 0;
    }
    unsigned char c = static_cast<unsigned char>(piece_[at_]);
    if (c == '%' && at_ + 2 < piece_.size() && text::HexDigitValue(piece_[at_ + 1]) >= 0 &&
        text::HexDigitValue(piece_[at_ + 2]) >= 0) {
      c = static_cast<unsigned char>(text::HexDigitValue(piece_[at_ + 1]) * 16 +
                                     text::HexDigitValue(piece_[at_ + 2]));
      at_ += 3;
    } else {
      ++at_;
    }
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  }

  // Steps both cursors over the bytes they share as written, which give both the same
  // characters: names in one package mostly differ only after a long common folder, so
  // most of a comparison is this. It stops short of a '%' among the last two shared
  // bytes, whose escape the next bytes may complete otherwise in each name.
  static void SkipCommonBytes(KeyCursor* a, KeyCursor* b) {
    for (;;) {
      a->EnterPiece();
      b->EnterPiece();
      const std::string_view x = a->piece_.substr(a->at_);
      const std::string_view y = b->piece_.substr(b->at_);
      const size_t n = std::min(x.size(), y.size());
      size_t same = static_cast<size_t>(
          std::mismatch(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), y.begin()).first -
          x.begin());
      while (same > 0 && (x[same - 1] == '%' || (same > 1 && x[same - 2] == '%')))
        --same;
      a->at_ += same;
      b->at_ += same;
      // Only a piece used up by both bytes alike lets the skip go on into the next.
      if (same == 0 || same < n || x.size() != y.size())
        return;
    }
  }

 private:
  // Moves on to the second piece once the first is used up.
  void EnterPiece() {
    if (at_ == piece_.size() && !next_.empty()) {
      piece_ = next_;
      next_ = {};
      at_ = 0;
    }
  }

  std::string_view piece_;
  std::string_view next_;
  size_t at_ = 0;
};

}  // namespace

bool IsValid(const std::string& name, std::string* why) {
  if (name.empty() || name[0] != '/')
    return Fail(why, "does not begin with \"/\"");
  if (name.size() > host_limits::kMaxNameLength)
    return Fail(why, "is too long");
  if (name.back() == '/')
    return Fail(why, "ends with \"/\"");
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F)
      return Fail(why, "holds a control character");
    if (c == '\\')
      return Fail(why, "holds a backslash");
    if (c == '?' || c == '#')
      return Fail(why, "holds a query or fragment");
    if (c == '%') {
      if (i + 2 >= name.size() || text::HexDigitValue(name[i + 1]) < 0 ||
          text::HexDigitValue(name[i + 2]) < 0) {
        return Fail(why, "holds a malformed percent-escape");
      }
      const int decoded = text::HexDigitValue(name[i + 1]) * 16 + text::HexDigitValue(name[i + 2]);
      if (decoded == '/' || decoded == '\\' || decoded < 0x20) {
        return Fail(why, "escapes a slash or a control character");
      }
    }
  }
  const std::vector<std::string> segments = Segments(name.substr(1));
  for (const std::string& segment : segments) {
    if (segment.empty())
      return Fail(why, "has an empty segment");
    if (segment == "." || segment == "..")
      return Fail(why, "has a \".\" or \"..\" segment");
    if (segment.back() == '.')
      return Fail(why, "has a segment that ends with \".\"");
  }
  return true;
}

std::string Key(const std::string& name) {
  std::string decoded;
  decoded.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() && text::HexDigitValue(name[i + 1]) >= 0 &&
        text::HexDigitValue(name[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(text::HexDigitValue(name[i + 1]) * 16 +
                                          text::HexDigitValue(name[i + 2])));
      i += 2;
    } else {
      decoded.push_back(name[i]);
    }
  }
  return text::AsciiLower(decoded);
}

int CompareKeys(std::string_view aFirst,
                std::string_view aSecond,
                std::string_view bFirst,
                std::string_view bSecond) {
  KeyCursor a(aFirst, aSecond);
  KeyCursor b(bFirst, bSecond);
  KeyCursor::SkipCommonBytes(&a, &b);
  for (;;) {
    const int x = a.Next();
    const int y = b.Next();
    if (x != y || x < 0)
      return x - y;
  }
}

std::optional<std::string> Resolve(const std::string& source, const std::string& target) {
  if (target.empty() || target.size() > host_limits::kMaxNameLength)
    return std::nullopt;
  std::string path = target.substr(0, target.find_first_of("#?"));
  // A scheme before the first slash makes the target external ("http:", "pack:").
  const size_t colon = path.find(':');
  if (colon != std::string::npos && colon < path.find('/'))
    return std::nullopt;
  if (path.rfind("//", 0) == 0)
    return std::nullopt;  // network-path reference
  if (path.empty())
    return std::nullopt;
  if (path[0] != '/')
    path = Folder(source.empty() ? "/" : source) + path;

  std::vector<std::string> out;
  const std::vector<std::string> segments = Segments(path.substr(1));
  for (size_t i = 0; i < segments.size(); ++i) {
    const std::string& segment = segments[i];
    if (segment == ".")
      continue;
    if (segment == "..") {
      if (out.empty())
        return std::nullopt;  // above the package root
      out.pop_back();
      continue;
    }
    out.push_back(segment);
  }
  std::string resolved;
  for (const std::string& segment : out)
    resolved += "/" + segment;
  if (!IsValid(resolved))
    return std::nullopt;
  return resolved;
}

std::string RelationshipsPartOf(const std::string& source) {
  if (source.empty() || source == "/")
    return "/_rels/.rels";
  const size_t slash = source.rfind('/');
  return source.substr(0, slash + 1) + "_rels/" + source.substr(slash + 1) + ".rels";
}

bool IsRelationshipsPart(const std::string& name) {
  return RelationshipsSourceKey(name).has_value();
}

std::optional<std::string> RelationshipsSourceKey(const std::string& name) {
  const std::string key = Key(name);
  const size_t slash = key.rfind('/');
  if (slash == std::string::npos || key.size() < 5 || key.compare(key.size() - 5, 5, ".rels") != 0)
    return std::nullopt;
  if (slash < 6 || key.compare(slash - 6, 6, "/_rels") != 0)
    return std::nullopt;
  // "/a/_rels/b.rels" -> "/a/" + "b"; "/_rels/.rels" -> "/"
  return key.substr(0, slash - 5) + key.substr(slash + 1, key.size() - 5 - slash - 1);
}

std::string Extension(const std::string& name) {
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  return text::AsciiLower(name.substr(dot + 1));
}

std::string Folder(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string("/") : name.substr(0, slash + 1);
}

}  // namespace part_name
