/*
 * Finds the part references in an attribute value and puts a caller's new texts in their place. A
 * handler looks an attribute up with FindReferenceAttribute, then passes the form it finds to
 * ReplacePartReferences, which picks the matching splitter and calls the replacer for each
 * reference. The views handed to the replacer point into the caller's value, so that value must
 * stay alive and unchanged during the call. Results are built aside and assigned last, which
 * leaves *result as it was on S_FALSE or a failure.
 */
#include "xps/filter/framework/part_reference_syntax.h"

#include "xps/filter/framework/context_color.h"
#include "xps/filter/framework/exception.h"

namespace {

using Text = std::u16string;
using View = std::u16string_view;

// Each name has one row, and the lookup goes by name alone. The caller has to compare the element
// itself: a Source on some other element also finds the ResourceDictionary row.
constexpr XDReferenceAttribute kReferenceAttributes[] = {
    {u"FontUri", u"Glyphs", XDReferenceForm::kFont},
    {u"ImageSource", u"ImageBrush", XDReferenceForm::kImage},
    {u"Source", u"ResourceDictionary", XDReferenceForm::kWhole},
    {u"Fill", u"", XDReferenceForm::kColour},
    {u"Stroke", u"", XDReferenceForm::kColour},
    {u"Color", u"", XDReferenceForm::kColour},
};

constexpr View kColorConvertedBitmap = u"{ColorConvertedBitmap";

bool IsXmlSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

View Trimmed(View text) {
  while (!text.empty() && IsXmlSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// The word of text that begins at or after *at, between runs of white space; *at moves
// behind it. Empty when no word is left.
View NextWord(View text, size_t* at) {
  while (*at < text.size() && IsXmlSpace(text[*at]))
    ++*at;
  const size_t start = *at;
  while (*at < text.size() && !IsXmlSpace(text[*at]))
    ++*at;
  return text.substr(start, *at - start);
}

// True for "{ColorConvertedBitmap IMAGE PROFILE}" (blanks, tabs and line ends around the
// words), with the two references; false for any other value.
bool SplitColorConvertedBitmap(View value, View* image, View* profile) {
  const View text = Trimmed(value);
  // The length test comes first so that a character exists behind the keyword to be looked at.
  // That character must be white space, or a longer word that merely begins with the keyword would
  // match.
  if (text.size() <= kColorConvertedBitmap.size() ||
      text.substr(0, kColorConvertedBitmap.size()) != kColorConvertedBitmap ||
      !IsXmlSpace(text[kColorConvertedBitmap.size()]) || text.back() != u'}') {
    return false;
  }
  // Drops the keyword and the closing brace: "{ColorConvertedBitmap a.tif b.icc}" leaves " a.tif
  // b.icc".
  const View words =
      text.substr(kColorConvertedBitmap.size(), text.size() - kColorConvertedBitmap.size() - 1);
  size_t at = 0;
  *image = NextWord(words, &at);
  *profile = NextWord(words, &at);
  // A second word implies a first, so testing the profile is enough; a third word makes the value
  // something else.
  return !profile->empty() && NextWord(words, &at).empty();
}

XDPartReference Whole(View reference) {
  return {reference, reference};
}

// The value is the one reference.
HRESULT ReplaceWhole(const XDPartReference& reference,
                     const XDReferenceReplacer& replace,
                     Text* result) {
  Text replacement;
  const HRESULT hr = replace(reference, &replacement);
  // S_FALSE leaves here as well as failures, so whatever the replacer put in its text is dropped
  // unless it answered S_OK.
  if (hr != S_OK)
    return hr;
  *result = std::move(replacement);
  return S_OK;
}

HRESULT ReplaceConvertedBitmap(View image,
                               View profile,
                               const XDReferenceReplacer& replace,
                               Text* result) {
  const View references[] = {image, profile};
  Text texts[2];
  bool replaced = false;
  // The image is offered before the profile. A reference that is kept is copied as it stands,
  // since the value is rebuilt from both texts even when only one has changed.
  for (size_t i = 0; i < 2; ++i) {
    const HRESULT hr = replace(Whole(references[i]), &texts[i]);
    if (FAILED(hr))
      return hr;
    if (hr == S_OK)
      replaced = true;
    else
      texts[i].assign(references[i]);
  }
  if (!replaced)
    return S_FALSE;
  *result = Text(kColorConvertedBitmap) + u' ' + texts[0] + u' ' + texts[1] + u'}';
  return S_OK;
}

// The profile is replaced where it stands; the keyword and the numbers stay as they are.
HRESULT ReplaceContextColour(View value, const XDReferenceReplacer& replace, Text* result) {
  int32_t isContext = 0;
  View profile;
  if (FAILED(ParseContextColor(value, &isContext, &profile)) || isContext == 0)
    return S_FALSE;
  Text replacement;
  const HRESULT hr = replace(Whole(profile), &replacement);
  if (hr != S_OK)
    return hr;
  // The profile is a view into value, so the distance between the two pointers is its offset. In
  // "ContextColor /a.icc 1.0,0.5" it begins at 13 and is 6 long, so the tail copied below starts
  // at 19, with the blank before the numbers.
  const size_t at = static_cast<size_t>(profile.data() - value.data());
  Text text;
  text.reserve(value.size() - profile.size() + replacement.size());
  text.append(value.substr(0, at));
  text.append(replacement);
  text.append(value.substr(at + profile.size()));
  *result = std::move(text);
  return S_OK;
}

HRESULT Replace(XDReferenceForm form,
                View value,
                const XDReferenceReplacer& replace,
                Text* result) {
  switch (form) {
    case XDReferenceForm::kNone:
      return S_FALSE;
    case XDReferenceForm::kWhole:
      return ReplaceWhole(Whole(value), replace, result);
    case XDReferenceForm::kFont:
      // For "/Fonts/a.ttf#0" the part is "/Fonts/a.ttf". Without a "#", find gives npos and substr
      // takes the whole value. The new text replaces the whole value, so a replacer that wants to
      // keep the face index has to write it again.
      return ReplaceWhole({value, value.substr(0, value.find(u'#'))}, replace, result);
    case XDReferenceForm::kImage: {
      View image;
      View profile;
      // A value in braces that does not split into exactly two words is handed on below as a
      // single reference.
      if (SplitColorConvertedBitmap(value, &image, &profile))
        return ReplaceConvertedBitmap(image, profile, replace, result);
      return ReplaceWhole(Whole(value), replace, result);
    }
    case XDReferenceForm::kColour:
      return ReplaceContextColour(value, replace, result);
  }
  // Reached only by a form that is none of the enumerators.
  return S_FALSE;
}

}  // namespace

const XDReferenceAttribute* FindReferenceAttribute(std::u16string_view name) {
  // The pointer handed out is into a constant table, so it stays valid and the caller does not
  // free it.
  for (const XDReferenceAttribute& attribute : kReferenceAttributes) {
    if (attribute.name == name)
      return &attribute;
  }
  return nullptr;
}

HRESULT ReplacePartReferences(XDReferenceForm form,
                              std::u16string_view value,
                              const XDReferenceReplacer& replace,
                              std::u16string* result) {
  if (result == nullptr)
    return E_POINTER;
  // Covers the replacer too: what it throws is answered as an HRESULT, like running out of memory
  // here.
  try {
    return Replace(form, value, replace, result);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

bool HasUriScheme(std::u16string_view reference) {
  const View text = Trimmed(reference);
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
