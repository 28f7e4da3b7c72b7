#include "xps/host/system_message.h"

#include <gtest/gtest.h>

#include <string>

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

// The print-ticket engine's codes for a ticket refused for its size say which ticket.
TEST(SystemMessageTest, NamesTheTicketAFilterRefusedForItsSize) {
  const std::string limits = " has more than 16384 elements or 16777216 bytes.";
  const struct {
    uint32_t code;
    std::string text;
  } cases[] = {
      {0x80040210u, "0x80040210: A print ticket" + limits},
      {0x80040211u, "0x80040211: A page's print ticket" + limits},
      {0x80040212u, "0x80040212: A document's print ticket" + limits},
      {0x80040213u, "0x80040213: The job's print ticket" + limits},
      {0x80040214u, "0x80040214: The base print ticket (PerUserPrintTicket)" + limits},
      {0x80040215u, "0x80040215: Unknown error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(system_message::Describe(MakeHresult(c.code)), c.text);
}

}  // namespace
