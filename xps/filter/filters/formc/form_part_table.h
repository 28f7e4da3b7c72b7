// CXDFormPartTable: the resources of the form page by source URI, in the order in which
// they were added. URIs compare as part names do in a package: ASCII letters without
// regard to case, every other character exactly; the markup rewriters look references
// up in it and "parts.txt" lists it. It also answers, for the rewriters, the two settings
// of the job that concern markup.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "xps/filter/filters/formc/form_part_record.h"
#include "xps/filter/filters/formc/form_settings_holder.h"

class CXDFormPartsList;

class CXDFormPartTable {
 public:
  // holder is borrowed and must outlive the table.
  explicit CXDFormPartTable(const CXDFormSettingsHolder* holder);
  CXDFormPartTable(const CXDFormPartTable&) = delete;
  CXDFormPartTable& operator=(const CXDFormPartTable&) = delete;

  // Stores a copy of the record under its source URI; a URI already present (in any case)
  // keeps its first record (S_OK). E_POINTER, E_INVALIDARG for an empty URI, E_OUTOFMEMORY.
  HRESULT Add(const CXDFormPartRecord* record);
  // The stored record, borrowed. E_POINTER; E_INVALIDARG for an empty URI or one that is
  // not in the table.
  HRESULT Find(const WCHAR* uri, const CXDFormPartRecord** record) const;
  // A new list of the lines of "parts.txt", over this table.
  HRESULT CreatePartsList(std::unique_ptr<CXDFormPartsList>* list) const;
  HRESULT GetRemoveWhiteBackground(int32_t* out) const;
  HRESULT GetPowerPoint12(int32_t* out) const;

  size_t Count() const { return records_.size(); }
  const CXDFormPartRecord& At(size_t index) const { return records_[index]; }

 private:
  const CXDFormSettingsHolder* holder_;
  std::vector<CXDFormPartRecord> records_;
  std::unordered_map<std::u16string, size_t> index_;
};
