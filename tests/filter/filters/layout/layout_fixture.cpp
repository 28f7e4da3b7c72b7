/*
 * Copies a page set's runs into a vector and measures null-terminated wide text before converting
 * it to UTF-8.
 */
#include "tests/filter/filters/layout/layout_fixture.h"

#include "tests/support/dom_documents.h"

namespace layout_test {

Runs RunsOf(const CXDPageSet& pages) {
  return Runs(pages.GetRuns().begin(), pages.GetRuns().end());
}

std::string Utf8(const WCHAR* text) {
  return text != nullptr ? xps_test::Utf8Of(text, std::char_traits<char16_t>::length(text)) : "";
}

}  // namespace layout_test
