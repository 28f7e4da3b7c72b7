// The content types of a package's parts, from its "[Content_Types].xml": an
// Override for one part name, else the Default for the part's extension.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ContentTypes {
 public:
  // Parses the markup; HostError naming what is wrong.
  static ContentTypes Parse(const std::vector<uint8_t>& markup);

  // The type of a part; empty when neither an Override nor a Default applies.
  std::optional<std::string> Find(const std::string& partName) const;

 private:
  std::unordered_map<std::string, std::string> defaults_;   // by lower-case extension
  std::unordered_map<std::string, std::string> overrides_;  // by part-name key
};
