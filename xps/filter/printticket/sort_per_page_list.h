// The preparation of a per-page settings list before the layout filter uses it: the
// entries ordered by page and the ones that cannot apply dropped.
#pragma once

#include <cstdint>
#include <set>

#include "xps/filter/printticket/per_page_entry.h"
#include "xps/filter/printticket/per_page_settings.h"
#include "xps/platform/com/hresult.h"

// Orders the entries by descending page number, the number the page text begins with
// (read as a signed decimal, no digits 0) compared as an unsigned 32-bit value, and by
// descending list index between equal numbers; then drops each entry that
// FilterPerPageEntry does not keep, in that order. settings null: E_POINTER.
HRESULT SortPerPageList(CXDPerPageSettings* settings);

// Whether the entry stays (*keep 1) or goes (*keep 0). An entry whose text is not one
// plain number (a page list, a range, no number) stays; a "BlankFront" entry for a page
// other than page 1 goes; any other stays and its page number joins *pages. Any argument
// null: E_POINTER.
HRESULT FilterPerPageEntry(const CXDPerPageEntry* entry, std::set<uint32_t>* pages, int32_t* keep);
