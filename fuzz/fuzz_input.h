// How a fuzz target cuts its one input into the pieces it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz_input {

// What comes before the first separator and what comes after it; without a separator,
// the whole input and an empty rest (found = false).
struct Split {
  std::string_view head;
  std::string_view rest;
  bool found = false;
};

inline Split SplitAt(const uint8_t* data, size_t size, std::string_view separator) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t at = input.find(separator);
  if (at == std::string_view::npos)
    return {input, {}, false};
  return {input.substr(0, at), input.substr(at + separator.size()), true};
}

}  // namespace fuzz_input
