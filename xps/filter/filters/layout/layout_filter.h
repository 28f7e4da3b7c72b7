// CXDLayoutFilter: the layout filter object, which imposes the pages of a job on output
// sheets: N-in-1 sheets, posters, booklets, scaled, shifted and turned pages, covers.
// It runs a part loop of its own, because a booklet this filter imposes and a job with a
// back cover must be read whole before their first sheet can be written: those jobs'
// documents and pages are collected (references only) and then planned or replayed;
// every other job streams through page by page.
//
// The sequence hook reads the job's layout settings and rewrites the job ticket; the
// document hook closes the sheet of the document before it, reads the document's
// settings and rewrites its ticket; pages go to the page hook. A part whose own ticket
// does not name the paper keywords passes unchanged. GDI+ runs for the object's life.
#pragma once

#include <cstdint>
#include <vector>

#include "xps/filter/base/xps_filter.h"
#include "xps/filter/filters/layout/layout_state.h"
#include "xps/filter/filters/layout/page_hook.h"
#include "xps/filter/filters/layout/settings/page_format.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/gdiplus_lifetime.h"

class CXDLayoutFilter : public CXDXpsFilter {
 public:
  CXDLayoutFilter();

  // The part loop: the sequence, then the documents and pages read whole or streamed,
  // then the last sheet. A failure deletes the job (or asks the pipeline to stop it) and
  // is the result; after a shutdown the result is S_OK.
  HRESULT StartOperation() override;

 protected:
  ~CXDLayoutFilter() override;

  HRESULT OnFixedDocument(IFixedDocument* document) override;
  HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override;
  HRESULT OnFixedPage(IFixedPage* page) override;
  HRESULT OnEndOfParts() override;

  // A new job ticket: the sequence's own ticket with the changes of bits (orientation,
  // media size, output paper, job and document duplex) from format, written even when
  // no bit is set.
  HRESULT RewriteJobTicket(IFixedDocumentSequence* sequence, int bits, const CXDPageFormat& format);
  // A new document ticket with the changes of bits (orientation, media size, output
  // paper); nothing without a bit.
  HRESULT RewriteDocumentTicket(IFixedDocument* document, int bits, const CXDPageFormat& format);
  // The steps both rewrites share: the part's own ticket loaded, changed and written back
  // as a new ticket part by write (WriteSequencePrintTicket or WriteDocumentPrintTicket).
  template <class Part>
  HRESULT RewriteLevelTicket(Part* part,
                             int bits,
                             const CXDPageFormat& format,
                             TicketLevel level,
                             HRESULT (CXDXpsFilter::*write)(IXMLDOMDocument2*, BSTR, Part*));

 private:
  HRESULT RunJob();
  HRESULT RunParts();
  // Takes the next part; *part is null at the end of the parts or after a shutdown.
  HRESULT NextPart(CXDComPtr<IUnknown>* part);
  HRESULT RunSequencePhase();
  HRESULT DispatchBeforeSequence(IUnknown* part);
  HRESULT RunCollectPhase();
  HRESULT CollectPart(IUnknown* part);
  HRESULT RunStreamingPhase();
  HRESULT DispatchStreaming(IUnknown* part);
  HRESULT HandleFailure(HRESULT hr);

  // The merged ticket of the level when the part's own ticket names the paper keywords;
  // null otherwise, or when it cannot be had. Borrowed from the levels manager.
  IXMLDOMDocument2* SpecifiedTicket(TicketLevel level);
  // The settings of the job ticket, and of a document's below. Settings that cannot be read
  // leave the part as it is (S_OK); a ticket the engine refuses for its size ends the job
  // with that refusal, as in every filter.
  HRESULT ReadJobSettings(IFixedDocumentSequence* sequence);
  // The job ticket's changes, and the page format they take their values from.
  HRESULT JobTicketChanges(IXMLDOMDocument2* ticket, int* bits, CXDPageFormat* format);
  HRESULT ReadDocumentSettings(IFixedDocument* document);

  HRESULT RunBookletPass();
  HRESULT RunBackCoverReplay();
  HRESULT ReadBackCoverFormat();
  // Sends the collected documents that begin at page index through the document hook.
  HRESULT ReplayDocumentsAt(size_t index, size_t* next);

  // GDI+ runs for the object's lifetime.
  CXDGdiplusLifetime gdiplus_;
  CXDLayoutState state_;
  CXDPageHook hook_;
  // The parts collected by a job read whole, in order; for each document, the index of
  // its first page among the pages.
  std::vector<CXDComPtr<IFixedPage>> pages_;
  std::vector<CXDComPtr<IFixedDocument>> documents_;
  std::vector<size_t> documentFirstPage_;
};
