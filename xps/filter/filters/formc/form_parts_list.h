// CXDFormPartsList: the lines of "parts.txt" made one at a time from a part table:
//   Count=<records + 1>\r\n
//   0=<form dictionary>,3,<dictionary content type>\r\n   (FormatPartLine, by the builder)
//   <n>=<entry name>,<kind>,<content type>\r\n            one per record, n from 1
#pragma once

#include <cstddef>

#include "xps/filter/filters/formc/form_part_table.h"

class CXDFormPartsList {
 public:
  // table is borrowed and must outlive the list.
  explicit CXDFormPartsList(const CXDFormPartTable* table);

  HRESULT GetCountLine(BSTR* line) const;
  // The next record's line, then null with S_OK once every record was given.
  HRESULT GetNextLine(BSTR* line);

 private:
  const CXDFormPartTable* table_;
  size_t next_ = 0;
};

// One line "<number>=<name>,<kind>,<content type>\r\n". E_INVALIDARG when the name or the
// content type is empty or holds a comma or a control character (see IsSafeListField).
HRESULT FormatPartLine(LONG number,
                       const WCHAR* name,
                       int kind,
                       const WCHAR* contentType,
                       BSTR* line);
