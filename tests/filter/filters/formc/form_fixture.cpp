#include "tests/filter/filters/formc/form_fixture.h"

#include "tests/support/scratch_folder.h"
#include "tests/support/test_package.h"

namespace xps_test {

std::optional<ZipEntries> ReadZipEntries(const std::string& path, size_t offset) {
  std::string zipPath = path;
  ScratchFolder copy;
  if (offset != 0) {
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() < offset)
      return std::nullopt;
    zipPath = copy.Path("package.zip");
    WriteWholeFile(zipPath, bytes.substr(offset));
  }
  TestPackage package(zipPath);
  if (!package.IsOpen())
    return std::nullopt;
  ZipEntries entries;
  for (const std::string& name : package.EntryNames())
    entries.emplace_back(name, package.Read(name));
  return entries;
}

}  // namespace xps_test
