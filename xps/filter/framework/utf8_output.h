// Writing a CXDWideString into a stream as UTF-8, without a byte-order mark. Both borrow
// the string and the stream. A write that takes only part of the bytes is continued with
// the rest, and a write that takes nothing fails, so no text is ever cut short silently.
#pragma once

#include "xps/filter/framework/wide_string.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/pipeline/print_stream.h"

// The declaration with which every markup part the filters write begins.
inline constexpr WCHAR kXmlDeclaration[] = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// E_POINTER for a null argument; an empty text gives E_FAIL and writes nothing.
HRESULT WriteUtf8ToStream(CXDWideString* text, ISequentialStream* stream);
// E_POINTER for a null argument; an empty text gives S_OK and writes nothing.
HRESULT WriteUtf8ToPrintStream(CXDWideString* text, IPrintWriteStream* stream);
