// The failure of a host step: a message for the user and the HRESULT it maps to.
#pragma once

#include <stdexcept>
#include <string>

#include "xps/platform/com/hresult.h"

class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& message, HRESULT code = E_FAIL)
      : std::runtime_error(message), code_(code) {}

  HRESULT code() const { return code_; }

 private:
  HRESULT code_;
};

// The code a malformed package gives: the data is invalid.
inline constexpr HRESULT kInvalidPackage = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
