#include "xps/filter/framework/bstr.h"

#include <cstdint>
#include <string>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"

CXDBstr::CXDBstr(const WCHAR* text) {
  if (text != nullptr)
    text_ = AllocBstrOrThrow(text);
}

CXDBstr CXDBstr::Concat(const WCHAR* first, const WCHAR* second, const WCHAR* third) {
  const WCHAR* const pieces[] = {first, second, third};
  size_t length = 0;
  for (const WCHAR* piece : pieces)
    length += WideLength(piece);
  if (length > UINT32_MAX / sizeof(WCHAR))
    throw CXDException(E_OUTOFMEMORY);
  CXDBstr joined;
  joined.text_ = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (joined.text_ == nullptr)
    throw CXDException(E_OUTOFMEMORY);
  WCHAR* end = joined.text_;
  for (const WCHAR* piece : pieces) {
    const size_t n = WideLength(piece);
    std::char_traits<WCHAR>::copy(end, n > 0 ? piece : u"", n);
    end += n;
  }
  return joined;
}
