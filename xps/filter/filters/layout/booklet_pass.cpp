#include "xps/filter/filters/layout/booklet_pass.h"

#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/filters/layout/sheets/page_geometry.h"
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
      RETURN_IF_FAILED(hook_.ReadPlannedPage(pages[i]));
      CXDLayoutSettings& current = state_.Current();
      const bool cover = CXDBookletSequence::IsCoverPage(i, count, state_.jobSettings.covers);
      if (cover)
        current.nin1.enabled = 0;
      if (current.rotate180 != state_.jobSettings.rotate180)
        state_.bookletRotate = true;
      CXDBookletSequence::AddPage(plan, i, before, current, cover);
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
    RETURN_IF_FAILED(hook_.UpdateDocumentTicket((*documents)[k]));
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

// The new document is named in a folder of its own, so that the consumer puts the spreads
// in its "Pages/" folder: beside no part of the job, whose relative references would
// otherwise have to find their way from there.
HRESULT CXDBookletPass::ReplaceFirstDocument(Documents* documents) {
  CXDBstr leaf;
  RETURN_IF_FAILED(
      CXDPartNamer(CXDPage::kPartStem).MakePartName(kPartKindFixedDocument, leaf.Put()));
  const std::u16string folder = state_.documentFolders.NextFreeFolder();
  const CXDBstr name = CXDBstr::Concat(folder.c_str(), leaf.Get());
  CXDComPtr<IFixedDocument> document;
  CXDComPtr<IPrintWriteStream> stream;
  RETURN_IF_FAILED(
      writer_->GetNewEmptyPart(name.Get(), IID_IFixedDocument, document.PutVoid(), stream.Put()));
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

HRESULT CXDBookletPass::EmitBookletSpreads(const CXDBookletPlan& sequence, const Pages& pages) {
  const std::vector<size_t> order = CXDBookletSequence::SpreadOrder(sequence.size());
  if (sequence.empty() || order.empty())
    return E_FAIL;
  try {
    hook_.ResetSide();
    state_.bookletNoNup = false;
    CXDPageFormat format;
    RETURN_IF_FAILED(state_.jobSettings.FillPageFormat(&format));
    Spreads spreads;
    for (size_t index : order) {
      RETURN_IF_FAILED(StartSpread(spreads));
      RETURN_IF_FAILED(FillCell(sequence[index], pages));
      state_.side.Invert();
      if (state_.spread->IsReady())
        RETURN_IF_FAILED(WriteSpread(&spreads, format));
    }
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDBookletPass::StartSpread(const Spreads& spreads) {
  if (state_.spread)
    return S_OK;
  try {
    state_.spread = std::make_unique<CXDSpreadPage>(state_.jobSettings, &state_.helper,
                                                    spreads.backSide, &state_.resolutionIndex);
    return S_OK;
  } catch (const CXDException& e) {
    return e.GetHResult();  // a paper that no spread can be made of, say
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CXDBookletPass::FillCell(const CXDBookletEntry& entry, const Pages& pages) {
  switch (entry.kind) {
    case kBookletEntryBlank:
      return state_.spread->AddBlankCell();
    case kBookletEntryPage: {
      if (entry.pageIndex >= pages.size())
        return E_FAIL;
      state_.bookletNoNup = entry.cover;
      const HRESULT hr = hook_.OnFixedPage(pages[entry.pageIndex]);
      state_.bookletNoNup = false;
      RETURN_IF_FAILED(hr);
      return AddToSpread(false);
    }
    case kBookletEntryGroup: {
      if (entry.pages.empty())
        return E_FAIL;
      for (uint32_t page : entry.pages) {
        if (page >= pages.size())
          return E_FAIL;
        RETURN_IF_FAILED(hook_.OnFixedPage(pages[page]));
      }
      return AddToSpread(true);
    }
  }
  return E_FAIL;
}

// The page object the hook placed goes into the spread's next cell, turned when its
// cells lie across the spread's, with the cell's gutter. An N-up sheet goes in as a page
// of the job's paper in the sheet's own orientation.
HRESULT CXDBookletPass::AddToSpread(bool sheet) {
  std::unique_ptr<CXDPage> page = state_.TakePage();
  // A page the hook could not place has no cell.
  if (!page)
    return E_FAIL;
  CXDLayoutSettings& current = state_.Current();
  const CXDPageGeometry geometry(current, state_.resolutionIndex, 0);
  if (state_.jobSettings.nin1.HasRotatedCells() != current.nin1.HasRotatedCells()) {
    RETURN_IF_FAILED(geometry.ApplyOrientationTurn(page.get()));
    current.orientation =
        current.orientation == kOrientationPortrait ? kOrientationLandscape : kOrientationPortrait;
    if (state_.jobSettings.orientation != current.orientation)
      RETURN_IF_FAILED(page->AddTicketFlags(TF_ORIENTATION));
  }
  if (current.bindShift.on != 0) {
    state_.spread->SetCellGutter(geometry.GetGutterLength(state_.side.IsBack()),
                                 current.bindShift.mode == kBindShiftAuto);
  }
  if (!sheet)
    return state_.spread->AddPage(page, current);
  CXDPageFormat format;
  RETURN_IF_FAILED(page->GetPageFormat(&format));
  CXDLayoutSettings settings = state_.jobSettings;
  settings.orientation = format.orientation;
  return state_.spread->AddPage(page, settings);
}

HRESULT CXDBookletPass::WriteSpread(Spreads* spreads, CXDPageFormat format) {
  CXDSpreadPage* spread = state_.spread.get();
  const CXDPageGeometry geometry(state_.Current(), state_.resolutionIndex, 0);
  HRESULT hr = geometry.ApplyImageShift(spread, spreads->backSide);
  if (SUCCEEDED(hr) && !state_.bookletRotate)
    hr = geometry.ApplyRotate180(spread);
  RETURN_IF_FAILED(hr);
  const CXDCoverSettings& covers = state_.jobSettings.covers;
  // The outer sheet of a booklet with covers comes from the cover tray.
  if (spreads->count <= 2 && (covers.front.on != 0 || covers.back.on != 0)) {
    format.inputTray = covers.front.tray;
    RETURN_IF_FAILED(spread->SetPageFormat(format));
    RETURN_IF_FAILED(
        spread->AddTicketFlags(TF_INPUT_BIN | (spread->IsAllBlank() ? TF_INSERT_BLANK : 0)));
  }
  if (FAILED(spread->Write(writer_)))
    return E_FAIL;
  state_.spread.reset();
  ++spreads->count;
  if (spreads->backSide) {
    hook_.ResetSide();
    spreads->backSide = false;
  } else {
    state_.side.SetBack();
    spreads->backSide = true;
  }
  return S_OK;
}
