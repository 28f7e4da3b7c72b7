#include "xps/filter/filters/layout/layout_filter.h"

#include <algorithm>

#include "xps/filter/filters/layout/booklet_pass.h"
#include "xps/filter/filters/layout/layout_filter_creator.h"
#include "xps/filter/filters/layout/settings/level_ticket_writer.h"
#include "xps/filter/filters/layout/settings/paper_keywords.h"
#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/check_os_version.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/part_namer.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/printticket/ticket_reader.h"
#include "xps/filter/printticket/ticket_size_codes.h"
#include "xps/platform/com/apartment.h"

namespace {

template <class Part>
bool Is(IUnknown* part, REFIID iid, CXDComPtr<Part>* out) {
  return SUCCEEDED(part->QueryInterface(iid, out->PutVoid()));
}

// A booklet is printed two-sided along its short edge, whatever the ticket asked.
void AskShortEdgeDuplex(HRESULT (CXDTicketReader::*get)(int32_t*),
                        CXDTicketReader& reader,
                        int32_t* option,
                        int bit,
                        int* bits) {
  int32_t duplex = 0;
  if (SUCCEEDED((reader.*get)(&duplex)) && duplex != kDuplexTwoSidedShortEdge) {
    *option = kDuplexTwoSidedShortEdge;
    *bits |= bit;
  }
}

}  // namespace

HRESULT CreateLayoutFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDLayoutFilter>(riid, ppv);
}

CXDLayoutFilter::CXDLayoutFilter() : hook_(state_, GetTicketManager()) {}

CXDLayoutFilter::~CXDLayoutFilter() = default;

HRESULT CXDLayoutFilter::StartOperation() {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HRESULT result = init;
  if (SUCCEEDED(init)) {
    try {
      result = RunJob();
    } catch (...) {
      // No exception may leave a COM method, and the apartment must still be left.
      result = HresultFromCaughtException();
    }
  }
  if (FAILED(result))
    result = HandleFailure(result);
  if (SUCCEEDED(init))
    CoUninitialize();
  NotifyFinished();
  return result;
}

HRESULT CXDLayoutFilter::RunJob() {
  RETURN_IF_FAILED(RequestReaderWriter());
  RETURN_IF_FAILED(LoadBasePrintTicket());
  hook_.SetWriter(GetWriter());
  HRESULT result = S_OK;
  try {
    result = RunParts();
  } catch (...) {
    result = HresultFromCaughtException();
  }
  GetWriter()->CloseSender();
  return result;
}

// The failure ladder. A failed job is reported as failed, whether or not it could be
// deleted; a cancelled job is stopped like any other failure, without reading on.
HRESULT CXDLayoutFilter::HandleFailure(HRESULT hr) {
  // A shutdown came (or the finish was reported): the pipeline is stopping the job itself.
  if (IsFinished())
    return S_OK;
  DeleteJobOrShutDown(hr);
  return hr;
}

HRESULT CXDLayoutFilter::RunParts() {
  RETURN_IF_FAILED(RunSequencePhase());
  if (state_.bookletByDriver || state_.backCover)
    RETURN_IF_FAILED(RunCollectPhase());
  else
    RETURN_IF_FAILED(RunStreamingPhase());
  return OnEndOfParts();
}

HRESULT CXDLayoutFilter::NextPart(CXDComPtr<IUnknown>* part) {
  RETURN_IF_FAILED(GetReader()->GetXpsPart(part->Put()));
  // The part taken at a shutdown is dropped, not handled.
  if (IsFinished())
    part->Reset();
  return S_OK;
}

HRESULT CXDLayoutFilter::RunSequencePhase() {
  while (!state_.reader.Job().sequenceSeen) {
    CXDComPtr<IUnknown> part;
    RETURN_IF_FAILED(NextPart(&part));
    if (!part)
      return S_OK;
    RETURN_IF_FAILED(DispatchBeforeSequence(part));
  }
  return S_OK;
}

HRESULT CXDLayoutFilter::DispatchBeforeSequence(IUnknown* part) {
  state_.documentFolders.NotePart(part);
  CXDComPtr<IXpsDocument> xpsDocument;
  if (Is(part, IID_IXpsDocument, &xpsDocument))
    return OnXpsDocument(xpsDocument);
  CXDComPtr<IFixedDocumentSequence> sequence;
  if (Is(part, IID_IFixedDocumentSequence, &sequence))
    return OnFixedDocumentSequence(sequence);
  CXDComPtr<IFixedDocument> document;
  CXDComPtr<IFixedPage> page;
  // Documents and pages have no settings before the job's.
  if (Is(part, IID_IFixedDocument, &document) || Is(part, IID_IFixedPage, &page))
    return E_FAIL;
  return GetWriter()->SendXpsUnknown(part);
}

