/*
 * Keeps a chain of effective tickets, from base to job to document to page, in which a level is
 * either a merge of a part's ticket onto its parent or a clone of the parent. Initialize has to
 * succeed first, because deriving needs the base and merging needs the parent level. A part update
 * stores the raw ticket and then merges it, while GetTicket fills in missing levels on demand. A
 * content id is set together with each effective ticket, which lets a later update recognize a
 * clone that is still good and keep it.
 */
#include "xps/filter/printticket/print_ticket_manager.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/istream_adapter.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/printticket/ticket_loader.h"
#include "xps/filter/printticket/ticket_merge.h"
#include "xps/filter/printticket/ticket_reader.h"
#include "xps/filter/printticket/ticket_size_codes.h"
#include "xps/platform/com/hglobal_stream.h"

namespace {

// The rank IsFeatureSpecified compares: page 1, document 2, job 3; 0 for no level.
uint32_t RankOf(TicketLevel level) {
  // Ranks start at 1, unlike the levels, so that 0 is free to mean "nothing found" in
  // widestFound_.
  switch (level) {
    case kTicketLevelPage:
      return 1;
    case kTicketLevelDocument:
      return 2;
    case kTicketLevelJob:
      return 3;
  }
  return 0;
}

}  // namespace

// The explicit order is the one reverse declaration order gives now; written out, it no longer
// depends on how the fields are arranged in the class.
CXDPrintTicketManager::~CXDPrintTicketManager() {
  rawPage_.Reset();
  rawDocument_.Reset();
  rawJob_.Reset();
  page_.Reset();
  document_.Reset();
  job_.Reset();
  base_.Reset();
}

HRESULT CXDPrintTicketManager::LoadTicketFromStream(IStream* stream, IXMLDOMDocument2** ticket) {
  if (ticket != nullptr)
    *ticket = nullptr;
  if (stream == nullptr || ticket == nullptr)
    return E_POINTER;
  // A merge result arrives here just after it was written, with its position at the end, so the
  // stream is rewound before parsing.
  LARGE_INTEGER start = {};
  RETURN_IF_FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr));
  return LoadTicketDocument(stream, false, ticket);
}

HRESULT CXDPrintTicketManager::Initialize(IPrintReadStream* stream, BSTR printerName) {
  if (stream == nullptr)
    return E_POINTER;
  // SysStringLen answers 0 for a null BSTR too, so a null name is refused like an empty one. The
  // name is only checked; loading does not use it.
  if (SysStringLen(printerName) == 0)
    return E_INVALIDARG;
  CXDComPtr<IStream> adapter;
  RETURN_IF_FAILED(CXDIStreamAdapter::Create(stream, adapter.Put()));
  return BaseTicketTooLarge(LoadBaseTicket(adapter));
}

HRESULT CXDPrintTicketManager::LoadBaseTicket(IStream* stream) {
  // The old base and all effective levels go before the parse, so a failed load leaves nothing of
  // the previous base to derive from, and DeriveLevels answers E_PENDING.
  base_.Reset();
  baseContent_ = CXDTicketContentId();
  DropLevels(kTicketLevelJob);
  RETURN_IF_FAILED(LoadTicketFromStream(stream, base_.Put()));
  // The base gets an origin only once it is parsed; until then its id is unknown and matches
  // nothing.
  baseContent_ = NewContent();
  return S_OK;
}

HRESULT CXDPrintTicketManager::LoadFromSequentialStream(IPartPrintTicket* ticketPart,
                                                        bool preserveWhiteSpace,
                                                        IXMLDOMDocument2** ticket) {
  if (ticket != nullptr)
    *ticket = nullptr;
  if (ticketPart == nullptr || ticket == nullptr)
    return E_POINTER;
  CXDComPtr<IPrintReadStream> partStream;
  RETURN_IF_FAILED(ticketPart->GetStream(partStream.Put()));
  CXDComPtr<ISequentialStream> stream;
  RETURN_IF_FAILED(CXDSequentialStream::Create(partStream, stream.Put()));
  return LoadTicketDocument(stream, preserveWhiteSpace, ticket);
}

