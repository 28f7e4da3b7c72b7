// CXDBookletPass: a booklet this filter imposes, once every page of the job has been
// collected. The pages are planned into entries (a page alone, or the pages of one N-up
// sheet), ordered into booklet positions padded with blank pages, and written as
// two-page spreads in booklet order into one new FixedDocument. The pass holds the
// collected parts' references and one plan entry per page, never page markup.
#pragma once

#include <cstdint>
#include <vector>

#include "xps/filter/filters/layout/booklet_sequence.h"
#include "xps/filter/filters/layout/layout_state.h"
#include "xps/filter/filters/layout/page_hook.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/print_ticket_manager.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class CXDBookletPass {
 public:
  using Pages = std::vector<CXDComPtr<IFixedPage>>;
  using Documents = std::vector<CXDComPtr<IFixedDocument>>;

  // Everything is borrowed for the pass.
  CXDBookletPass(CXDLayoutState& state,
                 CXDPrintTicketManager& tickets,
                 CXDPageHook& hook,
                 IXpsDocumentConsumer* writer);

  // Reads each page's settings in order (with each document's ticket before its first
  // page) and plans the entries. The first document is replaced by a new empty
  // FixedDocument that will hold the spreads. firstPages[k]: the index of document k's
  // first page. A failed read or part ends the plan. plan null: E_POINTER.
  HRESULT PlanBookletSheets(const Pages& pages,
                            Documents* documents,
                            const std::vector<size_t>& firstPages,
                            CXDBookletPlan* plan);
  // The booklet positions of the plan, padded for the job's covers. sequence null:
  // E_POINTER.
  HRESULT BuildBookletSequence(CXDBookletPlan* sequence, const CXDBookletPlan& plan);
  // Writes the spreads. An empty sequence, a page index outside the pages, a group
  // without pages: E_FAIL.
  HRESULT EmitBookletSpreads(const CXDBookletPlan& sequence, const Pages& pages);

 private:
  HRESULT StartDocuments(size_t page,
                         Documents* documents,
                         const std::vector<size_t>& firstPages,
                         size_t* next);
  HRESULT ReplaceFirstDocument(Documents* documents);
  // The spreads written so far (counted from 1) and the side of the next one.
  struct Spreads {
    uint32_t count = 1;
    bool backSide = false;
  };
  HRESULT StartSpread(const Spreads& spreads);
  HRESULT FillCell(const CXDBookletEntry& entry, const Pages& pages);
  HRESULT AddToSpread(bool sheet);
  HRESULT WriteSpread(Spreads* spreads, CXDPageFormat format);

  CXDLayoutState& state_;
  CXDPrintTicketManager& tickets_;
  CXDPageHook& hook_;
  IXpsDocumentConsumer* writer_;
};
