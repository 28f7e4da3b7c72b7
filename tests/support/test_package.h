// An XPS package (a ZIP file) read in place with minizip, for the tests that look inside
// the packages of the corpus.
#pragma once

#include <string>
#include <vector>

namespace xps_test {

class TestPackage {
 public:
  // Opens the package; IsOpen() tells whether it could be.
  explicit TestPackage(const std::string& path);
  ~TestPackage();
  TestPackage(const TestPackage&) = delete;
  TestPackage& operator=(const TestPackage&) = delete;

  bool IsOpen() const { return zip_ != nullptr; }
  // The entry names in the order of the ZIP directory, up to the first directory record
  // that cannot be read.
  std::vector<std::string> EntryNames() const;
  // The bytes of the named entry; empty when there is no such entry or it cannot be
  // read in full.
  std::string Read(const std::string& name) const;

 private:
  void* zip_;  // the unzFile, null when the package did not open
};

}  // namespace xps_test
