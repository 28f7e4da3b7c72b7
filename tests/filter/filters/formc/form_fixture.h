// What the form-create tests share beyond the fake pipeline: the ZIP package of a form
// file read behind its header, and its markup parsed with namespaces.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xps_test {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// Whether markup parses with its namespaces (every prefix bound), as a reader of the
// form must read it.
bool ParsesWithNamespaces(const std::string& markup);

// The entries (name, bytes) of the ZIP file that begins offset bytes into the file, in
// directory order; nullopt when there is no readable ZIP there.
std::optional<ZipEntries> ReadZipEntries(const std::string& path, size_t offset = 0);

}  // namespace xps_test
