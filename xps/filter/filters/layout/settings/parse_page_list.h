// ParsePageList: a ticket's page list ("1,3,5-7") as a set of page numbers. Chapters and
// per-page settings name their pages this way.
#pragma once

#include "xps/filter/filters/layout/settings/page_set.h"
#include "xps/platform/com/hresult.h"

// Numbers and ranges a-b separated by commas, each above everything before it (so the
// list ascends and a range has a < b); numbers are positive decimals that fit in 32
// bits; a trailing comma is allowed. Anything else, including an empty text, a leading
// comma, ",," and a blank, gives E_INVALIDARG. On success *pages holds exactly the
// list's numbers; on failure it is empty, except that an empty text leaves it as it was.
// pages null: E_POINTER.
HRESULT ParsePageList(const WCHAR* text, CXDPageSet* pages);
