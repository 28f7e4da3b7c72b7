/*
 * Makes the folder with mkdtemp and deletes it with a shell command; trouble with either is a
 * non-fatal test failure, so the test goes on.
 */
#include "tests/support/scratch_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace xps_test {

ScratchFolder::ScratchFolder() {
  char pattern[] = "/tmp/xps-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr)
    ADD_FAILURE() << "no scratch folder";
  // mkdtemp has replaced the X's in place, so pattern now holds the real name.
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // Folders a test made read-only are emptied as well.
  const std::string command = "chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0)
    ADD_FAILURE() << "could not remove " << path_;
}

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  if (DIR* folder = opendir(path_.c_str())) {
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..")
        names.push_back(name);
    }
    closedir(folder);
  }
  // readdir promises no order; sorting lets a test compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the function returns. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace xps_test
