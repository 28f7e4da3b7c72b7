#include "xps/host/zip_archive.h"

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/host/package_fixture.h"
#include "xps/host/host_error.h"

namespace {

// Open file descriptors of this process.
int OpenDescriptors() {
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder) != nullptr)
      ++count;
    closedir(folder);
  }
  return count;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A package whose end record is sound but whose second central directory entry is not:
// the archive opens, and the walk of its directory fails half-way (found by fuzzing).
TEST(ZipArchiveTest, ADirectoryDamagedHalfWayIsRefusedAndTheArchiveClosed) {
  ScratchFolder folder;
  const std::string path = TestPackage::Standard(1).Write(folder.Path("in.xps"));
  std::string bytes = ReadFile(path);
  const size_t first = bytes.find("PK\x01\x02");
  ASSERT_NE(first, std::string::npos);
  const size_t second = bytes.find("PK\x01\x02", first + 4);
  ASSERT_NE(second, std::string::npos);
  bytes[second + 3] = 'X';
  WriteFile(path, bytes);

  const int before = OpenDescriptors();
  for (int attempt = 0; attempt < 8; ++attempt) {
    try {
      ZipArchive archive(path);
      FAIL() << "a damaged directory was read";
    } catch (const HostError& error) {
      EXPECT_EQ(error.code(), kInvalidPackage);
      EXPECT_NE(std::string(error.what()).find("central directory"), std::string::npos)
          << error.what();
    }
  }
  // Each refused archive was closed (the sanitizer build also sees its memory freed).
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
