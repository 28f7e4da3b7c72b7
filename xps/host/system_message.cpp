/*
 * Turns an HRESULT into readable text. Of looks the code up in a table of fixed messages, then in
 * a table of ticket codes whose text is built from the host's limits, and at last goes by the bits
 * of the code: a Win32 number, a success or an unknown error. Describe puts the hexadecimal code
 * in front of that text. The tables are constant, so calls share no changing state.
 */
#include "xps/host/system_message.h"

#include "xps/host/host_limits.h"
#include "xps/host/text.h"
#include "xps/platform/win32/last_error.h"

namespace system_message {
namespace {

// One code with its fixed text. The texts are string literals, so the table owns nothing; Of
// copies the one it finds into the string it returns.
struct Entry {
  HRESULT code;
  const char* message;
};

// The codes the filters, the platform and the host give.
constexpr Entry kMessages[] = {
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_PENDING, "The data necessary to complete this operation is not yet available."},
    {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_NOTINITIALIZED, "CoInitialize has not been called."},
    {RPC_E_CHANGED_MODE, "Cannot change thread mode after it is set."},
    {STG_E_INVALIDFUNCTION, "Unable to perform requested operation."},
    {STG_E_INVALIDPOINTER, "Invalid pointer error."},
    {STG_E_MEDIUMFULL, "There is insufficient disk space to complete operation."},
    // Win32 errors, which an HRESULT of the Win32 facility carries.
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified."},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "The system cannot find the path specified."},
    {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "Access is denied."},
    {HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE), "The handle is invalid."},
    {HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY),
     "Not enough memory resources are available to process this command."},
    {HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "The data is invalid."},
    {HRESULT_FROM_WIN32(ERROR_OUTOFMEMORY),
     "Not enough memory resources are available to complete this operation."},
    {HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED), "Your file waiting to be printed was deleted."},
    {HRESULT_FROM_WIN32(ERROR_FILE_EXISTS), "The file exists."},
    {HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), "The parameter is incorrect."},
    {HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER),
     "The data area passed to a system call is too small."},
    {HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS),
     "Cannot create a file when that file already exists."},
    {HRESULT_FROM_WIN32(ERROR_NO_TOKEN),
     "An attempt was made to reference a token that does not exist."},
    {HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION),
     "No mapping for the Unicode character exists in the target multi-byte code page."},
    {HRESULT_FROM_WIN32(ERROR_NOT_FOUND), "Element not found."},
    {HRESULT_FROM_WIN32(ERROR_INVALID_PRINTER_COMMAND), "The printer command is invalid."},
    {HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
     "The filename, directory name, or volume label syntax is incorrect."},
    {HRESULT_FROM_WIN32(ERROR_DIRECTORY), "The directory name is invalid."},
    {HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW), "Arithmetic result exceeded 32 bits."},
    // The Win32 errors of the platform's file functions (the form-create filter's files,
    // temporary files and folders end with them).
    {HRESULT_FROM_WIN32(ERROR_NOT_SAME_DEVICE),
     "The system cannot move the file to a different disk drive."},
    {HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT), "The media is write protected."},
    {HRESULT_FROM_WIN32(ERROR_GEN_FAILURE), "A device attached to the system is not functioning."},
    {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION),
     "The process cannot access the file because it is being used by another process."},
    {HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW), "The file name is too long."},
    {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "There is not enough space on the disk."},
    {HRESULT_FROM_WIN32(ERROR_DIR_NOT_EMPTY), "The directory is not empty."},
    {HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE), "The filename or extension is too long."},
    {HRESULT_FROM_WIN32(ERROR_CANT_RESOLVE_FILENAME),
     "The name of the file cannot be resolved by the system."},
};

// The upper 16 bits of an HRESULT made from a Win32 error: the failure bit and facility 7. The
// error number sits in the lower 16 bits, so error 5 becomes 0x80070005.
constexpr uint32_t kFacilityWin32 = 0x80070000u;

// The codes of the filters' print-ticket engine for a ticket refused for its size or for
// the XML reader's limits, by the ticket it is; the engine and the reader keep the figures
// of the host's own limits.
constexpr struct {
  // Unsigned, because values such as 0x80040210 do not fit a signed 32-bit HRESULT and the braces
  // would refuse the narrowing. Of casts its argument to match.
  uint32_t code;
  // The subject of the sentence that Of completes, hence the capital letter and the missing verb.
  const char* ticket;
} kTicketTooLarge[] = {
    {0x80040210u, "A print ticket"},
    {0x80040211u, "A page's print ticket"},
    {0x80040212u, "A document's print ticket"},
    {0x80040213u, "The job's print ticket"},
    {0x80040214u, "The base print ticket (PerUserPrintTicket)"},
};

}  // namespace

std::string Of(HRESULT code) {
  // The tables come before the test for the Win32 facility, since the HRESULT_FROM_WIN32 entries
  // would pass that test too and come out as bare numbers. The first match wins, so a second entry
  // for the same code would never be reached.
  for (const Entry& entry : kMessages) {
    if (entry.code == code)
      return entry.message;
  }
  for (const auto& entry : kTicketTooLarge) {
    if (entry.code == static_cast<uint32_t>(code)) {
      // The code tells whose ticket was refused but not which limit it broke, so the sentence
      // names them all. The figures are read from host_limits, so the text follows a change made
      // there.
      return std::string(entry.ticket) + " has more than " +
             std::to_string(host_limits::kMaxTicketElements) + " elements or " +
             std::to_string(host_limits::kMaxTicketFileBytes) +
             " bytes, or an element of more than " +
             std::to_string(host_limits::kMaxMarkupAttributes) +
             " attributes or nested deeper than " + std::to_string(host_limits::kMaxMarkupDepth) +
             " levels.";
    }
  }
  const uint32_t bits = static_cast<uint32_t>(code);
  // For 0x8007003F the upper half matches and the lower half is 0x3F, which gives "Win32 error
  // 63".
  if ((bits & 0xFFFF0000u) == kFacilityWin32)
    return "Win32 error " + std::to_string(bits & 0xFFFFu);
  // Neither table holds a success code, so successes get here: S_OK has its own sentence, and
  // another one such as S_FALSE is just "Success".
  if (SUCCEEDED(code))
    return code == S_OK ? "The operation completed successfully." : "Success";
  // What is left is a failure of another facility that neither table lists, such as 0x80040215,
  // one past the last ticket code.
  return "Unknown error";
}

std::string Describe(HRESULT code) {
  // The number comes first, so a code without a text can still be told apart: "0x80040215: Unknown
  // error".
  return text::HresultText(code) + ": " + Of(code);
}

}  // namespace system_message
