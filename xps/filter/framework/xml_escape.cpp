#include "xps/filter/framework/xml_escape.h"

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/wide_string.h"

namespace {

struct Entity {
  const WCHAR* character;
  const WCHAR* entity;
};

// "&" comes first: the ampersands of the entities inserted later must stay as they are.
constexpr Entity kEntities[] = {
    {u"&", u"&amp;"}, {u"<", u"&lt;"}, {u">", u"&gt;"}, {u"\"", u"&quot;"}, {u"'", u"&apos;"},
};

}  // namespace

HRESULT XmlEscape(BSTR* value) {
  if (value == nullptr)
    return E_POINTER;
  const UINT length = SysStringLen(*value);
  if (length == 0)
    return S_OK;
  try {
    CXDWideString text(*value, static_cast<int>(length));
    for (const Entity& entity : kEntities)
      text.ReplaceAll(entity.character, entity.entity);
    BSTR escaped = SysAllocStringLen(text.GetBuffer(), static_cast<UINT>(text.GetLength()));
    if (escaped == nullptr)
      return E_OUTOFMEMORY;
    SysFreeString(*value);
    *value = escaped;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
