/*
 * Reads the old value before changing the variable, so the destructor can tell one that was unset,
 * and remove it again, from one that was empty.
 */
#include "tests/support/scoped_environment.h"

#include <cstdlib>

namespace xps_test {

ScopedEnvironment::ScopedEnvironment(const char* name, std::optional<std::string> value)
    : name_(name) {
  if (const char* old = std::getenv(name))
    old_ = old;
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (old_)
    setenv(name_, old_->c_str(), 1);
  else
    unsetenv(name_);
}

}  // namespace xps_test
