#include "xps/filter/framework/resolve_part_uri.h"

#include <deque>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/framework/wide_string.h"

namespace {

using Segments = std::deque<CXDWideString>;

// The non-empty pieces of text between "/" separators, first to last.
Segments SplitSegments(const CXDWideString& text) {
  Segments segments;
  int position = 0;
  for (;;) {
    CXDWideString segment = text.Tokenize(u"/", position);
    if (position < 0)
      return segments;
    segments.push_back(std::move(segment));
  }
}

CXDWideString JoinSegments(const Segments& segments) {
  CXDWideString joined(u"");
  for (const CXDWideString& segment : segments) {
    joined.Append(u"/");
    joined.Append(segment.GetBuffer());
  }
  return joined;
}

bool HasDotSegment(const CXDWideString& reference) {
  return reference.Find(u"./", 0) >= 0;
}

CXDWideString Resolve(BSTR base, BSTR reference) {
  Segments folder = SplitSegments(CXDWideString(base));
  if (!folder.empty())
    folder.pop_back();  // the referencing part's own file name

  // Blanks around a reference are not part of it, also when it holds dot segments.
  CXDWideString trimmed(reference);
  trimmed.TrimLeft();
  trimmed.TrimRight();
  const bool absolute = trimmed.GetAt(0) == u'/';

  if (HasDotSegment(trimmed)) {
    // An absolute reference with dot segments starts from the root.
    Segments path = absolute ? Segments() : folder;
    for (CXDWideString& segment : SplitSegments(trimmed)) {
      if (segment.Equals(u"..")) {
        if (!path.empty())
          path.pop_back();
      } else if (segment.NotEquals(u".")) {
        path.push_back(std::move(segment));
      }
    }
    return JoinSegments(path);
  }
  if (absolute)
    return trimmed;
  CXDWideString resolved = JoinSegments(folder);
  resolved.Append(u"/");
  resolved.Append(trimmed.GetBuffer());
  return resolved;
}

}  // namespace

HRESULT ResolvePartUri(BSTR base, BSTR reference, BSTR* result) {
  if (SysStringLen(base) == 0 || SysStringLen(reference) == 0)
    return E_INVALIDARG;
  if (result == nullptr)
    return E_POINTER;
  try {
    const CXDWideString resolved = Resolve(base, reference);
    *result = AllocBstrOrThrow(resolved.GetBuffer());
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
