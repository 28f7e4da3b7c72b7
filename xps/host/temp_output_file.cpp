#include "xps/host/temp_output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "xps/host/host_error.h"

TempOutputFile::TempOutputFile(const std::string& output) : output_(output) {
  const size_t slash = output.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : output.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? output : output.substr(slash + 1);
  std::string pattern = folder + "." + base + ".XXXXXX.tmp";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0) {
    throw HostError("cannot create a file beside " + output + ": " + std::strerror(errno),
                    HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
  }
  // mkstemps makes the file private; the output gets the usual mode.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  path_ = name.data();
}

TempOutputFile::~TempOutputFile() {
  if (!committed_)
    unlink(path_.c_str());
}

void TempOutputFile::Commit() {
  if (std::rename(path_.c_str(), output_.c_str()) != 0) {
    throw HostError("cannot move the output into place as " + output_ + ": " + std::strerror(errno),
                    HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
  }
  committed_ = true;
}
