// CXDPrintTicketManager: the print tickets in force while a filter works through a job.
// It keeps the base ticket the pipeline hands over ("PerUserPrintTicket") and the
// effective job, document and page tickets, each the merge of the part's own ticket onto
// the effective ticket one level up (a part without a ticket inherits a clone of its
// parent's). It also keeps each level's own part ticket as it came ("raw"), so that a
// filter can ask whether a feature was written explicitly in the parts' own tickets.
//
// Tickets are DOMDocument60 documents; every document field holds one reference. Used on
// the filter's working thread only.
#pragma once

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/ticket_content_id.h"
#include "xps/filter/printticket/ticket_level.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/pipeline/xps_parts.h"

class CXDPrintTicketManager {
 public:
  CXDPrintTicketManager() = default;
  CXDPrintTicketManager(const CXDPrintTicketManager&) = delete;
  CXDPrintTicketManager& operator=(const CXDPrintTicketManager&) = delete;
  virtual ~CXDPrintTicketManager();

  // Parses the base ticket from the stream of "PerUserPrintTicket" and clears every
  // effective level. E_POINTER for a null stream, E_INVALIDARG for an empty printer name,
  // E_BASE_TICKET_TOO_LARGE for a ticket beyond the engine's limits (ticket_loader.h).
  HRESULT Initialize(IPrintReadStream* stream, BSTR printerName);

  // Sets the level from the part's own ticket merged onto the parent level, or, when the
  // part has no ticket, re-makes the level and every narrower one as clones of the parent.
  // A ticket beyond the engine's limits, or a merge that would be, fails with the code of
  // the level (E_JOB_TICKET_TOO_LARGE, E_DOCUMENT_TICKET_TOO_LARGE, E_PAGE_TICKET_TOO_LARGE).
  HRESULT UpdateJobTicket(IFixedDocumentSequence* sequence);
  HRESULT UpdateDocumentTicket(IFixedDocument* document);
  HRESULT UpdatePageTicket(IFixedPage* page);

  // The effective ticket of the level, derived from the levels above first when missing.
  // Borrowed: no reference is added; it stays valid until that level is replaced or
  // dropped. E_FAIL for a level outside 0..2 or one that cannot be derived.
  HRESULT GetTicket(TicketLevel level, IXMLDOMDocument2** ticket);
  // The content of the level's effective ticket as it stands (ask after GetTicket): a
  // level that is a clone of another has that level's content, one clone step on; a
  // loaded or merged ticket has content of its own. Nothing known for a level that is not
  // set or outside 0..2. The tickets handed out are read, never changed, so an id names
  // one markup for as long as the manager lives.
  CXDTicketContentId GetContentId(TicketLevel level) const;

  // Tests the raw ticket of the level for the zodm feature, and reports in *found whether
  // any queried feature has been found so far, at any level (the answer is sticky: once a
  // feature was found, every later query answers 1; a query narrower than the widest
  // level found answers without testing). An empty feature answers S_OK at once with
  // *found untouched; a level outside 0..2 answers E_INVALIDARG with *found written.
  HRESULT IsFeatureSpecified(BSTR feature, TicketLevel level, int* found);

  // Parses a part's print ticket into a new document (white space preserved), with one
  // reference for the caller.
  HRESULT LoadPartTicket(IPartPrintTicket* ticketPart, IXMLDOMDocument2** ticket);

 private:
  static HRESULT LoadTicketFromStream(IStream* stream, IXMLDOMDocument2** ticket);
  static HRESULT LoadFromSequentialStream(IPartPrintTicket* ticketPart,
                                          bool preserveWhiteSpace,
                                          IXMLDOMDocument2** ticket);
  static HRESULT CloneTicket(IXMLDOMDocument2* source, IXMLDOMDocument2** clone);
  static HRESULT MergeTicket(TicketLevel scope,
                             IXMLDOMDocument2* delta,
                             IXMLDOMDocument2* base,
                             IXMLDOMDocument2** merged);

  HRESULT LoadBaseTicket(IStream* stream);
  void DropLevels(int level);
  // DropLevels for a part without a ticket, except that a level already holding what a
  // new clone of its parent would hold (a clone of the same content, cloned as often) is
  // kept as it is: a ticketless document after another under the same job level keeps
  // the document level, and its pages keep theirs, instead of parsing it all again.
  void DropLevelsUnlikeParent(int level);
  HRESULT DeriveLevels(int level);
  // The level (0..2) becomes a clone of the parent ticket, of the parent's content.
  HRESULT CloneLevel(int level, IXMLDOMDocument2* parent, const CXDTicketContentId& parentContent);
  HRESULT MergeLevel(TicketLevel level, IXMLDOMDocument2* partTicket);
  HRESULT UpdateLevel(TicketLevel level, IPartPrintTicket* ticketPart);
  // The common steps of the three Update operations; `Part` has GetPrintTicket.
  template <class Part>
  HRESULT UpdateFromPart(Part* part, TicketLevel level, CXDComPtr<IXMLDOMDocument2>& raw);

  CXDComPtr<IXMLDOMDocument2>* EffectiveField(int level);
  CXDComPtr<IXMLDOMDocument2>* RawField(int level);
  // The content id of the level (0..2), or of the base for any other level.
  CXDTicketContentId& ContentField(int level);
  // Sets the effective ticket of the level (0..2) and the content it has.
  void SetLevel(int level, CXDComPtr<IXMLDOMDocument2> ticket, CXDTicketContentId content);
  CXDTicketContentId NewContent() { return CXDTicketContentId::Origin(++lastOrigin_); }

  CXDComPtr<IXMLDOMDocument2> base_;
  CXDComPtr<IXMLDOMDocument2> job_;
  CXDComPtr<IXMLDOMDocument2> document_;
  CXDComPtr<IXMLDOMDocument2> page_;
  CXDComPtr<IXMLDOMDocument2> rawJob_;
  CXDComPtr<IXMLDOMDocument2> rawDocument_;
  CXDComPtr<IXMLDOMDocument2> rawPage_;
  // What the base and the effective tickets hold, and the last origin given.
  CXDTicketContentId baseContent_;
  CXDTicketContentId jobContent_;
  CXDTicketContentId documentContent_;
  CXDTicketContentId pageContent_;
  uint64_t lastOrigin_ = 0;
  // 0 nothing found yet, else the rank of the widest level found: 1 page, 2 document,
  // 3 job.
  uint32_t widestFound_ = 0;
};
