#include "xps/filter/framework/absolute_part_reference.h"

#include <string>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/part_reference_syntax.h"
#include "xps/filter/framework/resolve_part_uri.h"

namespace {

using Text = std::u16string;
using View = std::u16string_view;

constexpr WCHAR kBlanks[] = u" \t\r\n";

// The form of the references of a copied attribute. Markup copied elsewhere keeps every
// reference it can, so an attribute is told by its name alone, on any element; only a
// Source, a common name, is a reference just on a ResourceDictionary.
XDReferenceForm FormOf(bool resourceDictionary, View attribute) {
  const XDReferenceAttribute* entry = FindReferenceAttribute(attribute);
  if (entry == nullptr)
    return XDReferenceForm::kNone;
  if (entry->form == XDReferenceForm::kWhole && !resourceDictionary)
    return XDReferenceForm::kNone;
  return entry->form;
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

bool StartsWith(View text, View prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Whether the value may hold a relative reference at all, told without a copy: most
// values (a plain colour, an absolute font name) do not. Copied markup is resolved where
// it spells its references as XPS does: a converted bitmap or a context colour from the
// first character of the value on.
bool MayHoldRelativeReference(XDReferenceForm form, View value) {
  switch (form) {
    case XDReferenceForm::kWhole:
    case XDReferenceForm::kFont:
      return IsRelativeReference(value);
    case XDReferenceForm::kImage:
      return StartsWith(value, u"{ColorConvertedBitmap ") || IsRelativeReference(value);
    case XDReferenceForm::kColour:
      return StartsWith(value, u"ContextColor ");
    case XDReferenceForm::kNone:
      break;
  }
  return false;
}

// A relative reference resolved against base, a font's face index with it; a reference
// that resolves to nothing (".." at the root) is kept as it stood.
HRESULT Resolve(BSTR base, const XDPartReference& reference, Text* absolute) {
  if (!IsRelativeReference(reference.text))
    return S_FALSE;
  CXDBstr relative;
  relative.Attach(
      SysAllocStringLen(reference.text.data(), static_cast<UINT>(reference.text.size())));
  if (relative.IsNull())
    return E_OUTOFMEMORY;
  CXDBstr resolved;
  RETURN_IF_FAILED(ResolvePartUri(base, relative.Get(), resolved.Put()));
  if (resolved.Length() == 0)
    return S_FALSE;
  absolute->assign(resolved.Text(), resolved.Length());
  return S_OK;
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
  const XDReferenceForm form = FormOf(resourceDictionary, attribute);
  if (value.empty() || !MayHoldRelativeReference(form, value))
    return S_FALSE;
  return ReplacePartReferences(
      form, value,
      [base](const XDPartReference& reference, Text* absolute) {
        return Resolve(base, reference, absolute);
      },
      result);
}
