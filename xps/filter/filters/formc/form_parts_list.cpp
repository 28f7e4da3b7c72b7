#include "xps/filter/filters/formc/form_parts_list.h"

#include "xps/filter/filters/formc/form_entry_name.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/wide_string.h"

namespace {

HRESULT Allocate(const CXDWideString& text, BSTR* line) {
  *line = SysAllocStringLen(text.GetBuffer(), static_cast<UINT>(text.GetLength()));
  return *line != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

CXDFormPartsList::CXDFormPartsList(const CXDFormPartTable* table) : table_(table) {}

HRESULT CXDFormPartsList::GetCountLine(BSTR* line) const {
  if (line == nullptr)
    return E_POINTER;
  *line = nullptr;
  try {
    CXDWideString text;
    text.Format(u"Count=%ld\r\n", static_cast<LONG>(table_->Count() + 1));
    return Allocate(text, line);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDFormPartsList::GetNextLine(BSTR* line) {
  if (line == nullptr)
    return E_POINTER;
  *line = nullptr;
  if (next_ >= table_->Count())
    return S_OK;
  const CXDFormPartRecord& record = table_->At(next_);
  RETURN_IF_FAILED(FormatPartLine(static_cast<LONG>(next_ + 1), record.newName.Text(), record.kind,
                                  record.contentType.Text(), line));
  ++next_;
  return S_OK;
}

HRESULT FormatPartLine(LONG number,
                       const WCHAR* name,
                       int kind,
                       const WCHAR* contentType,
                       BSTR* line) {
  if (line == nullptr)
    return E_POINTER;
  *line = nullptr;
  if (!IsSafeListField(name) || !IsSafeListField(contentType))
    return E_INVALIDARG;
  try {
    CXDWideString text;
    text.Format(u"%ld=%ws,%d,%ws\r\n", number, name, kind, contentType);
    return Allocate(text, line);
  } catch (...) {
    return HresultFromCaughtException();
  }
}
