// The temporary file beside the output that the package is written to. It is
// renamed onto the output only when the run succeeds, and removed otherwise, so a
// failed, cancelled or interrupted run leaves no output behind and never damages
// an existing one.
#pragma once

#include <string>

#include "xps/host/output_target.h"

class TempOutputFile {
 public:
  // Creates the file in the folder of the target's file; HostError when the
  // folder cannot take it.
  explicit TempOutputFile(const OutputTarget& target);
  ~TempOutputFile();
  TempOutputFile(const TempOutputFile&) = delete;
  TempOutputFile& operator=(const TempOutputFile&) = delete;

  const std::string& path() const { return path_; }
  // Puts what was written on the disk, so that the rename never publishes a file
  // whose data a crash could still lose; HostError when it cannot.
  void Sync();
  // Moves the file into place; HostError when it cannot.
  void Commit();

 private:
  std::string name_;    // the output as the user named it
  std::string target_;  // the file the rename replaces
  std::string path_;
  bool committed_ = false;
};
