/*
 * Works on plain zero-terminated texts and keeps no state between calls. The two number parsers
 * share ReadDecimal, which yields sign, capped magnitude and stopping point, and differ only in
 * how they fit that into 32 bits. The copying and converting functions check capacity before they
 * write and report failure by throwing.
 */
#include "xps/filter/framework/text_functions.h"

#include "xps/filter/framework/exception.h"
#include "xps/platform/win32/code_page.h"

#include <limits>

namespace {

const HRESULT kInsufficientBuffer = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

// Any magnitude above the 32-bit range reads as this one.
constexpr uint64_t kMagnitudeCap = uint64_t{std::numeric_limits<uint32_t>::max()} + 1;

struct DecimalRead {
  bool negative;
  // Saturated at kMagnitudeCap.
  uint64_t magnitude;
  const WCHAR* end;
};

// For "  -42x" this gives negative, 42 and an end at the "x". For "  -x" there are no digits, so
// the end goes back to the start of the text, before the spaces.
DecimalRead ReadDecimal(const WCHAR* text) {
  // Static, because the returned end may point at it after the function has returned.
  static constexpr WCHAR kEmpty[] = u"";
  if (text == nullptr)
    text = kEmpty;
  const WCHAR* c = text;
  while (IsWideSpace(*c))
    ++c;
  const bool negative = *c == u'-';
  if (*c == u'-' || *c == u'+')
    ++c;
  const WCHAR* digits = c;
  uint64_t magnitude = 0;
  for (; *c >= u'0' && *c <= u'9'; ++c) {
    // The cap is 2^32, so ten times it plus 9 is far from overflowing 64 bits. The loop keeps
    // running at the cap so that the end still lands after the last digit.
    magnitude = magnitude * 10 + static_cast<uint64_t>(*c - u'0');
    if (magnitude > kMagnitudeCap)
      magnitude = kMagnitudeCap;
  }
  if (c == digits)
    return {false, 0, text};
  return {negative, magnitude, c};
}

}  // namespace

void CopyTextN(WCHAR* destination, size_t destinationCapacity, const WCHAR* source, size_t n) {
  if (destinationCapacity < n)
    throw CXDException(kInsufficientBuffer);
  if (destination == nullptr)
    throw CXDException(E_INVALIDARG);
  if (source == nullptr || n == 0)
    return;
  // destinationCapacity >= n >= 1 here, so there is room for at least the terminator.
  const size_t room = destinationCapacity - 1;
  size_t i = 0;
  for (; i < n && source[i] != 0; ++i) {
    // With capacity 4 and n = 4, "abc" fits, but "abcd" reaches this at i = 3: "abc" is left
    // terminated in the destination and the cut is reported.
    if (i == room) {
      destination[i] = 0;
      throw CXDException(kInsufficientBuffer);
    }
    destination[i] = source[i];
  }
  destination[i] = 0;
}

int CompareText(const WCHAR* a, const WCHAR* b) {
  if (a == nullptr || b == nullptr)
    throw CXDException(E_FAIL);
  for (;; ++a, ++b) {
    const auto x = static_cast<uint16_t>(*a);
    const auto y = static_cast<uint16_t>(*b);
    if (x != y)
      return x < y ? -1 : 1;
    if (x == 0)
      return 0;
  }
}

bool SameText(const WCHAR* a, const WCHAR* b) {
  // The substitution comes first because CompareText throws for null.
  return CompareText(a != nullptr ? a : u"", b != nullptr ? b : u"") == 0;
}

int FindSubstring(const WCHAR* text, const WCHAR* pattern, int start) {
  if (text == nullptr || pattern == nullptr || start < 0)
    return -1;
  const size_t length = WideLength(text);
  if (static_cast<size_t>(start) > length)
    return -1;
  const size_t patternLength = WideLength(pattern);
  if (patternLength > length)
    return -1;
  // The bound keeps each comparison before the terminator: for length 5 and a pattern of 2, the
  // last index tried is 3. An empty pattern matches at once, even when start equals the length.
  for (size_t i = static_cast<size_t>(start); i + patternLength <= length; ++i) {
    size_t k = 0;
    while (k < patternLength && text[i + k] == pattern[k])
      ++k;
    if (k == patternLength)
      return static_cast<int>(i);
  }
  return -1;
}

void WideToAnsi(char* destination, size_t destinationBytes, const WCHAR* source, size_t n) {
  if (destinationBytes < n)
    throw CXDException(kInsufficientBuffer);
  if (destination == nullptr)
    throw CXDException(E_INVALIDARG);
  if (source == nullptr || n == 0)
    return;
  // n equal to destinationBytes passed the first test but leaves no room for the terminator. The
  // upper limit keeps n within the int that the conversion takes.
  if (n >= destinationBytes || n > 0x7FFFFFFF)
    throw CXDException(E_FAIL);
  // A character outside the code page would silently become "?": refuse it instead, so
  // a converted name is always the name that was asked for.
  BOOL usedDefault = FALSE;
  const int written =
      WideCharToMultiByte(CP_ACP, 0, source, static_cast<int>(n), destination,
                          static_cast<int>(destinationBytes), nullptr, &usedDefault);
  // In a multi-byte code page a character can take two bytes; the count then differs from n and
  // the text is refused.
  if (written != static_cast<int>(n) || usedDefault)
    throw CXDException(E_FAIL);
  destination[n] = 0;
}

BSTR AllocBstrOrThrow(const WCHAR* text) {
  BSTR result = SysAllocString(text);
  if (result == nullptr)
    throw CXDException(E_OUTOFMEMORY);
  return result;
}

bool IsWideSpace(WCHAR c) {
  if ((c >= 0x09 && c <= 0x0D) || c == 0x20)
    return true;
  // Settles the remaining characters below U+0085 early. U+00A0 and U+202F match nothing further
  // down and so do not count as space.
  if (c < 0x85)
    return false;
  if (c == 0x85 || c == 0x1680 || c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x3000) {
    return true;
  }
  // U+2007 FIGURE SPACE is a no-break space.
  return c >= 0x2000 && c <= 0x200A && c != 0x2007;
}

int32_t ParseWideLong(const WCHAR* text, const WCHAR** end) {
  const DecimalRead read = ReadDecimal(text);
  if (end != nullptr)
    *end = read.end;
  constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
  // "-2147483648" has a magnitude one above kMaxPositive, so it takes the saturating branch, which
  // yields exactly that value without an int32_t cast that could not hold it.
  if (read.negative)
    return read.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::min()
                                         : -static_cast<int32_t>(read.magnitude);
  return read.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::max()
                                       : static_cast<int32_t>(read.magnitude);
}

uint32_t ParseWideUnsignedLong(const WCHAR* text, const WCHAR** end) {
  const DecimalRead read = ReadDecimal(text);
  if (end != nullptr)
    *end = read.end;
  // Tested before the sign is applied, so "-4294967296" gives 4294967295, while "-1" is negated to
  // 4294967295 and "-4294967295" to 1.
  if (read.magnitude >= kMagnitudeCap)
    return std::numeric_limits<uint32_t>::max();
  const uint32_t magnitude = static_cast<uint32_t>(read.magnitude);
  return read.negative ? 0u - magnitude : magnitude;
}
