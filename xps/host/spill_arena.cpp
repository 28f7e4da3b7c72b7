#include "xps/host/spill_arena.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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

// What a temporary file that cannot be made, or filled, in folder gives: a full disk
// looks the same to the user whichever of the two it stops.
HostError CannotMake(const std::string& folder, const char* reason) {
  return HostError("cannot make a temporary file in " + folder + ": " + reason, STG_E_MEDIUMFULL);
}

// Calls move with the bytes done so far until count bytes are read or written; move
// answers what one call moved, or -1 with errno. fail is given the reason when that
// fails, and answers the HostError to throw.
void MoveAll(size_t count,
             const std::function<ssize_t(size_t done)>& move,
             const std::function<HostError(const char* reason)>& fail) {
  for (size_t done = 0; done < count;) {
    const ssize_t moved = move(done);
    if (moved < 0 && errno == EINTR)
      continue;
    if (moved <= 0)
      throw fail(moved < 0 ? std::strerror(errno) : "it ended early");
    done += static_cast<size_t>(moved);
  }
}

}  // namespace

SpillArena& SpillArena::InTempFolder() {
  // The folder is read at each use, so that a run (or a test) that moves TMPDIR gets an
  // arena there; each folder's arena is made once and kept.
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<SpillArena>> arenas;
  const std::string folder = TempFolder();
  const std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<SpillArena>& arena = arenas[folder];
  if (!arena) {
    std::unique_ptr<SpillArena> made(new SpillArena(folder));
    arena = std::move(made);
  }
  return *arena;
}

SpillArena::SpillArena(const std::string& folder) : folder_(folder) {
  fd_ = OpenNameless(folder);
  if (fd_ < 0)
    fd_ = OpenUnlinked(folder);
  if (fd_ < 0)
    throw CannotMake(folder, std::strerror(errno));
}

uint64_t SpillArena::Reserve(uint64_t bytes) {
  return end_.fetch_add(Rounded(bytes));
}

void SpillArena::Write(uint64_t offset, const uint8_t* data, size_t size) const {
  MoveAll(
      size,
      [&](size_t done) {
        return pwrite(fd_, data + done, size - done, static_cast<off_t>(offset + done));
      },
      [this](const char* reason) { return CannotMake(folder_, reason); });
}

void SpillArena::Read(uint64_t offset, uint8_t* target, size_t count) const {
  MoveAll(
      count,
      [&](size_t done) {
        return pread(fd_, target + done, count - done, static_cast<off_t>(offset + done));
      },
      [](const char* reason) {
        return HostError(std::string("cannot read a temporary file: ") + reason, STG_E_READFAULT);
      });
}

void SpillArena::Release(uint64_t offset, uint64_t bytes) const {
  // Where holes cannot be punched the blocks stay in use until the process ends; the
  // file has no name, so they are freed then whatever happens.
  fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
            static_cast<off_t>(Rounded(bytes)));
}
