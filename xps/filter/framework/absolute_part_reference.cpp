#include "xps/filter/framework/absolute_part_reference.h"

#include <string>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/resolve_part_uri.h"

namespace {

using Text = std::u16string;
using View = std::u16string_view;

constexpr WCHAR kColorConvertedBitmap[] = u"{ColorConvertedBitmap ";
constexpr WCHAR kContextColor[] = u"ContextColor ";
constexpr WCHAR kBlanks[] = u" \t\r\n";

// How an attribute value holds its part references.
enum class ReferenceForm {
  kNone,    // no part reference
  kWhole,   // the value is one reference
  kImage,   // one reference, or "{ColorConvertedBitmap image profile}"
  kColour,  // "ContextColor profile values", or a colour without a profile
};

// Every attribute of copied markup is looked up here, so the names are told apart by
// their length first.
ReferenceForm FormOf(bool resourceDictionary, View attribute) {
  switch (attribute.size()) {
    case 4:
      return attribute == u"Fill" ? ReferenceForm::kColour : ReferenceForm::kNone;
    case 5:
      return attribute == u"Color" ? ReferenceForm::kColour : ReferenceForm::kNone;
    case 6:
      if (attribute == u"Stroke")
        return ReferenceForm::kColour;
      return resourceDictionary && attribute == u"Source" ? ReferenceForm::kWhole
                                                          : ReferenceForm::kNone;
    case 7:
      return attribute == u"FontUri" ? ReferenceForm::kWhole : ReferenceForm::kNone;
    case 11:
      return attribute == u"ImageSource" ? ReferenceForm::kImage : ReferenceForm::kNone;
  }
  return ReferenceForm::kNone;
}

bool StartsWith(View text, View prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A reference relative to the part it stands in: no part name from the root, no markup
// extension and no URI with a scheme (pack:, http:, file:).
bool IsRelativeReference(View reference) {
  const size_t first = reference.find_first_not_of(kBlanks);
  if (first == View::npos || reference[first] == u'/' || reference[first] == u'{')
    return false;
  const size_t colon = reference.find(u':', first);
  return colon == View::npos || colon > reference.find_first_of(u"/?#", first);
}

// Whether the value may hold a relative reference at all, told without a copy: most
// values (a plain colour, an absolute font name) do not.
bool MayHoldRelativeReference(ReferenceForm form, View value) {
  switch (form) {
    case ReferenceForm::kWhole:
      return IsRelativeReference(value);
    case ReferenceForm::kImage:
      return StartsWith(value, kColorConvertedBitmap) || IsRelativeReference(value);
    case ReferenceForm::kColour:
      return StartsWith(value, kContextColor);
    case ReferenceForm::kNone:
      break;
  }
  return false;
}

// One reference resolved against base when it is relative; *changed is set when it was.
// A reference that resolves to nothing (".." at the root) is kept as it stood.
Text Resolved(BSTR base, const Text& reference, bool* changed) {
  if (!IsRelativeReference(reference))
    return reference;
  CXDBstr relative;
  relative.Attach(SysAllocStringLen(reference.data(), static_cast<UINT>(reference.size())));
  if (relative.IsNull())
    throw CXDException(E_OUTOFMEMORY);
  CXDBstr absolute;
  ThrowIfFailed(ResolvePartUri(base, relative.Get(), absolute.Put()));
  if (absolute.Length() == 0)
    return reference;
  *changed = true;
  return Text(absolute.Text(), absolute.Length());
}

// "{ColorConvertedBitmap image profile}": each blank-separated field is a reference.
Text ResolvedConvertedBitmap(BSTR base, const Text& value, bool* changed) {
  const size_t start = Text(kColorConvertedBitmap).size();
  const Text fields = value.substr(start, value.size() - start - 1);
  Text out(kColorConvertedBitmap);
  bool first = true;
  for (size_t at = fields.find_first_not_of(kBlanks); at != Text::npos;
       at = fields.find_first_not_of(kBlanks, at)) {
    const size_t end = fields.find_first_of(kBlanks, at);
    const Text field = fields.substr(at, end == Text::npos ? Text::npos : end - at);
    if (!first)
      out += u' ';
    out += Resolved(base, field, changed);
    first = false;
    at = end;
  }
  return out + u'}';
}

// "ContextColor profile values": the profile is the first field after the keyword.
Text ResolvedContextColour(BSTR base, const Text& value, bool* changed) {
  const size_t keyword = Text(kContextColor).size();
  const size_t start = value.find_first_not_of(kBlanks, keyword);
  if (start == Text::npos)
    return value;
  const size_t end = value.find_first_of(kBlanks, start);
  const size_t length = end == Text::npos ? Text::npos : end - start;
  const Text rest = end == Text::npos ? Text() : value.substr(end);
  return value.substr(0, start) + Resolved(base, value.substr(start, length), changed) + rest;
}

Text ResolvedValue(BSTR base, ReferenceForm form, const Text& value, bool* changed) {
  switch (form) {
    case ReferenceForm::kWhole:
      return Resolved(base, value, changed);
    case ReferenceForm::kImage:
      if (StartsWith(value, kColorConvertedBitmap) && value.back() == u'}')
        return ResolvedConvertedBitmap(base, value, changed);
      return Resolved(base, value, changed);
    case ReferenceForm::kColour:
      if (StartsWith(value, kContextColor))
        return ResolvedContextColour(base, value, changed);
      return value;
    case ReferenceForm::kNone:
      break;
  }
  return value;
}

}  // namespace

HRESULT AbsolutePartReference(BSTR base,
                              bool resourceDictionary,
                              std::u16string_view attribute,
                              std::u16string_view value,
                              std::u16string* result) {
  if (result == nullptr)
    return E_POINTER;
  if (SysStringLen(base) == 0)
    return E_INVALIDARG;
  const ReferenceForm form = FormOf(resourceDictionary, attribute);
  if (value.empty() || !MayHoldRelativeReference(form, value))
    return S_FALSE;
  try {
    bool changed = false;
    Text resolved = ResolvedValue(base, form, Text(value), &changed);
    if (!changed)
      return S_FALSE;
    *result = std::move(resolved);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
