#include "xps/host/name_digest.h"

#include <functional>

#include "xps/host/part_name.h"

namespace {

// Two unrelated 64-bit hashes of the key: FNV-1a and the standard library's.
uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

NameDigest NameDigest::Of(const std::string& name) {
  return OfKey(part_name::Key(name));
}

NameDigest NameDigest::OfKey(const std::string& key) {
  return NameDigest{Fnv1a(key), static_cast<uint64_t>(std::hash<std::string>()(key))};
}
