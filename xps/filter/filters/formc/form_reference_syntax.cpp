#include "xps/filter/filters/formc/form_reference_syntax.h"

#include <vector>

namespace {

constexpr std::u16string_view kColorConvertedBitmap = u"{ColorConvertedBitmap";

bool IsXmlSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsXmlSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// The words of text between runs of white space.
std::vector<std::u16string_view> Words(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsXmlSpace(text[at]))
      ++at;
    size_t end = at;
    while (end < text.size() && !IsXmlSpace(text[end]))
      ++end;
    if (end > at)
      words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

void SplitFragment(std::u16string_view reference,
                   std::u16string_view* part,
                   std::u16string_view* fragment) {
  const size_t hash = reference.find(u'#');
  *part = reference.substr(0, hash);
  *fragment = hash == std::u16string_view::npos ? std::u16string_view() : reference.substr(hash);
}

bool SplitColorConvertedBitmap(std::u16string_view value,
                               std::u16string_view* image,
                               std::u16string_view* profile) {
  const std::u16string_view text = Trimmed(value);
  if (text.size() <= kColorConvertedBitmap.size() ||
      text.substr(0, kColorConvertedBitmap.size()) != kColorConvertedBitmap ||
      !IsXmlSpace(text[kColorConvertedBitmap.size()]) || text.back() != u'}') {
    return false;
  }
  const std::u16string_view inner =
      text.substr(kColorConvertedBitmap.size(), text.size() - kColorConvertedBitmap.size() - 1);
  const std::vector<std::u16string_view> words = Words(inner);
  if (words.size() != 2)
    return false;
  *image = words[0];
  *profile = words[1];
  return true;
}

std::u16string JoinColorConvertedBitmap(std::u16string_view image, std::u16string_view profile) {
  std::u16string joined(kColorConvertedBitmap);
  joined += u' ';
  joined.append(image);
  joined += u' ';
  joined.append(profile);
  joined += u'}';
  return joined;
}

bool HasUriScheme(std::u16string_view reference) {
  const std::u16string_view text = Trimmed(reference);
  if (text.empty() || !IsAsciiLetter(text[0]))
    return false;
  for (size_t i = 1; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u':')
      return true;
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.')
      return false;
  }
  return false;
}
