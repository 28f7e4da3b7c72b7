/*
 * Expands a printf-style format into a UTF-16 or narrow string, with one set of templates for
 * both. Format copies plain text and, at a conversion, has ParseConversion read the specification
 * and AppendConversion take the value. Numbers are formatted and padded by snprintf; strings and
 * characters are converted to the output's character type and padded here. The argument list is a
 * shared cursor: width, precision and value must be taken in that order and with the right types,
 * or later arguments are misread. The first failure ends the work with false.
 */
#include "xps/filter/framework/printf_format.h"

#include <cmath>
#include <cstdio>

#include "xps/filter/framework/c_locale.h"
#include "xps/platform/com/bstr.h"
#include "xps/platform/win32/code_page.h"

namespace {

// va_list cannot portably be passed by reference; a struct around a copy can.
struct Arguments {
  va_list list;
};

enum class Size { kNone, kChar, kShort, kLong, kLongLong, kPointer, kLongDouble, kWide };

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  std::string flags;  // the flags as written, for the C library's number formatting
  int width = 0;
  int precision = -1;  // -1: none given
  Size size = Size::kNone;
  char conversion = 0;
};

// Reads decimal digits and leaves p on the first other character. No digits give 0 and true, so
// "%.f" means precision 0. The limit is tested after each digit, so value stays at or below 655369
// and cannot overflow an int.
template <class Char>
bool ParseNumber(const Char*& p, int& value) {
  value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p - '0');
    if (value > kMaxPrintfFieldWidth)
      return false;
    ++p;
  }
  return true;
}

// Reads what follows the "%": flags, width, precision, size and conversion letter, leaving p
// behind the letter. The "*" forms consume an int from args at once, so they come before the value
// itself.
template <class Char>
bool ParseConversion(const Char*& p, Arguments& args, Conversion& conv) {
  for (;; ++p) {
    if (*p == '-') {
      conv.leftAlign = true;
    } else if (*p == '0') {
      conv.zeroPad = true;
    } else if (*p != '+' && *p != ' ' && *p != '#') {
      break;
    }
    conv.flags += static_cast<char>(*p);
  }
  if (*p == '*') {
    ++p;
    conv.width = va_arg(args.list, int);
    // A negative "*" width means left alignment: -8 becomes the flag "-" and width 8. INT32_MIN
    // has no positive counterpart, so it is mapped to one above the limit and refused by the next
    // test.
    if (conv.width < 0) {
      conv.leftAlign = true;
      conv.flags += '-';
      conv.width = conv.width == INT32_MIN ? kMaxPrintfFieldWidth + 1 : -conv.width;
    }
    if (conv.width > kMaxPrintfFieldWidth)
      return false;
  } else if (!ParseNumber(p, conv.width)) {
    return false;
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      ++p;
      conv.precision = va_arg(args.list, int);
      if (conv.precision < 0)
        conv.precision = -1;  // a negative precision counts as none
      if (conv.precision > kMaxPrintfFieldWidth)
        return false;
    } else if (!ParseNumber(p, conv.precision)) {
      return false;
    }
  }
  switch (*p) {
    case 'h':
      ++p;
      conv.size = Size::kShort;
      if (*p == 'h')
        ++p, conv.size = Size::kChar;
      break;
    case 'l':
      ++p;
      conv.size = Size::kLong;
      if (*p == 'l')
        ++p, conv.size = Size::kLongLong;
      break;
    case 'w':
      ++p, conv.size = Size::kWide;
      break;
    case 'L':
      ++p, conv.size = Size::kLongDouble;
      break;
    case 'j':
      ++p, conv.size = Size::kLongLong;
      break;
    case 'z':
    case 't':
      ++p, conv.size = Size::kPointer;
      break;
    case 'I':
      ++p;
      if (p[0] == '6' && p[1] == '4') {
        p += 2, conv.size = Size::kLongLong;
      } else if (p[0] == '3' && p[1] == '2') {
        p += 2, conv.size = Size::kNone;
      } else {
        conv.size = Size::kPointer;
      }
      break;
    default:
      break;
  }
  // The format ended in the middle of a conversion, as in "abc%5".
  if (*p == 0)
    return false;
  conv.conversion = static_cast<char>(*p);
  // The cast to char above keeps only the low byte, so U+0164 would pass for 'd' (0x64).
  // Characters outside ASCII are therefore refused here.
  if (static_cast<uint32_t>(*p) > 0x7F)
    return false;
  ++p;
  return true;
}

