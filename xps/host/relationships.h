// The relationships of one part (or of the package), from its relationships part.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // as written
  bool external = false;
  // The part the target names, for an internal target; empty when it names none.
  std::optional<std::string> part;
};

class Relationships {
 public:
  // Parses the relationships part of source ("/" for the package).
  static Relationships Parse(const std::string& source, const std::vector<uint8_t>& markup);

  const std::vector<Relationship>& all() const { return all_; }
  // The internal relationships of one type.
  std::vector<const Relationship*> OfType(const std::string& type) const;

 private:
  std::vector<Relationship> all_;
};
