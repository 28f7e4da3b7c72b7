// A new empty folder under /tmp for one test, removed with everything in it, and files
// read and written whole.
#pragma once

#include <string>
#include <vector>

namespace xps_test {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

// Empty when the file cannot be read.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Whether anything has the name, a symbolic link (also one that points nowhere) included.
bool PathExists(const std::string& path);

}  // namespace xps_test
