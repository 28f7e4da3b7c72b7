// CXDPlacement: how a sheet lays out the pages it holds. A placement scales and moves
// each page object (through its matrix) into its cell of the sheet; the sheet then draws
// the pages where their matrices put them.
#pragma once

#include <vector>

#include "xps/platform/com/hresult.h"

class CXDPage;

class CXDPlacement {
 public:
  virtual ~CXDPlacement() = default;

  // Places the pages, given in the order they were added to the sheet (borrowed). A list
  // that does not fit the placement (empty, too long, a grid the order does not match)
  // gives E_FAIL and moves nothing; the first page operation that fails ends the
  // placement and is returned, and the pages placed before it keep their new matrices.
  virtual HRESULT Place(const std::vector<CXDPage*>& pages) = 0;
};
