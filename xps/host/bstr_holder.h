// Owner of one BSTR received from an out-parameter.
#pragma once

#include <string>
#include <utility>

#include "xps/host/text.h"
#include "xps/platform/com/bstr.h"

class BstrHolder {
 public:
  BstrHolder() = default;
  BstrHolder(const BstrHolder&) = delete;
  BstrHolder& operator=(const BstrHolder&) = delete;
  ~BstrHolder() { SysFreeString(text_); }

  // The slot for an out-parameter; what was held is freed first.
  BSTR* Receive() {
    SysFreeString(std::exchange(text_, nullptr));
    return &text_;
  }
  std::string Utf8() const { return text::ToUtf8(text_); }

 private:
  BSTR text_ = nullptr;
};