HRESULT CXDLayoutFilter::RunStreamingPhase() {
  for (;;) {
    CXDComPtr<IUnknown> part;
    RETURN_IF_FAILED(NextPart(&part));
    if (!part)
      return S_OK;
    RETURN_IF_FAILED(DispatchStreaming(part));
  }
}

HRESULT CXDLayoutFilter::DispatchStreaming(IUnknown* part) {
  CXDComPtr<IFixedDocument> document;
  if (Is(part, IID_IFixedDocument, &document))
    return OnFixedDocument(document);
  CXDComPtr<IFixedPage> page;
  if (Is(part, IID_IFixedPage, &page))
    return OnFixedPage(page);
  return GetWriter()->SendXpsUnknown(part);
}

HRESULT CXDLayoutFilter::RunCollectPhase() {
  for (;;) {
    CXDComPtr<IUnknown> part;
    RETURN_IF_FAILED(NextPart(&part));
    if (!part)
      break;
    RETURN_IF_FAILED(CollectPart(part));
  }
  // After a shutdown nothing is laid out any more.
  if (IsFinished())
    return S_OK;
  if (state_.bookletByDriver)
    return RunBookletPass();
  return RunBackCoverReplay();
}

HRESULT CXDLayoutFilter::CollectPart(IUnknown* part) {
  try {
    state_.documentFolders.NotePart(part);
    CXDComPtr<IFixedDocument> document;
    if (Is(part, IID_IFixedDocument, &document)) {
      documents_.push_back(document);
      documentFirstPage_.push_back(pages_.size());
      return S_OK;
    }
    CXDComPtr<IFixedPage> page;
    if (Is(part, IID_IFixedPage, &page)) {
      pages_.push_back(page);
      return S_OK;
    }
  } catch (...) {
    return HresultFromCaughtException();
  }
  return GetWriter()->SendXpsUnknown(part);
}

HRESULT CXDLayoutFilter::OnEndOfParts() {
  return hook_.FlushPendingSheet();
}

HRESULT CXDLayoutFilter::OnFixedPage(IFixedPage* page) {
  return hook_.OnFixedPage(page);
}

HRESULT CXDLayoutFilter::OnFixedDocumentSequence(IFixedDocumentSequence* sequence) {
  if (sequence == nullptr)
    return E_POINTER;
  try {
    RETURN_IF_FAILED(ReadJobSettings(sequence));
  } catch (...) {
    // Settings that cannot be read never stop the job: the sequence goes on as it is.
  }
  state_.reader.Job().sequenceSeen = true;
  // With the job ticket it now carries, which may be a new part.
  state_.documentFolders.NotePart(sequence);
  return GetWriter()->SendFixedDocumentSequence(sequence);
}

IXMLDOMDocument2* CXDLayoutFilter::SpecifiedTicket(TicketLevel level) {
  CXDPrintTicketManager& tickets = GetTicketManager();
  bool found = false;
  IXMLDOMDocument2* ticket = nullptr;
  if (FAILED(ArePaperKeywordsSpecified(tickets, level, &found)) || !found ||
      FAILED(tickets.GetTicket(level, &ticket))) {
    return nullptr;
  }
  return ticket;
}

HRESULT CXDLayoutFilter::ReadJobSettings(IFixedDocumentSequence* sequence) {
  const HRESULT updated = hook_.UpdateJobTicket(sequence);
  if (FAILED(updated))
    return IsTicketTooLarge(updated) ? updated : S_OK;
  IXMLDOMDocument2* ticket = SpecifiedTicket(kTicketLevelJob);
  if (ticket == nullptr)
    return S_OK;
  {
    CXDTicketReader reader(ticket);
    int32_t resolution = state_.resolutionIndex;
    const HRESULT hr = reader.GetResolutionForFilter(&resolution);
    if (FAILED(hr) && hr != kNotFound)
      return S_OK;
    state_.resolutionIndex = resolution;
  }
  if (FAILED(state_.reader.ReadLayoutSettings(ticket)))
    return S_OK;
  const CXDLayoutSettings& current = state_.Current();
  state_.bookletByDriver = current.duplex.type == kDuplexBooklet;
  state_.backCover = current.covers.back.on != 0;
  state_.jobSettings = current;
  int bits = 0;
  CXDPageFormat format;
  if (SUCCEEDED(JobTicketChanges(ticket, &bits, &format)))
    RewriteJobTicket(sequence, bits, format);
  return S_OK;
}

