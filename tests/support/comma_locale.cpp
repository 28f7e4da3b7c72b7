#include "tests/support/comma_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace xps_test {

CommaLocale::CommaLocale() {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  saved_ = previous != nullptr ? previous : "C";
  if (TrySet())
    return;
  char pattern[] = "/tmp/xps-locale-XXXXXX";
  if (mkdtemp(pattern) == nullptr)
    return;
  folder_ = pattern;
  const std::string command =
      "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    return;
  setenv("LOCPATH", folder_.c_str(), 1);
  TrySet();
}

CommaLocale::~CommaLocale() {
  std::setlocale(LC_ALL, saved_.c_str());
  unsetenv("LOCPATH");
  if (!folder_.empty())
    std::filesystem::remove_all(folder_);
}

bool CommaLocale::TrySet() {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    return false;
  char probe[16];
  std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
  active_ = std::string(probe) == "1,5";
  return active_;
}

}  // namespace xps_test