HRESULT CXDPrintTicketManager::LoadPartTicket(IPartPrintTicket* ticketPart,
                                              IXMLDOMDocument2** ticket) {
  return LoadFromSequentialStream(ticketPart, true, ticket);
}

HRESULT CXDPrintTicketManager::CloneTicket(IXMLDOMDocument2* source, IXMLDOMDocument2** clone) {
  if (clone != nullptr)
    *clone = nullptr;
  if (source == nullptr)
    return E_POINTER;
  // The document's IStream reads its markup, so a clone is a fresh parse.
  CXDComPtr<IStream> markup;
  RETURN_IF_FAILED(source->QueryInterface(IID_IStream, markup.PutVoid()));
  // A null clone gets its E_POINTER from this call.
  return LoadTicketFromStream(markup, clone);
}

CXDComPtr<IXMLDOMDocument2>* CXDPrintTicketManager::EffectiveField(int level) {
  switch (level) {
    case kTicketLevelPage:
      return &page_;
    case kTicketLevelDocument:
      return &document_;
    case kTicketLevelJob:
      return &job_;
  }
  return nullptr;
}

CXDTicketContentId& CXDPrintTicketManager::ContentField(int level) {
  switch (level) {
    case kTicketLevelPage:
      return pageContent_;
    case kTicketLevelDocument:
      return documentContent_;
    case kTicketLevelJob:
      return jobContent_;
  }
  // DropLevelsUnlikeParent relies on this fallback when it asks for the level above the job.
  return baseContent_;
}

CXDTicketContentId CXDPrintTicketManager::GetContentId(TicketLevel level) const {
  // The switch is spelled out instead of calling ContentField, which would answer an invalid level
  // with the base's id.
  switch (level) {
    case kTicketLevelPage:
      return page_ ? pageContent_ : CXDTicketContentId();
    case kTicketLevelDocument:
      return document_ ? documentContent_ : CXDTicketContentId();
    case kTicketLevelJob:
      return job_ ? jobContent_ : CXDTicketContentId();
  }
  return CXDTicketContentId();
}

// Callers pass only levels 0 to 2, since the pointer from EffectiveField is dereferenced at once.
// Ticket and id change together, so that an id does not outlive the document it describes.
void CXDPrintTicketManager::SetLevel(int level,
                                     CXDComPtr<IXMLDOMDocument2> ticket,
                                     CXDTicketContentId content) {
  *EffectiveField(level) = std::move(ticket);
  ContentField(level) = content;
}

// Narrower levels build on wider ones, so they go as well: kTicketLevelDocument clears document
// and page but keeps the job.
void CXDPrintTicketManager::DropLevels(int level) {
  if (level >= kTicketLevelPage)
    SetLevel(kTicketLevelPage, nullptr, CXDTicketContentId());
  if (level >= kTicketLevelDocument)
    SetLevel(kTicketLevelDocument, nullptr, CXDTicketContentId());
  if (level >= kTicketLevelJob)
    SetLevel(kTicketLevelJob, nullptr, CXDTicketContentId());
}

void CXDPrintTicketManager::DropLevelsUnlikeParent(int level) {
  CXDTicketContentId parent = ContentField(level + 1);  // the base above the job
  // Example: a merged job has origin 2 with 0 clones, so the document should be origin 2 with 1
  // clone and the page origin 2 with 2. Levels that hold exactly these stay; a page merged from
  // its own ticket, say origin 3 with 0 clones, is dropped. An unknown parent matches nothing, so
  // every level checked is dropped.
  for (int narrower = level; narrower >= kTicketLevelPage; --narrower) {
    // What a clone of the parent would hold, once the levels above are clones too.
    const CXDTicketContentId clone = parent.Cloned();
    if (!*EffectiveField(narrower) || !ContentField(narrower).Matches(clone))
      SetLevel(narrower, nullptr, CXDTicketContentId());
    // The expected id is carried on, not the one found, so that the next level is judged by what
    // DeriveLevels would build.
    parent = clone;
  }
}

HRESULT CXDPrintTicketManager::CloneLevel(int level,
                                          IXMLDOMDocument2* parent,
                                          const CXDTicketContentId& parentContent) {
  // Cloning into a local leaves the level untouched when the parse fails.
  CXDComPtr<IXMLDOMDocument2> clone;
  RETURN_IF_FAILED(CloneTicket(parent, clone.Put()));
  SetLevel(level, std::move(clone), parentContent.Cloned());
  return S_OK;
}

