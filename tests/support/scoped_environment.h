// An environment variable set, or removed, for the lifetime of the object; the old value
// comes back afterwards.
#pragma once

#include <optional>
#include <string>

namespace xps_test {

class ScopedEnvironment {
 public:
  // nullopt removes the variable.
  ScopedEnvironment(const char* name, std::optional<std::string> value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace xps_test
