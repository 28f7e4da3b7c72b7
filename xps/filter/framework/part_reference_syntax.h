// How XPS markup names parts in its attribute values, for every handler that copies
// markup and must point its references somewhere else: the layout and pattern filters
// make relative references absolute (AbsolutePartReference), the form-create filter
// points them at the parts of its form.
//
// The attributes that carry part references are FontUri (a font part, perhaps with a face
// index: "/Fonts/a.ttf#0"), ImageSource (an image part, or
// "{ColorConvertedBitmap IMAGE PROFILE}"), the Source of a ResourceDictionary, and Fill,
// Stroke and Color, which name a colour profile when they hold a context colour
// ("ContextColor PROFILE NUMBERS", read by ParseContextColor).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "xps/platform/com/hresult.h"

// How an attribute value holds its part references.
enum class XDReferenceForm {
  kNone,    // no part reference
  kWhole,   // the value is one reference
  kFont,    // one reference; a face index after "#" is not part of the part's name
  kImage,   // one reference, or "{ColorConvertedBitmap IMAGE PROFILE}"
  kColour,  // "ContextColor PROFILE NUMBERS", or a colour without a profile
};

// One XPS attribute that carries part references.
struct XDReferenceAttribute {
  std::u16string_view name;
  // The XPS element whose attribute it is; empty when every XPS element may carry it.
  std::u16string_view element;
  XDReferenceForm form;
};

// The entry of the attribute of that name (an XPS attribute is in no namespace, so this
// is its local name), or null for an attribute that carries no part reference. Every
// attribute of copied markup is looked up here, so it is quick for the others.
const XDReferenceAttribute* FindReferenceAttribute(std::u16string_view name);

// One part reference inside an attribute value.
struct XDPartReference {
  // The reference as it stands, a font's face index included.
  std::u16string_view text;
  // What names the part: text without the face index ("#0") of a font.
  std::u16string_view part;
};

// Answers S_OK with the new text of a reference in *replacement, S_FALSE to keep the
// reference as it stands, or a failure.
using XDReferenceReplacer = std::function<HRESULT(const XDPartReference&, std::u16string*)>;

// Hands each part reference of value, an attribute value of the given form, to replace.
// S_OK and *result (replaced) the value with the new texts in place of the references;
// "{ColorConvertedBitmap IMAGE PROFILE}" is written with one blank between its words.
// S_FALSE and *result untouched when replace kept every reference, or the value holds
// none: a colour without a profile, and also a value that is no colour at all (whoever
// must refuse such a value asks ParseContextColor). The first failure of replace is the
// answer; E_POINTER for a null result; E_OUTOFMEMORY.
HRESULT ReplacePartReferences(XDReferenceForm form,
                              std::u16string_view value,
                              const XDReferenceReplacer& replace,
                              std::u16string* result);

// True for a URI that begins with a scheme ("http:", "file:"): it names no part.
bool HasUriScheme(std::u16string_view reference);
