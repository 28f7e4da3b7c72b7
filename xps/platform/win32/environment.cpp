/*
 * Replaces %NAME% references in a wide string with values read from the process environment on
 * each call. The arguments and the token are checked first. The whole expansion is then built in a
 * local string and copied out only when it fits, so a failure leaves the destination untouched.
 */
#include "xps/platform/win32/environment.h"

#include <cstdlib>
#include <string>

#include "xps/platform/com/hresult.h"
#include "xps/platform/win32/code_page.h"
#include "xps/platform/win32/last_error.h"
#include "xps/platform/win32/security.h"

namespace {

struct UserVariable {
  const char16_t* name;
  // Linux variables that give its value, the first one set wins.
  const char* sources[2];
};

constexpr UserVariable kUserVariables[] = {
    {u"TMP", {"TMPDIR", "TMP"}},
    {u"USERPROFILE", {"HOME", nullptr}},
};

// Converts in two passes: the first measures and rejects malformed UTF-8, the second fills the
// string. A length of 0 counts as failure, so LookUp passes on non-empty text only.
bool ToWide(const char* text, std::u16string* out) {
  const std::string bytes(text);
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0)
    return false;
  out->assign(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                      &(*out)[0], n);
  return true;
}

// The value of %name%; false when it is not one of the user's variables or not set.
bool LookUp(const std::u16string& name, std::u16string* value) {
  for (const UserVariable& variable : kUserVariables) {
    if (name != variable.name)
      continue;
    // An empty variable counts as unset and the next source is tried. A value that is not valid
    // UTF-8 ends the search, and the name stays unexpanded.
    for (const char* source : variable.sources) {
      const char* text = source != nullptr ? std::getenv(source) : nullptr;
      if (text != nullptr && text[0] != 0)
        return ToWide(text, value);
    }
  }
  return false;
}

std::u16string Expand(const std::u16string& source) {
  std::u16string result;
  size_t at = 0;
  // With TMPDIR=/t, "%A%TMP%" gives "%A/t": "A" is unknown, so the scan resumes just after the
  // first "%" and the second one opens TMP. Inserted values are not scanned again.
  while (at < source.size()) {
    const size_t open = source.find(u'%', at);
    const size_t close = open == std::u16string::npos ? open : source.find(u'%', open + 1);
    if (close == std::u16string::npos) {
      result.append(source, at, std::u16string::npos);
      break;
    }
    result.append(source, at, open - at);
    std::u16string value;
    if (LookUp(source.substr(open + 1, close - open - 1), &value)) {
      result += value;
      at = close + 1;
    } else {
      // Not expanded: the "%" stays, and the closing one may open the next name.
      result += u'%';
      at = open + 1;
    }
  }
  return result;
}

}  // namespace

BOOL ExpandEnvironmentStringsForUserW(HANDLE token,
                                      const WCHAR* source,
                                      WCHAR* destination,
                                      DWORD size) {
  if (source == nullptr || destination == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (token == nullptr || static_cast<UserToken*>(token)->marker() != UserToken::kMarker) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const std::u16string expanded = Expand(source);
  // The terminator needs room too: 4 characters fit a size of 5, not of 4.
  if (expanded.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  expanded.copy(destination, expanded.size());
  destination[expanded.size()] = 0;
  return TRUE;
}