// Formats one number with the C library under the C locale; the result is ASCII.
template <class T>
bool FormatNumber(const Conversion& conv, const char* lengthModifier, T value, std::string& text) {
  // Puts the specification together again: flags "0", width 8, precision 3 and 'f' give "%08.3f",
  // which turns 3.14159 into "0003.142".
  std::string format = "%" + conv.flags;
  if (conv.width > 0)
    format += std::to_string(conv.width);
  if (conv.precision >= 0)
    format += "." + std::to_string(conv.precision);
  format += lengthModifier;
  format += conv.conversion;
  // uselocale changes the calling thread's locale only, so other threads keep theirs while the
  // decimal point is forced to ".".
  const locale_t previous = uselocale(CLocale());
  // The first call only measures. The text then needs one more place for the terminating NUL,
  // which the second resize cuts off again.
  const int n = std::snprintf(nullptr, 0, format.c_str(), value);
  bool ok = n >= 0;
  if (ok) {
    text.resize(static_cast<size_t>(n) + 1);
    ok = std::snprintf(&text[0], text.size(), format.c_str(), value) == n;
    text.resize(static_cast<size_t>(n));
  }
  uselocale(previous);
  return ok;
}

// Values are widened to long long, so one "ll" modifier serves for every size. Small types arrive
// as int and are cut back first: 300 with %hhd prints 44.
bool FormatSigned(const Conversion& conv, Arguments& args, std::string& text) {
  long long value = 0;
  switch (conv.size) {
    case Size::kChar:
      value = static_cast<signed char>(va_arg(args.list, int));
      break;
    case Size::kShort:
      value = static_cast<short>(va_arg(args.list, int));
      break;
    case Size::kLongLong:
      value = va_arg(args.list, long long);
      break;
    case Size::kPointer:
      value = va_arg(args.list, ptrdiff_t);
      break;
    default:  // no size, l and w: 32-bit, as LONG is
      value = va_arg(args.list, int);
      break;
  }
  return FormatNumber(conv, "ll", value, text);
}

bool FormatUnsigned(const Conversion& conv, Arguments& args, std::string& text) {
  unsigned long long value = 0;
  switch (conv.size) {
    case Size::kChar:
      value = static_cast<unsigned char>(va_arg(args.list, unsigned int));
      break;
    case Size::kShort:
      value = static_cast<unsigned short>(va_arg(args.list, unsigned int));
      break;
    case Size::kLongLong:
      value = va_arg(args.list, unsigned long long);
      break;
    case Size::kPointer:
      value = va_arg(args.list, size_t);
      break;
    // Taking 32 bits as unsigned before widening keeps %x of -1 at ffffffff instead of sixteen
    // f's.
    default:
      value = va_arg(args.list, unsigned int);
      break;
  }
  return FormatNumber(conv, "ll", value, text);
}

bool FormatFloating(const Conversion& conv, Arguments& args, std::string& text) {
  // long double is double on Windows, so %Lf takes a double too.
  const double value = va_arg(args.list, double);
  if (!std::isfinite(value))
    return false;
  return FormatNumber(conv, "", value, text);
}

// Pads text (already in the output's characters) to the field width.
template <class Char>
void AppendPadded(std::basic_string<Char>& out,
                  const Conversion& conv,
                  const std::basic_string<Char>& text) {
  // The width is a minimum: "ab" in width 5 gets three blanks, while longer text goes out whole.
  const size_t width = static_cast<size_t>(conv.width);
  if (!conv.leftAlign && text.size() < width)
    out.append(width - text.size(), ' ');
  out += text;
  if (conv.leftAlign && text.size() < width)
    out.append(width - text.size(), ' ');
}

// Text of a string argument in the output's characters; precision counts the
// argument's own characters.
bool ConvertText(const WCHAR* text, size_t n, std::u16string& result) {
  result.assign(text, n);
  return true;
}

bool ConvertText(const char* text, size_t n, std::u16string& result) {
  result.clear();
  if (n == 0)
    return true;
  // Windows-1252 gives every byte a character, so this cannot fail.
  result.resize(n);
  const int written =
      MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(n), &result[0], static_cast<int>(n));
  result.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return written > 0;
}

bool ConvertText(const char* text, size_t n, std::string& result) {
  result.assign(text, n);
  return true;
}

bool ConvertText(const WCHAR* text, size_t n, std::string& result) {
  result.clear();
  if (n == 0)
    return true;
  BOOL usedDefault = FALSE;
  // The first call gives the size and reports in usedDefault whether a character has no form in
  // the code page. Such text is refused, not written with a substitute character.
  const int needed =
      WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), nullptr, 0, nullptr, &usedDefault);
  if (needed <= 0 || usedDefault)
    return false;
  result.resize(static_cast<size_t>(needed));
  return WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), &result[0], needed, nullptr,
                             nullptr) == needed;
}

// The precision is tested before text[n] is read, so "%.3s" works on three characters without a
// terminator. A precision of -1 reads up to the NUL.
template <class Source>
size_t BoundedLength(const Source* text, int precision) {
  size_t n = 0;
  while ((precision < 0 || n < static_cast<size_t>(precision)) && text[n] != 0)
    ++n;
  return n;
}

