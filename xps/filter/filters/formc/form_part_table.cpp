#include "xps/filter/filters/formc/form_part_table.h"

#include "xps/filter/filters/formc/form_parts_list.h"
#include "xps/filter/filters/formc/form_text.h"
#include "xps/filter/framework/new_owned.h"

CXDFormPartTable::CXDFormPartTable(const CXDFormSettingsHolder* holder) : holder_(holder) {}

HRESULT CXDFormPartTable::Add(const CXDFormPartRecord* record) {
  if (record == nullptr)
    return E_POINTER;
  if (record->sourceUri.IsEmpty())
    return E_INVALIDARG;
  try {
    std::u16string key = AsciiLower(record->sourceUri.Text());
    if (index_.count(key) != 0)
      return S_OK;
    records_.push_back(*record);
    try {
      index_.emplace(std::move(key), records_.size() - 1);
    } catch (...) {
      records_.pop_back();
      throw;
    }
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CXDFormPartTable::Find(const WCHAR* uri, const CXDFormPartRecord** record) const {
  if (record == nullptr)
    return E_POINTER;
  *record = nullptr;
  if (uri == nullptr || uri[0] == 0)
    return E_INVALIDARG;
  try {
    const auto found = index_.find(AsciiLower(uri));
    if (found == index_.end())
      return E_INVALIDARG;
    *record = &records_[found->second];
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CXDFormPartTable::CreatePartsList(std::unique_ptr<CXDFormPartsList>* list) const {
  return NewOwned(list, this);
}

HRESULT CXDFormPartTable::GetRemoveWhiteBackground(int32_t* out) const {
  if (holder_ == nullptr)
    return E_PENDING;
  return holder_->GetRemoveWhiteBackground(out);
}

HRESULT CXDFormPartTable::GetPowerPoint12(int32_t* out) const {
  if (holder_ == nullptr)
    return E_PENDING;
  return holder_->GetPowerPoint12(out);
}