HRESULT CXDLayoutFilter::JobTicketChanges(IXMLDOMDocument2* ticket,
                                          int* bits,
                                          CXDPageFormat* format) {
  const CXDLayoutSettings& job = state_.jobSettings;
  RETURN_IF_FAILED(job.FillPageFormat(format));
  if (state_.reader.Job().halfPaperOutput)
    *bits |= TF_MEDIA_SIZE | TF_OUTPUT_PAPER_SIZE;
  if (!state_.bookletByDriver) {
    // N-up sheets bound along an edge are printed two-sided along it.
    if (job.nin1.IsNup() && job.duplex.type != kDuplexSimplex) {
      if (job.bindingForFilter.edgeKind == kBindingEdgeLong) {
        format->jobDuplex = kDuplexTwoSidedLongEdge;
        *bits |= TF_JOB_DUPLEX;
      } else if (job.bindingForFilter.edgeKind == kBindingEdgeShort) {
        format->jobDuplex = kDuplexTwoSidedShortEdge;
        *bits |= TF_JOB_DUPLEX;
      }
    }
  } else {
    // Two pages side by side: the sheet is turned against the pages.
    if (!job.nin1.HasRotatedCells()) {
      *bits |= TF_ORIENTATION;
      format->portrait = !format->portrait;
    }
    CXDTicketReader reader(ticket);
    AskShortEdgeDuplex(&CXDTicketReader::GetJobDuplexAllDocumentsContiguously, reader,
                       &format->jobDuplex, TF_JOB_DUPLEX, bits);
    AskShortEdgeDuplex(&CXDTicketReader::GetDocumentDuplex, reader, &format->documentDuplex,
                       TF_DOCUMENT_DUPLEX, bits);
  }
  *bits |= PaperChangeBits(job, ReadFullBleed(ticket));
  return S_OK;
}

HRESULT CXDLayoutFilter::RewriteJobTicket(IFixedDocumentSequence* sequence,
                                          int bits,
                                          const CXDPageFormat& format) {
  return RewriteLevelTicket(sequence, bits, format, kTicketLevelJob,
                            &CXDLayoutFilter::WriteSequencePrintTicket);
}

