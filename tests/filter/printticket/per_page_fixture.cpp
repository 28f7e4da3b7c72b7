/*
 * Copies the list index out of every entry, so tests can compare a whole list at once.
 */
#include "tests/filter/printticket/per_page_fixture.h"

namespace per_page_test {

std::vector<int32_t> ListIndexes(const CXDPerPageSettings& settings) {
  std::vector<int32_t> indexes;
  for (const auto& entry : settings.entries)
    indexes.push_back(entry->listIndex);
  return indexes;
}

}  // namespace per_page_test
