#include "xps/host/output_target.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "xps/host/host_error.h"

namespace {

// What a file that is not a regular file is, for the message that refuses it.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode))
    return "a folder";
  if (S_ISFIFO(mode))
    return "a FIFO";
  if (S_ISCHR(mode))
    return "a character device";
  if (S_ISBLK(mode))
    return "a block device";
  if (S_ISSOCK(mode))
    return "a socket";
  return "a special file";
}

[[noreturn]] void Refuse(const std::string& message) {
  throw HostError(message, E_INVALIDARG);
}

// The file a symbolic link leads to, through every link on the way.
std::string LinkTarget(const std::string& link) {
  struct Freer {
    void operator()(char* path) const { std::free(path); }
  };
  std::unique_ptr<char, Freer> resolved(realpath(link.c_str(), nullptr));
  if (!resolved) {
    Refuse(link + " is a symbolic link that leads to no file (" + std::strerror(errno) + ")");
  }
  return resolved.get();
}

}  // namespace

OutputTarget OutputTarget::Check(const std::string& output, const std::string& input) {
  OutputTarget target;
  target.name_ = output;
  target.path_ = output;
  struct stat found;
  if (lstat(output.c_str(), &found) != 0) {
    if (errno == ENOENT)
      return target;  // a new file; its folder is checked when the file is made
    Refuse("cannot use " + output + " as the output: " + std::strerror(errno));
  }
  if (S_ISLNK(found.st_mode)) {
    target.path_ = LinkTarget(output);
    if (stat(target.path_.c_str(), &found) != 0)
      Refuse("cannot use " + output + " as the output: " + std::strerror(errno));
  }
  if (!S_ISREG(found.st_mode)) {
    Refuse(output + " is " + KindOf(found.st_mode) +
           ", not a regular file that the output can replace");
  }
  struct stat source;
  if (stat(input.c_str(), &source) == 0 && source.st_dev == found.st_dev &&
      source.st_ino == found.st_ino) {
    Refuse(output + " is the input " + input + " itself; name another file as the output");
  }
  target.mode_ = found.st_mode & 0777;
  return target;
}
