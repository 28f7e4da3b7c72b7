// CXDPrefixRemap: the renamings of namespace declarations that bring one ticket's prefixes
// in line with another's. Each entry says that the declaration "old" ("xmlns:p") becomes
// "new" ("xmlns:q" or "xmlns:ns0000") for its namespace URI.
#pragma once

#include <vector>

#include "xps/filter/framework/wide_string.h"

class CXDPrefixRemap {
 public:
  CXDPrefixRemap() = default;
  CXDPrefixRemap(const CXDPrefixRemap&) = delete;
  CXDPrefixRemap& operator=(const CXDPrefixRemap&) = delete;
  virtual ~CXDPrefixRemap() = default;

  // E_OUTOFMEMORY when the entry cannot be kept.
  HRESULT Add(const WCHAR* oldName, const WCHAR* newName, const WCHAR* uri);
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // An index past the end leaves the outputs as they are and answers S_OK.
  HRESULT GetAt(int index,
                CXDWideString* oldName,
                CXDWideString* newName,
                CXDWideString* uri) const;

 private:
  struct Entry {
    CXDWideString oldName;
    CXDWideString newName;
    CXDWideString uri;
  };

  std::vector<Entry> entries_;
};
