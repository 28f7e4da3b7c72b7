#include "xps/host/system_message.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemMessageTest, GivesTheSystemsTextOfACode) {
  const struct {
    HRESULT code;
    const char* text;
  } cases[] = {
      {E_FAIL, "0x80004005: Unspecified error"},
      {E_ABORT, "0x80004004: Operation aborted"},
      {E_OUTOFMEMORY,
       "0x8007000E: Not enough memory resources are available to complete this operation."},
      {E_INVALIDARG, "0x80070057: The parameter is incorrect."},
      {HRESULT_FROM_WIN32(ERROR_NOT_FOUND), "0x80070490: Element not found."},
      {HRESULT_FROM_WIN32(1234), "0x800704D2: Win32 error 1234"},
      {MakeHresult(0x8badf00du), "0x8BADF00D: Unknown error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(system_message::Describe(c.code), c.text);
}

}  // namespace
