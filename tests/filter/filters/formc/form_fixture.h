// What the form-create tests share beyond the fake pipeline: the ZIP package of a form
// file read behind its header, and a form path's folder set up in a scratch folder.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xps_test {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// The entries (name, bytes) of the ZIP file that begins offset bytes into the file, in
// directory order; nullopt when there is no readable ZIP there.
std::optional<ZipEntries> ReadZipEntries(const std::string& path, size_t offset = 0);

}  // namespace xps_test
