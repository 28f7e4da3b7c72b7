// XmlEscape: makes a text safe inside a double-quoted attribute value or as character
// data. The SAX reader hands values over with their references resolved, so every value
// written back into markup goes through this.
#pragma once

#include <string>
#include <string_view>

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"

// Replaces "&", "<", ">", the double quote and "'" in *value by their entities, and tab,
// line feed and carriage return by the character references "&#9;", "&#10;" and "&#13;"
// (which a reader gives back as they were, where the bare characters would become
// blanks in an attribute value). What is brought in is never escaped again, so "&" in
// the text becomes "&amp;" and "&amp;" becomes "&amp;amp;". The text ends at its first NUL character, as a wide string
// does. A null or empty string is left as it is, and so is a string that needs no change;
// otherwise the old BSTR is freed once the new one exists. value null: E_POINTER.
HRESULT XmlEscape(BSTR* value);

// Appends text, escaped as XmlEscape escapes it, to out; the text ends at its first NUL
// character. Throws std::bad_alloc.
void AppendXmlEscaped(std::u16string_view text, std::u16string* out);
