#include "xps/filter/framework/xml_escape.h"

#include <cstdint>

namespace {

// The longest text an escaped value may grow to, in characters: the limit of the
// framework's strings, whose blocks and BSTRs count bytes in 31 bits.
constexpr size_t kMaxEscapedLength = size_t{1} << 30;

// The characters that are replaced all lie below 64: one bit each in this mask, so that
// the characters of a value are told apart with one comparison and one bit test. Besides
// the five markup characters, tab, line feed and carriage return are written as
// character references: a reader turns them into blanks in an attribute value (and a
// carriage return into a line feed anywhere), so only a reference keeps them.
constexpr uint64_t kMarkupCharacters = (uint64_t{1} << u'&') | (uint64_t{1} << u'<') |
                                       (uint64_t{1} << u'>') | (uint64_t{1} << u'"') |
                                       (uint64_t{1} << u'\'') | (uint64_t{1} << u'\t') |
                                       (uint64_t{1} << u'\n') | (uint64_t{1} << u'\r');

bool IsMarkup(WCHAR c) {
  return c < 64 && ((kMarkupCharacters >> c) & 1) != 0;
}

// Where the first markup or NUL character of text lies; the text's size when it has
// neither. Most values have neither, and are then known after this one scan.
size_t FirstMarkupOrNul(std::u16string_view text) {
  constexpr uint64_t kStops = kMarkupCharacters | 1;
  size_t i = 0;
  while (i < text.size() && !(text[i] < 64 && ((kStops >> text[i]) & 1) != 0))
    ++i;
  return i;
}

// The entity or character reference that replaces c, or an empty view for a character
// that stays. Only the original characters are replaced, which is why one pass gives
// what replacing "&" first and then each other character in turn gives.
std::u16string_view EntityOf(WCHAR c) {
  if (!IsMarkup(c))
    return std::u16string_view();
  switch (c) {
    case u'&':
      return u"&amp;";
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u'"':
      return u"&quot;";
    case u'\'':
      return u"&apos;";
    case u'\t':
      return u"&#9;";
    case u'\n':
      return u"&#10;";
    case u'\r':
      return u"&#13;";
    default:
      return std::u16string_view();
  }
}

// The text up to its first NUL character.
std::u16string_view UpToNul(std::u16string_view text) {
  return text.substr(0, text.find(u'\0'));
}

// The length of the escaped text; no markup character comes before first.
size_t EscapedLength(std::u16string_view text, size_t first) {
  size_t length = text.size();
  for (size_t i = first; i < text.size(); ++i) {
    const std::u16string_view entity = EntityOf(text[i]);
    if (!entity.empty())
      length += entity.size() - 1;
  }
  return length;
}

// Writes the escaped text from to, which has room for EscapedLength characters; no
// markup character comes before first.
void WriteEscaped(std::u16string_view text, size_t first, WCHAR* to) {
  to += text.copy(to, first);
  for (size_t i = first; i < text.size(); ++i) {
    const std::u16string_view entity = EntityOf(text[i]);
    if (entity.empty()) {
      *to++ = text[i];
    } else {
      to += entity.copy(to, entity.size());
    }
  }
}

}  // namespace

HRESULT XmlEscape(BSTR* value) {
  if (value == nullptr)
    return E_POINTER;
  const UINT length = SysStringLen(*value);
  if (length == 0)
    return S_OK;
  const size_t first = FirstMarkupOrNul(std::u16string_view(*value, length));
  if (first == length)
    return S_OK;  // nothing to replace: the value is its own escaped form
  const std::u16string_view text = UpToNul(std::u16string_view(*value, length));
  const size_t escapedLength = EscapedLength(text, first);
  if (escapedLength >= kMaxEscapedLength)
    return E_OUTOFMEMORY;
  BSTR escaped = SysAllocStringLen(nullptr, static_cast<UINT>(escapedLength));
  if (escaped == nullptr)
    return E_OUTOFMEMORY;
  WriteEscaped(text, first, escaped);
  SysFreeString(*value);
  *value = escaped;
  return S_OK;
}

void AppendXmlEscaped(std::u16string_view text, std::u16string* out) {
  const size_t first = FirstMarkupOrNul(text);
  if (first == text.size() || text[first] == 0) {
    out->append(text.substr(0, first));  // the usual value: nothing to replace
    return;
  }
  text = UpToNul(text);
  const size_t start = out->size();
  out->resize(start + EscapedLength(text, first));
  WriteEscaped(text, first, out->data() + start);
}