// Works from the job down, because each step clones the field the step before may just have
// filled. For the page all three steps can run; for the job only the first.
HRESULT CXDPrintTicketManager::DeriveLevels(int level) {
  if (!base_)
    return E_PENDING;
  // Missing levels are cloned from the one above; levels that exist stay.
  if (level <= kTicketLevelJob && !job_)
    RETURN_IF_FAILED(CloneLevel(kTicketLevelJob, base_, baseContent_));
  if (level <= kTicketLevelDocument && !document_)
    RETURN_IF_FAILED(CloneLevel(kTicketLevelDocument, job_, jobContent_));
  if (level == kTicketLevelPage && !page_)
    RETURN_IF_FAILED(CloneLevel(kTicketLevelPage, document_, documentContent_));
  return S_OK;
}

HRESULT CXDPrintTicketManager::MergeTicket(TicketLevel scope,
                                           IXMLDOMDocument2* delta,
                                           IXMLDOMDocument2* base,
                                           IXMLDOMDocument2** merged) {
  if (merged != nullptr)
    *merged = nullptr;
  if (merged == nullptr || delta == nullptr || base == nullptr)
    return E_POINTER;
  try {
    CXDComPtr<IStream> result;
    // TRUE lets the stream free its memory block with its last reference.
    RETURN_IF_FAILED(CreateStreamOnHGlobal(nullptr, TRUE, result.Put()));
    CXDComPtr<IStream> baseStream;
    RETURN_IF_FAILED(base->QueryInterface(IID_IStream, baseStream.PutVoid()));
    CXDComPtr<IStream> deltaStream;
    RETURN_IF_FAILED(delta->QueryInterface(IID_IStream, deltaStream.PutVoid()));
    CXDBstr errorText;  // freed unread: nothing is logged
    RETURN_IF_FAILED(
        MergeAndValidateTicket(baseStream, deltaStream, scope, result, errorText.Put()));
    // The merged markup is parsed into a new document, so the result shares no nodes with base or
    // delta.
    return LoadTicketFromStream(result, merged);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPrintTicketManager::MergeLevel(TicketLevel level, IXMLDOMDocument2* partTicket) {
  if (partTicket == nullptr)
    return E_POINTER;
  // Borrowed from the field one level up. It stays alive through the merge, since SetLevel later
  // replaces a different field.
  IXMLDOMDocument2* parent = nullptr;
  switch (level) {
    case kTicketLevelPage:
      parent = document_;
      break;
    case kTicketLevelDocument:
      parent = job_;
      break;
    case kTicketLevelJob:
      parent = base_;
      break;
    default:
      return E_INVALIDARG;
  }
  // The parent is not derived here: a part ticket before its parent level is an error.
  if (parent == nullptr)
    return E_PENDING;
  CXDComPtr<IXMLDOMDocument2> merged;
  RETURN_IF_FAILED(MergeTicket(level, partTicket, parent, merged.Put()));
  // Only a successful merge gets here; a failed one keeps the old ticket and its id. The new
  // origin makes clones of the former content stop matching: if the job goes from origin 2 to 3, a
  // document cloned from origin 2 is made again at the next ticketless document.
  SetLevel(level, std::move(merged), NewContent());
  return S_OK;
}

HRESULT CXDPrintTicketManager::UpdateLevel(TicketLevel level, IPartPrintTicket* ticketPart) {
  if (ticketPart == nullptr)
    return E_POINTER;
  CXDComPtr<IXMLDOMDocument2> partTicket;
  // This second parse, for the merge, does not preserve white space; the raw copy from
  // LoadPartTicket does.
  RETURN_IF_FAILED(LoadFromSequentialStream(ticketPart, false, partTicket.Put()));
  return MergeLevel(level, partTicket);
}

// The template can be defined here because it is private and the three Update methods below are
// its users.
template <class Part>
HRESULT CXDPrintTicketManager::UpdateFromPart(Part* part,
                                              TicketLevel level,
                                              CXDComPtr<IXMLDOMDocument2>& raw) {
  if (part == nullptr)
    return E_POINTER;
  CXDComPtr<IPartPrintTicket> ticketPart;
  // The result is not returned at once, because kNotFound, like success with a null ticket, means
  // that the part has no ticket and is handled as inheritance.
  const HRESULT hr = part->GetPrintTicket(ticketPart.Put());
  if (hr == kNotFound || (SUCCEEDED(hr) && !ticketPart)) {
    // No ticket of its own: the level and the narrower ones become clones of the parent.
    // The raw ticket keeps what an earlier part of this level had.
    DropLevelsUnlikeParent(level);
    return DeriveLevels(level);
  }
  RETURN_IF_FAILED(hr);
  // A failed parse keeps the previous raw ticket. After a good one the raw ticket is replaced
  // before the merge, so it stays replaced even if UpdateLevel fails.
  CXDComPtr<IXMLDOMDocument2> parsed;
  RETURN_IF_FAILED(LoadPartTicket(ticketPart, parsed.Put()));
  raw = std::move(parsed);
  return UpdateLevel(level, ticketPart);
}

HRESULT CXDPrintTicketManager::UpdateJobTicket(IFixedDocumentSequence* sequence) {
  return TicketTooLargeAt(kTicketLevelJob, UpdateFromPart(sequence, kTicketLevelJob, rawJob_));
}

HRESULT CXDPrintTicketManager::UpdateDocumentTicket(IFixedDocument* document) {
  return TicketTooLargeAt(kTicketLevelDocument,
                          UpdateFromPart(document, kTicketLevelDocument, rawDocument_));
}

HRESULT CXDPrintTicketManager::UpdatePageTicket(IFixedPage* page) {
  return TicketTooLargeAt(kTicketLevelPage, UpdateFromPart(page, kTicketLevelPage, rawPage_));
}

HRESULT CXDPrintTicketManager::GetTicket(TicketLevel level, IXMLDOMDocument2** ticket) {
  if (ticket == nullptr)
    return E_POINTER;
  *ticket = nullptr;
  // Every failure to derive, E_PENDING included, reaches the caller as E_FAIL.
  if (FAILED(DeriveLevels(level)))
    return E_FAIL;
  CXDComPtr<IXMLDOMDocument2>* field = EffectiveField(level);
  // DeriveLevels succeeds without doing anything for a level above the job, so such a level is
  // caught here by its null field.
  if (field == nullptr || !*field)
    return E_FAIL;
  *ticket = field->Get();
  return S_OK;
}

CXDComPtr<IXMLDOMDocument2>* CXDPrintTicketManager::RawField(int level) {
  switch (level) {
    case kTicketLevelPage:
      return &rawPage_;
    case kTicketLevelDocument:
      return &rawDocument_;
    case kTicketLevelJob:
      return &rawJob_;
  }
  return nullptr;
}

HRESULT CXDPrintTicketManager::IsFeatureSpecified(BSTR feature, TicketLevel level, int* found) {
  if (SysStringLen(feature) == 0)
    return S_OK;
  // Example: once a feature was found at the document, rank 2, a page query of rank 1 skips the
  // test and answers 1, while a job query of rank 3 still tests and can raise widestFound_ to 3.
  const uint32_t rank = RankOf(level);
  HRESULT hr = S_OK;
  if (rank == 0) {
    hr = E_INVALIDARG;
  } else if (rank >= widestFound_) {
    // RawField cannot answer null here, because a nonzero rank means one of the three levels it
    // knows.
    IXMLDOMDocument2* raw = RawField(level)->Get();
    if (raw != nullptr) {
      try {
        CXDTicketReader reader(raw);
        // A feature that is absent, or a failed test, is not reported: the answer is
        // only whether something was found.
        if (reader.HasFeature(feature) == S_OK)
          widestFound_ = rank;
      } catch (...) {
        // A raw ticket without a print-ticket root: the reader cannot be made.
        return HresultFromCaughtException();
      }
    }
  }
  // Reached for an invalid level and a missing raw ticket too, but not after a caught exception,
  // which leaves *found as it was.
  if (found != nullptr)
    *found = widestFound_ != 0 ? 1 : 0;
  return hr;
}
