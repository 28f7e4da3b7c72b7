#include "xps/filter/framework/bstr.h"

#include "xps/filter/framework/text_functions.h"

CXDBstr::CXDBstr(const WCHAR* text) {
  if (text != nullptr)
    text_ = AllocBstrOrThrow(text);
}
