/*
 * Wraps one minizip handle, opened by the constructor and closed by the destructor. The handle has
 * a single current entry, which EntryNames and Read both move although they are const, so calls on
 * one object must not overlap. A package that did not open reads as having no entries.
 */
#include "tests/support/test_package.h"

#include <unzip.h>

namespace xps_test {

TestPackage::TestPackage(const std::string& path) : zip_(unzOpen64(path.c_str())) {}

TestPackage::~TestPackage() {
  if (zip_ != nullptr)
    unzClose(zip_);
}

std::vector<std::string> TestPackage::EntryNames() const {
  std::vector<std::string> names;
  if (zip_ == nullptr)
    return names;
  for (int more = unzGoToFirstFile(zip_); more == UNZ_OK; more = unzGoToNextFile(zip_)) {
    char name[512];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof(name), nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      break;
    }
    names.emplace_back(name);
  }
  return names;
}

std::string TestPackage::Read(const std::string& name) const {
  std::string bytes;
  if (zip_ == nullptr || unzLocateFile(zip_, name.c_str(), 0) != UNZ_OK)
    return bytes;
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      unzOpenCurrentFile(zip_) != UNZ_OK) {
    return bytes;
  }
  // The size stated in the ZIP directory sets the buffer; an empty entry skips the read.
  bytes.resize(static_cast<size_t>(info.uncompressed_size));
  const int read =
      bytes.empty() ? 0
                    : unzReadCurrentFile(zip_, bytes.data(), static_cast<unsigned>(bytes.size()));
  unzCloseCurrentFile(zip_);
  // Catches a short read and minizip's negative error codes alike, so partial content is not
  // returned.
  if (read != static_cast<int>(bytes.size()))
    bytes.clear();
  return bytes;
}

}  // namespace xps_test
