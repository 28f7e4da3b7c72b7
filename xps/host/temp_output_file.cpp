#include "xps/host/temp_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "xps/host/host_error.h"

namespace {

std::atomic<bool> gUnnamedAllowed{true};

// Hidden names tried for the link of the unnamed file before Commit gives up: each is
// random, so only a folder full of such names refuses them all.
constexpr int kNameAttempts = 100;

HostError WriteError(const std::string& what) {
  return HostError(what + ": " + std::strerror(errno), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
}

// Where O_TMPFILE is missing: a file system without it (EOPNOTSUPP), a kernel without
// it (EISDIR, as it opens the folder), or flags it does not know (EINVAL).
bool LacksUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

std::string ProcPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// The permissions of the file replaced, or the usual ones for a new file.
mode_t OutputMode(const OutputTarget& target) {
  if (target.mode())
    return *target.mode();
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// ".BASE.XXXXXX.tmp" with six random letters and digits.
std::string HiddenName(const std::string& folder, const std::string& base) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(6, ' ');
  for (char& letter : suffix)
    letter = kLetters[pick(random)];
  return folder + "." + base + "." + suffix + ".tmp";
}

}  // namespace

void TempOutputFile::SetUnnamedFilesForTesting(bool allowed) {
  gUnnamedAllowed = allowed;
}

TempOutputFile::TempOutputFile(const OutputTarget& target)
    : name_(target.name()), target_(target.path()) {
  const size_t slash = target_.rfind('/');
  folder_ = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  base_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  int error = 0;
  fd_ = gUnnamedAllowed ? OpenUnnamed(folder_, &error) : -1;
  if (fd_ < 0 && error != 0) {
    errno = error;
    throw WriteError("cannot create a file beside " + name_);
  }
  if (fd_ < 0)
    OpenNamed(folder_, base_);
  // Both kinds are made private; the output keeps the permissions of the file it
  // replaces, or gets the usual ones.
  fchmod(fd_, OutputMode(target));
}

int TempOutputFile::OpenUnnamed(const std::string& folder, int* error) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = LacksUnnamedFiles(errno) ? 0 : errno;
    return -1;
  }
  // Commit names the file through /proc; without it the named file serves.
  struct stat own;
  struct stat seen;
  if (fstat(fd, &own) != 0 || stat(ProcPath(fd).c_str(), &seen) != 0 || own.st_dev != seen.st_dev ||
      own.st_ino != seen.st_ino) {
    close(fd);
    return -1;
  }
  return fd;
}

void TempOutputFile::OpenNamed(const std::string& folder, const std::string& base) {
  std::string pattern = folder + "." + base + ".XXXXXX.tmp";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = mkostemps(name.data(), 4, O_CLOEXEC);
  if (fd_ < 0)
    throw WriteError("cannot create a file beside " + name_);
  path_ = name.data();
}

TempOutputFile::~TempOutputFile() {
  if (fd_ >= 0)
    close(fd_);
  if (!committed_ && !path_.empty())
    unlink(path_.c_str());
}

void TempOutputFile::Sync() {
  if (fsync(fd_) != 0)
    throw WriteError("cannot write " + name_);
}

std::string TempOutputFile::LinkHidden() const {
  const std::string source = ProcPath(fd_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string hidden = HiddenName(folder_, base_);
    if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return hidden;
    if (errno != EEXIST)
      break;
  }
  throw WriteError("cannot move the output into place as " + name_);
}

void TempOutputFile::Commit() {
  const std::string named = unnamed() ? LinkHidden() : path_;
  if (std::rename(named.c_str(), target_.c_str()) != 0) {
    const HostError error = WriteError("cannot move the output into place as " + name_);
    if (unnamed())
      unlink(named.c_str());
    throw error;
  }
  committed_ = true;
  SyncFolder();
}

// The rename lives in the folder: synced too, so that a crash after the run cannot
// bring the old output back. The output is in place by then, so a folder that cannot
// be synced (some file systems refuse) fails nothing.
void TempOutputFile::SyncFolder() const {
  const int folder =
      open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return;
  fsync(folder);
  close(folder);
}
