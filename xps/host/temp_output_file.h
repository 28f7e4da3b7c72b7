// The temporary file beside OUTPUT that the package is written to. It is renamed
// to OUTPUT only when the run succeeds, and removed otherwise, so a failed or
// cancelled run leaves no OUTPUT behind and never damages an existing one.
#pragma once

#include <string>

class TempOutputFile {
 public:
  // Creates the file; HostError when the folder of output cannot take it.
  explicit TempOutputFile(const std::string& output);
  ~TempOutputFile();
  TempOutputFile(const TempOutputFile&) = delete;
  TempOutputFile& operator=(const TempOutputFile&) = delete;

  const std::string& path() const { return path_; }
  // Moves the file into place as OUTPUT; HostError when it cannot.
  void Commit();

 private:
  std::string output_;
  std::string path_;
  bool committed_ = false;
};
