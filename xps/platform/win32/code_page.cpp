#include "xps/platform/win32/code_page.h"

#include <cstring>
#include <string>

#include "xps/platform/win32/utf8.h"

namespace {

// Windows-1252 characters 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The number of characters below 0x80 at the start of text, looked at four at a time
// while it can: one test of their high bits.
size_t AsciiRun(const WCHAR* text, size_t n) {
  constexpr uint64_t kNotAscii = 0xFF80FF80FF80FF80u;
  size_t i = 0;
  uint64_t units = 0;
  while (n - i >= 4 && (std::memcpy(&units, text + i, sizeof(units)), (units & kNotAscii) == 0))
    i += 4;
  while (i < n && text[i] < 0x80)
    ++i;
  return i;
}

// Where the encoders put their bytes: counted only, when the caller measures, or written
// into the caller's buffer while they fit. The same walk serves the measuring call and
// the filling call, so both agree on the count, and nothing is built on the side.
class CountingSink {
 public:
  void Put(char) { ++count_; }
  // Takes the run of characters below 0x80 at the start of text, one byte each, and
  // answers its length.
  size_t PutAsciiRun(const WCHAR* text, size_t n) {
    const size_t run = AsciiRun(text, n);
    count_ += run;
    return run;
  }
  size_t Count() const { return count_; }
  bool Overflowed() const { return false; }

 private:
  size_t count_ = 0;
};

class BufferSink {
 public:
  BufferSink(char* bytes, size_t capacity) : bytes_(bytes), capacity_(capacity) {}
  void Put(char c) {
    if (count_ == capacity_) {
      overflow_ = true;
      return;
    }
    bytes_[count_++] = c;
  }
  // As CountingSink's, while the bytes fit.
  size_t PutAsciiRun(const WCHAR* text, size_t n) {
    const size_t room = capacity_ - count_;
    const size_t limit = n < room ? n : room;
    size_t i = 0;
    while (i < limit && text[i] < 0x80) {
      bytes_[count_ + i] = static_cast<char>(text[i]);
      ++i;
    }
    count_ += i;
    if (i == limit && limit < n && text[i] < 0x80)
      overflow_ = true;
    return i;
  }
  size_t Count() const { return count_; }
  bool Overflowed() const { return overflow_; }

 private:
  char* bytes_;
  size_t capacity_;
  size_t count_ = 0;
  bool overflow_ = false;
};

template <class Sink>
void PutUtf8(Sink& out, uint32_t cp) {
  if (cp < 0x80) {
    out.Put(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.Put(static_cast<char>(0xC0 | (cp >> 6)));
    out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.Put(static_cast<char>(0xE0 | (cp >> 12)));
    out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.Put(static_cast<char>(0xF0 | (cp >> 18)));
    out.Put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

template <class Sink>
bool ToUtf8(const WCHAR* wide, int count, DWORD flags, Sink& out) {
  for (int i = 0; i < count && !out.Overflowed(); ++i) {
    // Markup is mostly ASCII: a run of it is put at once.
    i += static_cast<int>(out.PutAsciiRun(wide + i, static_cast<size_t>(count - i)));
    if (i == count || out.Overflowed())
      break;
    const char16_t c = wide[i];
    if (IsHigh(c) && i + 1 < count && IsLow(wide[i + 1])) {
      const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) +
                          (static_cast<uint32_t>(wide[i + 1]) - 0xDC00);
      PutUtf8(out, cp);
      ++i;
    } else if (IsHigh(c) || IsLow(c)) {
      if (flags & WC_ERR_INVALID_CHARS) return false;
      PutUtf8(out, 0xFFFD);
    } else {
      PutUtf8(out, c);
    }
  }
  return true;
}

template <class Sink>
bool ToCp1252(const WCHAR* wide, int count, const char* defaultChar, BOOL* usedDefault, Sink& out) {
  const char fallback = defaultChar != nullptr ? *defaultChar : '?';
  for (int i = 0; i < count && !out.Overflowed(); ++i) {
    const char16_t c = wide[i];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.Put(static_cast<char>(c));
      continue;
    }
    int found = -1;
    for (int k = 0; k < 32; ++k) {
      if (kCp1252High[k] != 0 && kCp1252High[k] == c) found = k;
    }
    if (found >= 0) {
      out.Put(static_cast<char>(0x80 + found));
    } else {
      out.Put(fallback);
      if (usedDefault != nullptr) *usedDefault = TRUE;
      if (IsHigh(c) && i + 1 < count && IsLow(wide[i + 1])) ++i;
    }
  }
  return true;
}

// The bytes that wideCount characters give in the code page, put into out; 0 on failure.
template <class Sink>
int Encode(UINT codePage,
           DWORD flags,
           const WCHAR* wide,
           int wideCount,
           const char* defaultChar,
           BOOL* usedDefaultChar,
           Sink& out) {
  bool ok = false;
  if (codePage == CP_UTF8) {
    ok = ToUtf8(wide, wideCount, flags, out);
  } else if (codePage == CP_ACP) {
    ok = ToCp1252(wide, wideCount, defaultChar, usedDefaultChar, out);
  }
  if (!ok || out.Overflowed() || out.Count() > 0x7FFFFFFF)
    return 0;
  return static_cast<int>(out.Count());
}

void FromCp1252(const char* bytes, int count, std::u16string& out) {
  for (int i = 0; i < count; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x80 && b <= 0x9F) {
      const char16_t mapped = kCp1252High[b - 0x80];
      out += mapped != 0 ? mapped : static_cast<char16_t>(b);
    } else {
      out += static_cast<char16_t>(b);
    }
  }
}

}  // namespace

int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int wideCount, char* bytes,
                        int byteCount, const char* defaultChar, BOOL* usedDefaultChar) {
  if (wide == nullptr || wideCount == 0 || byteCount < 0) return 0;
  if (usedDefaultChar != nullptr) *usedDefaultChar = FALSE;
  if (wideCount < 0) {
    size_t n = 0;
    while (wide[n] != 0) ++n;
    wideCount = static_cast<int>(n) + 1;
  }
  if (byteCount == 0) {
    CountingSink counter;
    return Encode(codePage, flags, wide, wideCount, defaultChar, usedDefaultChar, counter);
  }
  if (bytes == nullptr)
    return 0;
  // The bytes go straight into the caller's buffer; one too small fails the call.
  BufferSink buffer(bytes, static_cast<size_t>(byteCount));
  return Encode(codePage, flags, wide, wideCount, defaultChar, usedDefaultChar, buffer);
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* bytes, int byteCount, WCHAR* wide,
                        int wideCount) {
  if (bytes == nullptr || byteCount == 0 || wideCount < 0) return 0;
  if (byteCount < 0) {
    size_t n = 0;
    while (bytes[n] != 0) ++n;
    byteCount = static_cast<int>(n) + 1;
  }
  std::u16string out;
  if (codePage == CP_UTF8) {
    // One unit per byte at most.
    out.resize(static_cast<size_t>(byteCount));
    const size_t units =
        DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), out.size(), out.data(),
                   (flags & MB_ERR_INVALID_CHARS) ? MalformedUtf8::kFail : MalformedUtf8::kReplace);
    if (units == kMalformedUtf8)
      return 0;
    out.resize(units);
  } else if (codePage == CP_ACP) {
    FromCp1252(bytes, byteCount, out);
  } else {
    return 0;
  }
  if (out.size() > 0x7FFFFFFF) return 0;
  const int needed = static_cast<int>(out.size());
  if (wideCount == 0) return needed;
  if (wide == nullptr || wideCount < needed) return 0;
  out.copy(wide, out.size());
  return needed;
}
