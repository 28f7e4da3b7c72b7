// CXDFormFailureReason: why a form could not be stored, in words for the user: the
// reference that names no part and the part it stands in, the path that cannot take the
// form, the keyword the ticket lacks. The first reason noted is the one kept: it is the
// failure that ended the form, and what fails after it only follows from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xps/platform/com/hresult.h"

class CXDFormFailureReason {
 public:
  // Keeps text unless a reason was noted before, and answers hr, so that a failing step
  // reads `return reason->Note(hr, ...)`.
  HRESULT Note(HRESULT hr, std::u16string text);

  bool IsEmpty() const { return text_.empty(); }
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

// A value from the job (a reference, a path, a part name) as a message quotes it: in
// double quotes, each control character shown as "?" so that it cannot steer a terminal,
// and cut after kQuotedLength characters with "...".
inline constexpr size_t kQuotedLength = 160;
std::u16string Quoted(std::u16string_view value);

// The decimal digits of a number, for a message.
std::u16string DecimalText(uint64_t number);