template <class Char, class Source>
bool AppendString(std::basic_string<Char>& out, const Conversion& conv, const Source* text) {
  // Spelled out character by character because Source may be narrow or wide. The precision applies
  // to it too: "%.3s" of a null string gives "(nu".
  static const Source kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
  if (text == nullptr)
    text = kNull;
  std::basic_string<Char> converted;
  if (!ConvertText(text, BoundedLength(text, conv.precision), converted))
    return false;
  AppendPadded(out, conv, converted);
  return true;
}

template <class Char, class Source>
bool AppendCharacter(std::basic_string<Char>& out, const Conversion& conv, Source c) {
  std::basic_string<Char> converted;
  // A NUL character goes into the output as one character and counts towards the width.
  if (c == 0) {
    converted.assign(1, 0);
  } else if (!ConvertText(&c, 1, converted)) {
    return false;
  }
  AppendPadded(out, conv, converted);
  return true;
}

// Whether a %s or %c in a format of Char takes a wide argument.
template <class Char>
bool TakesWide(const Conversion& conv) {
  const bool upper = conv.conversion == 'S' || conv.conversion == 'C';
  // An explicit size wins over the letter's case: %hS is narrow and %ls wide in both kinds of
  // format.
  if (conv.size == Size::kShort)
    return false;
  if (conv.size == Size::kLong || conv.size == Size::kWide)
    return true;
  // Without a size, lower case follows the format and upper case means the other kind: a wide
  // format gives true for %s and false for %S, a narrow one the reverse.
  return (sizeof(Char) == sizeof(WCHAR)) != upper;
}

template <class Char>
bool AppendConversion(std::basic_string<Char>& out, const Conversion& conv, Arguments& args) {
  std::string number;
  switch (conv.conversion) {
    case 'd':
    case 'i':
      if (!FormatSigned(conv, args, number))
        return false;
      break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      if (!FormatUnsigned(conv, args, number))
        return false;
      break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (!FormatFloating(conv, args, number))
        return false;
      break;
    case 'p': {
      // Windows prints a pointer as its full width in upper-case hex, without "0x".
      Conversion pointer = conv;
      pointer.conversion = 'X';
      // Other flags are dropped, since "#" would bring back a "0X" prefix. The precision supplies
      // the leading zeros: with 8-byte pointers, 0x1234 prints as 0000000000001234.
      pointer.flags = conv.leftAlign ? "-" : "";
      pointer.precision = static_cast<int>(sizeof(void*) * 2);
      if (!FormatNumber(pointer, "ll",
                        static_cast<unsigned long long>(
                            reinterpret_cast<uintptr_t>(va_arg(args.list, void*))),
                        number)) {
        return false;
      }
      break;
    }
    case 's':
    case 'S':
      if (TakesWide<Char>(conv))
        return AppendString(out, conv, va_arg(args.list, const WCHAR*));
      return AppendString(out, conv, va_arg(args.list, const char*));
    case 'c':
    case 'C':
      if (TakesWide<Char>(conv)) {
        // A character passes through the variable arguments as an int, so it is taken as one and
        // cut back.
        return AppendCharacter(out, conv, static_cast<WCHAR>(va_arg(args.list, int)));
      }
      return AppendCharacter(out, conv, static_cast<char>(va_arg(args.list, int)));
    default:  // %n is refused on purpose: it writes through an argument
      return false;
  }
  // The number's text is ASCII, so copying it char by char is right for wide output too.
  out.append(number.begin(), number.end());
  return true;
}

template <class Char>
bool Format(std::basic_string<Char>& out, const Char* format, Arguments& args) {
  out.clear();
  if (format == nullptr)
    return false;
  for (const Char* p = format; *p != 0;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    // Only "%%" written together is a literal percent sign; "%5%" goes on to ParseConversion and
    // is refused as an unknown conversion.
    if (*p == '%') {
      out += *p++;
      continue;
    }
    // Made anew for each conversion, so no flags or width carry over from the one before.
    Conversion conv;
    if (!ParseConversion(p, args, conv))
      return false;
    if (!AppendConversion(out, conv, args))
      return false;
  }
  return true;
}

template <class Char>
bool FormatWithCopy(std::basic_string<Char>& out, const Char* format, va_list args) {
  Arguments copy;
  // Works on a copy, so the caller's list is not advanced. The caller still ends its own list; the
  // copy is ended here whether or not formatting succeeded.
  va_copy(copy.list, args);
  const bool ok = Format(out, format, copy);
  va_end(copy.list);
  return ok;
}

}  // namespace

bool FormatPrintfV(std::u16string& out, const WCHAR* format, va_list args) {
  return FormatWithCopy(out, format, args);
}

bool FormatPrintfV(std::string& out, const char* format, va_list args) {
  return FormatWithCopy(out, format, args);
}
