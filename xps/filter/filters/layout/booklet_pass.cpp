#include "xps/filter/filters/layout/booklet_pass.h"

#include "xps/filter/filters/layout/page.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/part_namer.h"

CXDBookletPass::CXDBookletPass(CXDLayoutState& state,
                               CXDPrintTicketManager& tickets,
                               CXDPageHook& hook,
                               IXpsDocumentConsumer* writer)
    : state_(state), tickets_(tickets), hook_(hook), writer_(writer) {}

HRESULT CXDBookletPass::PlanBookletSheets(const Pages& pages,
                                          Documents* documents,
                                          const std::vector<size_t>& firstPages,
                                          CXDBookletPlan* plan) {
  if (plan == nullptr || documents == nullptr)
    return E_POINTER;
  try {
    const uint32_t count = static_cast<uint32_t>(pages.size());
    size_t nextDocument = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const CXDLayoutSettings before = state_.Current();
      RETURN_IF_FAILED(StartDocuments(i, documents, firstPages, &nextDocument));
      RETURN_IF_FAILED(tickets_.UpdatePageTicket(pages[i]));
      IXMLDOMDocument2* ticket = nullptr;
      RETURN_IF_FAILED(tickets_.GetTicket(kTicketLevelPage, &ticket));
      RETURN_IF_FAILED(state_.reader.ReadLayoutSettings(ticket));
      CXDLayoutSettings& current = state_.Current();
      const bool cover = CXDBookletSequence::IsCoverPage(i, count, state_.jobSettings.covers);
      if (cover)
        current.nin1.enabled = 0;
      if (current.rotate180 != state_.jobSettings.rotate180)
        state_.bookletRotate = 1;
      CXDBookletSequence::AddPage(plan, i, before, current, cover ? 1 : 0);
    }
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Every document that begins at the page, an empty one included, so that the
// documents after an empty one are still found.
HRESULT CXDBookletPass::StartDocuments(size_t page,
                                       Documents* documents,
                                       const std::vector<size_t>& firstPages,
                                       size_t* next) {
  while (*next < documents->size() && *next < firstPages.size() && firstPages[*next] == page) {
    const size_t k = (*next)++;
    RETURN_IF_FAILED(tickets_.UpdateDocumentTicket((*documents)[k]));
    if (k != 0)
      continue;
    IXMLDOMDocument2* ticket = nullptr;
    if (SUCCEEDED(tickets_.GetTicket(kTicketLevelDocument, &ticket)) &&
        SUCCEEDED(state_.reader.ReadLayoutSettings(ticket))) {
      state_.documentSettings = state_.Current();
    }
    RETURN_IF_FAILED(ReplaceFirstDocument(documents));
  }
  return S_OK;
}

HRESULT CXDBookletPass::ReplaceFirstDocument(Documents* documents) {
  CXDBstr name;
  RETURN_IF_FAILED(
      CXDPartNamer(CXDPage::kPartStem).MakePartName(kPartKindFixedDocument, name.Put()));
  CXDComPtr<IFixedDocument> document;
  CXDComPtr<IPrintWriteStream> stream;
  RETURN_IF_FAILED(writer_->GetNewEmptyPart(name.Get(), IID_IFixedDocument, document.PutVoid(),
                                            stream.Put()));
  if (!document)
    return E_FAIL;
  // The consumer rebuilds a document's markup from the pages sent into it; the stream
  // is released unwritten.
  (*documents)[0] = document;
  return S_OK;
}

HRESULT CXDBookletPass::BuildBookletSequence(CXDBookletPlan* sequence, const CXDBookletPlan& plan) {
  return CXDBookletSequence::Build(plan, state_.Current().covers, sequence);
}

HRESULT CXDBookletPass::EmitBookletSpreads(const CXDBookletPlan& sequence, const Pages&) {
  if (sequence.empty())
    return E_FAIL;
  return E_NOTIMPL;
}
