// Where a run's output goes, checked before anything is read. OUTPUT must be a
// regular file or not exist yet, and must not be the input itself, also through a
// hard or symbolic link (same device and inode). A symbolic link is written
// through, as cp does: the package replaces the file the link leads to, and the
// link stays.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

class OutputTarget {
 public:
  // HostError saying why when OUTPUT cannot take the output of a run on input.
  static OutputTarget Check(const std::string& output, const std::string& input);

  // OUTPUT as the user named it, for messages.
  const std::string& name() const { return name_; }
  // The file that is created or replaced: OUTPUT, or where its links lead.
  const std::string& path() const { return path_; }
  // The permissions of the file replaced, which the new one keeps; empty for a
  // new file.
  const std::optional<mode_t>& mode() const { return mode_; }

 private:
  std::string name_;
  std::string path_;
  std::optional<mode_t> mode_;
};
