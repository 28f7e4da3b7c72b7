#include "xps/host/spill_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "xps/host/host_error.h"

namespace {

std::string TempFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

// A file of no name in folder; -1 when the file system cannot make one.
int OpenNameless(const std::string& folder) {
  return open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
}

// A file of a random name in folder, unlinked at once; -1 when it cannot be made.
int OpenUnlinked(const std::string& folder) {
  std::string pattern = folder + "/xpspipe-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0)
    unlink(name.data());
  return fd;
}

}  // namespace

SpillFile::SpillFile() {
  const std::string folder = TempFolder();
  fd_ = OpenNameless(folder);
  if (fd_ < 0)
    fd_ = OpenUnlinked(folder);
  if (fd_ < 0) {
    throw HostError("cannot make a temporary file in " + folder + ": " + std::strerror(errno),
                    STG_E_MEDIUMFULL);
  }
}

SpillFile::~SpillFile() {
  close(fd_);
}

void SpillFile::Append(const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = pwrite(fd_, data, size, static_cast<off_t>(size_));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      throw HostError(std::string("cannot write a temporary file: ") +
                          (written < 0 ? std::strerror(errno) : "nothing was written"),
                      STG_E_MEDIUMFULL);
    }
    data += written;
    size -= static_cast<size_t>(written);
    size_ += static_cast<uint64_t>(written);
  }
}

void SpillFile::ReadAt(uint64_t offset, uint8_t* target, size_t count) const {
  while (count > 0) {
    const ssize_t read = pread(fd_, target, count, static_cast<off_t>(offset));
    if (read < 0 && errno == EINTR)
      continue;
    if (read <= 0) {
      throw HostError(std::string("cannot read a temporary file: ") +
                          (read < 0 ? std::strerror(errno) : "it is shorter than written"),
                      STG_E_READFAULT);
    }
    target += read;
    count -= static_cast<size_t>(read);
    offset += static_cast<uint64_t>(read);
  }
}
