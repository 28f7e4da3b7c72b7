#include "xps/host/temp_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "xps/host/host_error.h"

namespace {

HostError WriteError(const std::string& what) {
  return HostError(what + ": " + std::strerror(errno), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
}

}  // namespace

TempOutputFile::TempOutputFile(const OutputTarget& target)
    : name_(target.name()), target_(target.path()) {
  const size_t slash = target_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string pattern = folder + "." + base + ".XXXXXX.tmp";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0)
    throw WriteError("cannot create a file beside " + name_);
  // mkstemps makes the file private; the output keeps the permissions of the file
  // it replaces, or gets the usual ones.
  mode_t mode = 0;
  if (target.mode()) {
    mode = *target.mode();
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  close(fd);
  path_ = name.data();
}

TempOutputFile::~TempOutputFile() {
  if (!committed_)
    unlink(path_.c_str());
}

void TempOutputFile::Sync() {
  const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw WriteError("cannot write " + name_);
  const int synced = fsync(fd);
  const int error = errno;
  close(fd);
  if (synced != 0) {
    errno = error;
    throw WriteError("cannot write " + name_);
  }
}

void TempOutputFile::Commit() {
  if (std::rename(path_.c_str(), target_.c_str()) != 0)
    throw WriteError("cannot move the output into place as " + name_);
  committed_ = true;
}
