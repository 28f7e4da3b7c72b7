// The file the output package is written to until the run succeeds, in the folder of
// the file it replaces. Where the file system can, it is a file of no name
// (O_TMPFILE): whatever ends the process, a kill -9 or a supervisor's timeout
// included, the kernel frees it and nothing is left beside the output. It is given a
// name only once it is complete and synced: linked to a fresh hidden name that is at
// once renamed onto the output, and the folder synced. Where the file system has no
// O_TMPFILE, it is a named temporary file beside the output (".NAME.XXXXXX.tmp"),
// removed by every end the process itself sees. Either way a failed, cancelled or
// interrupted run leaves no output behind and never damages an existing one.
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

  // The open file, for reading and writing.
  int fd() const { return fd_; }
  // Whether the file has no name until Commit.
  bool unnamed() const { return path_.empty(); }
  // The named temporary file; empty while the file has no name.
  const std::string& path() const { return path_; }
  // Puts what was written on the disk, so that the rename never publishes a file
  // whose data a crash could still lose; HostError when it cannot.
  void Sync();
  // Moves the file into place; HostError when it cannot.
  void Commit();

  // Tests take the named file even where the file system offers unnamed ones.
  static void SetUnnamedFilesForTesting(bool allowed);

 private:
  // An unnamed file in folder; -1 where it cannot be one that Commit can name.
  static int OpenUnnamed(const std::string& folder, int* error);
  void OpenNamed(const std::string& folder, const std::string& base);
  // Gives the unnamed file a fresh hidden name beside the target; answers it.
  std::string LinkHidden() const;
  void SyncFolder() const;

  std::string name_;    // the output as the user named it
  std::string target_;  // the file the rename replaces
  std::string folder_;  // the target's folder, ending with "/"; empty for the current one
  std::string base_;    // the target's file name
  std::string path_;
  int fd_ = -1;
  bool committed_ = false;
};
