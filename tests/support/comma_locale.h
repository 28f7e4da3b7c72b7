// Switches the process to a locale with a decimal comma for the lifetime of the object:
// one the machine has, or one compiled from the system's locale sources into a
// temporary folder. active() tells whether it worked (tests skip otherwise).
#pragma once

#include <string>

namespace xps_test {

class CommaLocale {
 public:
  CommaLocale();
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool active() const { return active_; }

 private:
  bool TrySet();

  std::string saved_;
  std::string folder_;
  bool active_ = false;
};

}  // namespace xps_test
