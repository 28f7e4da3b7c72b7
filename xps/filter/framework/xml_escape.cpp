#include "xps/filter/framework/xml_escape.h"

#include <memory>

namespace {

// The longest text an escaped value may grow to, in characters: the limit of the
// framework's strings, whose blocks and BSTRs count bytes in 31 bits.
constexpr size_t kMaxEscapedLength = size_t{1} << 30;

// The entity that replaces c, or an empty view for a character that stays. Every entity
// is made of characters that stay, which is why one pass gives what replacing "&" first
// and then each other character in turn gives.
std::u16string_view EntityOf(WCHAR c) {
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
    default:
      return std::u16string_view();
  }
}

// The text up to its first NUL character.
std::u16string_view UpToNul(std::u16string_view text) {
  return text.substr(0, text.find(u'\0'));
}

// The length of the escaped text.
size_t EscapedLength(std::u16string_view text) {
  size_t length = text.size();
  for (const WCHAR c : text) {
    const std::u16string_view entity = EntityOf(c);
    if (!entity.empty())
      length += entity.size() - 1;
  }
  return length;
}

// Writes the escaped text from to; to has room for EscapedLength characters.
void WriteEscaped(std::u16string_view text, WCHAR* to) {
  for (const WCHAR c : text) {
    const std::u16string_view entity = EntityOf(c);
    if (entity.empty()) {
      *to++ = c;
    } else {
      to = entity.copy(to, entity.size()) + to;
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
  const std::u16string_view text = UpToNul(std::u16string_view(*value, length));
  const size_t escapedLength = EscapedLength(text);
  if (text.size() == length && escapedLength == length)
    return S_OK;  // nothing to replace: the value is its own escaped form
  if (escapedLength >= kMaxEscapedLength)
    return E_OUTOFMEMORY;
  BSTR escaped = SysAllocStringLen(nullptr, static_cast<UINT>(escapedLength));
  if (escaped == nullptr)
    return E_OUTOFMEMORY;
  WriteEscaped(text, escaped);
  SysFreeString(*value);
  *value = escaped;
  return S_OK;
}

void AppendXmlEscaped(std::u16string_view text, std::u16string* out) {
  text = UpToNul(text);
  const size_t start = out->size();
  out->resize(start + EscapedLength(text));
  WriteEscaped(text, out->data() + start);
}