template <class Part>
HRESULT CXDLayoutFilter::RewriteLevelTicket(Part* part,
                                            int bits,
                                            const CXDPageFormat& format,
                                            TicketLevel level,
                                            HRESULT (CXDXpsFilter::*write)(IXMLDOMDocument2*,
                                                                           BSTR,
                                                                           Part*)) {
  if (part == nullptr)
    return E_POINTER;
  try {
    CXDComPtr<IPartPrintTicket> own;
    RETURN_IF_FAILED(part->GetPrintTicket(own.Put()));
    CXDBstr name;
    RETURN_IF_FAILED(
        CXDPartNamer(CXDPage::kPartStem).MakePartName(kPartKindPrintTicket, name.Put()));
    CXDComPtr<IXMLDOMDocument2> ticket;
    RETURN_IF_FAILED(GetTicketManager().LoadPartTicket(own, ticket.Put()));
    RETURN_IF_FAILED(CXDLevelTicketWriter::Apply(ticket, bits, format, level));
    return (this->*write)(ticket, name.Get(), part);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDLayoutFilter::OnFixedDocument(IFixedDocument* document) {
  if (document == nullptr)
    return E_POINTER;
  // The sheet holding the last pages of the document before belongs to that document.
  RETURN_IF_FAILED(hook_.FlushPendingSheet());
  try {
    RETURN_IF_FAILED(ReadDocumentSettings(document));
  } catch (...) {
    // Settings that cannot be read never stop the job: the document goes on as it is.
  }
  return GetWriter()->SendFixedDocument(document);
}

HRESULT CXDLayoutFilter::ReadDocumentSettings(IFixedDocument* document) {
  const HRESULT updated = hook_.UpdateDocumentTicket(document);
  if (FAILED(updated))
    return IsTicketTooLarge(updated) ? updated : S_OK;
  IXMLDOMDocument2* ticket = SpecifiedTicket(kTicketLevelDocument);
  // A document without a ticket of its own is a clone of the job level: documents after
  // the first start from where the one before started, and take its settings.
  if (ticket == nullptr || FAILED(state_.reader.ReadLayoutSettings(
                               ticket, GetTicketManager().GetContentId(kTicketLevelDocument)))) {
    return S_OK;
  }
  state_.documentSettings = state_.Current();
  CXDComPtr<IPartPrintTicket> own;
  if (FAILED(document->GetPrintTicket(own.Put())))
    return S_OK;
  int bits = state_.reader.Job().halfPaperOutput ? TF_OUTPUT_PAPER_SIZE | TF_MEDIA_SIZE : 0;
  CXDPageFormat format;
  if (FAILED(state_.documentSettings.FillPageFormat(&format)))
    return S_OK;
  bits |= PaperChangeBits(state_.documentSettings, ReadFullBleed(ticket));
  RewriteDocumentTicket(document, bits, format);
  return S_OK;
}

HRESULT CXDLayoutFilter::RewriteDocumentTicket(IFixedDocument* document,
                                               int bits,
                                               const CXDPageFormat& format) {
  if (document == nullptr)
    return E_POINTER;
  if ((bits & (TF_ORIENTATION | TF_MEDIA_SIZE | TF_OUTPUT_PAPER_SIZE)) == 0)
    return S_OK;
  return RewriteLevelTicket(document, bits, format, kTicketLevelDocument,
                            &CXDLayoutFilter::WriteDocumentPrintTicket);
}

HRESULT CXDLayoutFilter::RunBookletPass() {
  if (pages_.empty()) {
    // Nothing to impose: the documents go on as they are.
    for (const CXDComPtr<IFixedDocument>& document : documents_)
      RETURN_IF_FAILED(GetWriter()->SendFixedDocument(document));
    return S_OK;
  }
  CXDBookletPass pass(state_, GetTicketManager(), hook_, GetWriter());
  CXDBookletPlan plan;
  RETURN_IF_FAILED(pass.PlanBookletSheets(pages_, &documents_, documentFirstPage_, &plan));
  CXDBookletPlan sequence;
  RETURN_IF_FAILED(pass.BuildBookletSequence(&sequence, plan));
  if (documents_.empty())
    return E_FAIL;
  // Every spread goes into the one new document.
  RETURN_IF_FAILED(GetWriter()->SendFixedDocument(documents_[0]));
  return pass.EmitBookletSpreads(sequence, pages_);
}

HRESULT CXDLayoutFilter::RunBackCoverReplay() {
  const uint32_t count = static_cast<uint32_t>(pages_.size());
  state_.pageCount = count;
  CXDCoverSettings& covers = state_.jobSettings.covers;
  uint32_t front = 0;
  if (covers.front.on != 0 && covers.front.mode == kCoverModePrintDuplex)
    front = 2;
  else if (covers.front.on != 0 && covers.front.mode == kCoverModePrintSimplex)
    front = 1;
  state_.frontCoverPages = std::min(front, count);
  const bool printedBack =
      covers.back.mode == kCoverModePrintSimplex || covers.back.mode == kCoverModePrintDuplex;
  if (state_.frontCoverPages == count) {
    // Every page is the front cover: there is no page left for a printed back cover.
    if (printedBack) {
      covers.back.on = 0;
      state_.backCover = false;
    }
  } else if (covers.back.mode == kCoverModePrintDuplex ||
             (covers.back.mode == kCoverModePrintSimplex &&
              state_.jobSettings.duplex.type == kDuplexDuplex)) {
    RETURN_IF_FAILED(ReadBackCoverFormat());
  }
  size_t nextDocument = 0;
  for (size_t i = 0; i < count; ++i) {
    RETURN_IF_FAILED(ReplayDocumentsAt(i, &nextDocument));
    RETURN_IF_FAILED(OnFixedPage(pages_[i]));
  }
  // Documents without pages at the end of the job are sent too.
  return ReplayDocumentsAt(count, &nextDocument);
}

// The back cover takes its format from the job's last page.
HRESULT CXDLayoutFilter::ReadBackCoverFormat() {
  if (documents_.empty() || pages_.empty())
    return E_FAIL;
  CXDPrintTicketManager& tickets = GetTicketManager();
  RETURN_IF_FAILED(hook_.UpdateDocumentTicket(documents_.back()));
  RETURN_IF_FAILED(hook_.UpdatePageTicket(pages_.back()));
  IXMLDOMDocument2* ticket = nullptr;
  RETURN_IF_FAILED(tickets.GetTicket(kTicketLevelPage, &ticket));
  RETURN_IF_FAILED(state_.reader.ReadLayoutSettings(ticket));
  return state_.Current().FillPageFormat(&state_.backCoverFormat);
}

// Every document that begins at the index, an empty one included, so that the documents
// after an empty one are still sent.
HRESULT CXDLayoutFilter::ReplayDocumentsAt(size_t index, size_t* next) {
  while (*next < documents_.size() && documentFirstPage_[*next] <= index) {
    RETURN_IF_FAILED(OnFixedDocument(documents_[*next]));
    ++*next;
  }
  return S_OK;
}
