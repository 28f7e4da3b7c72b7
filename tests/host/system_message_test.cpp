/*
 * Checks the text that system_message gives for HRESULTs, comparing it with literal strings, so a
 * change of wording has to be made here too. Describe is held to a form of eight uppercase hex
 * digits, a colon and a sentence, while Of is only searched for the wording used for Win32 codes
 * without a text. Tables of codes and expected texts drive the tests, which share no state and can
 * run in any order.
 */
#include "xps/host/system_message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "xps/platform/win32/last_error.h"

namespace {

// The last two rows cover codes without a text of their own. 1234 is 0x4D2, so HRESULT_FROM_WIN32
// makes 0x800704D2 and the text falls back to the decimal Win32 number. 0x8BADF00D lacks the
// 0x8007 prefix of a wrapped Win32 error and gets "Unknown error".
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

// What a failure of the form-create filter's files and folders ends with has words.
TEST(SystemMessageTest, GivesTheTextOfTheFileFunctionsErrors) {
  const struct {
    // Held as the bare Win32 code and wrapped in the loop: 206 is 0xCE, which becomes 0x800700CE.
    DWORD error;
    const char* text;
  } cases[] = {
      {ERROR_FILENAME_EXCED_RANGE, "0x800700CE: The filename or extension is too long."},
      {ERROR_PATH_NOT_FOUND, "0x80070003: The system cannot find the path specified."},
      {ERROR_ACCESS_DENIED, "0x80070005: Access is denied."},
      {ERROR_INVALID_NAME,
       "0x8007007B: The filename, directory name, or volume label syntax is incorrect."},
      {ERROR_DIRECTORY, "0x8007010B: The directory name is invalid."},
      {ERROR_BUFFER_OVERFLOW, "0x8007006F: The file name is too long."},
      {ERROR_DISK_FULL, "0x80070070: There is not enough space on the disk."},
      {ERROR_WRITE_PROTECT, "0x80070013: The media is write protected."},
      {ERROR_NOT_SAME_DEVICE,
       "0x80070011: The system cannot move the file to a different disk drive."},
      {ERROR_GEN_FAILURE, "0x8007001F: A device attached to the system is not functioning."},
      {ERROR_SHARING_VIOLATION,
       "0x80070020: The process cannot access the file because it is being used by another "
       "process."},
      {ERROR_DIR_NOT_EMPTY, "0x80070091: The directory is not empty."},
      {ERROR_CANT_RESOLVE_FILENAME,
       "0x80070781: The name of the file cannot be resolved by the system."},
      {ERROR_ARITHMETIC_OVERFLOW, "0x80070216: Arithmetic result exceeded 32 bits."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(system_message::Describe(HRESULT_FROM_WIN32(c.error)), c.text);

  // Every error the file functions make of an errno value, and those they set themselves.
  std::vector<DWORD> errors = {ERROR_FILE_NOT_FOUND,    ERROR_FILE_EXISTS,
                               ERROR_ALREADY_EXISTS,    ERROR_INSUFFICIENT_BUFFER,
                               ERROR_INVALID_HANDLE,    ERROR_INVALID_PARAMETER,
                               ERROR_NOT_ENOUGH_MEMORY, ERROR_NO_TOKEN};
  // The range runs past the errno values in use, so what Win32ErrorFromErrno returns for an
  // unknown one needs a text as well. Several values may give the same error; repeats do no harm.
  for (int error = 1; error < 200; ++error)
    errors.push_back(Win32ErrorFromErrno(error));
  for (DWORD error : errors) {
    const std::string text = system_message::Of(HRESULT_FROM_WIN32(error));
    // The fallback text ends with the error's number, so printing it on failure tells which code
    // lacks words.
    EXPECT_EQ(text.find("Win32 error"), std::string::npos) << text;
  }
}

// The print-ticket engine's codes for a ticket refused for its size say which ticket.
TEST(SystemMessageTest, NamesTheTicketAFilterRefusedForItsSize) {
  const std::string limits =
      " has more than 16384 elements or 16777216 bytes, or an element of more than 256 "
      "attributes or nested deeper than 256 levels.";
  const struct {
    // Unsigned because these literals exceed the largest signed 32-bit value, and braces would
    // reject the narrowing to HRESULT; MakeHresult converts them later.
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
  // The final row, one past the last ticket code, pins the end of the range: 0x80040215 must not
  // get a ticket's text.
  for (const auto& c : cases)
    EXPECT_EQ(system_message::Describe(MakeHresult(c.code)), c.text);
}

}  // namespace
