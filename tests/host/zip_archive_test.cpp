#include "xps/host/zip_archive.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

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

// An input that is no readable file says so with the system's reason, and a FIFO
// is refused without waiting for a writer.
TEST(ZipArchiveTest, AnInputThatIsNoReadableFileSaysWhy) {
  ScratchFolder folder;
  const std::string unreadable = TestPackage::Standard(1).Write(folder.Path("unreadable.xps"));
  chmod(unreadable.c_str(), 0);
  ASSERT_EQ(mkfifo(folder.Path("fifo.xps").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.Path("folder.xps").c_str(), 0700), 0);
  const struct {
    std::string path;
    const char* says;
    HRESULT code;
  } cases[] = {
      {folder.Path("missing.xps"), "No such file or directory",
       HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {folder.Path("missing/in.xps"), "No such file or directory",
       HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {folder.Path("folder.xps"), "Is a directory", HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
      {folder.Path("fifo.xps"), "is not a regular file", E_INVALIDARG},
      {unreadable, "Permission denied", HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
  };
  for (const auto& c : cases) {
    if (c.path == unreadable && geteuid() == 0)
      continue;  // root reads every file
    try {
      ZipArchive archive(c.path);
      ADD_FAILURE() << c.path << " was opened";
    } catch (const HostError& error) {
      EXPECT_EQ(std::string(error.what()), c.says) << c.path;
      EXPECT_EQ(error.code(), c.code) << c.path;
    }
  }
  chmod(unreadable.c_str(), 0600);
}

}  // namespace
