// CXDLayoutSettingsReader: reads the layout settings of the job, a document or a page
// from a merged print ticket into the current settings record and the job state, which
// the layout filter owns through this object.
//
// Each read works on copies and replaces the record and the state only when it succeeds:
// a read that fails leaves both as they were, so the next page compares against whole
// settings. Ticket-level features that cannot be read fall back to their defaults; only
// the paper sizes, the orientation, a valid output paper, the input tray rule and the
// half-paper read make a read fail.
#pragma once

#include "xps/filter/filters/layout/settings/layout_job_state.h"
#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/settings/settings_read_memo.h"
#include "xps/filter/printticket/per_page_settings.h"
#include "xps/filter/printticket/ticket_content_id.h"
#include "xps/platform/msxml/dom_interfaces.h"

class CXDTicketReader;

class CXDLayoutSettingsReader {
 public:
  CXDLayoutSettingsReader() = default;

  // The settings of the part being handled; the page hook adjusts them in place.
  CXDLayoutSettings& Current() { return current_; }
  const CXDLayoutSettings& Current() const { return current_; }
  CXDLayoutJobState& Job() { return job_; }
  const CXDLayoutJobState& Job() const { return job_; }

  // The page-level settings, then scaling and bind shift; while the sequence has not been
  // seen, also the job-level choices (covers, device values, combination, adhesive
  // binding, chapters, per-page settings, fit-to-output); then the booklet, half-paper and
  // image shift rules and normalisation. ticket null: E_POINTER.
  HRESULT ReadLayoutSettings(IXMLDOMDocument2* ticket);
  // The same for a ticket of known content (CXDPrintTicketManager::GetContentId): after the
  // job's read, a read that starts from what one of the last reads started from (the same
  // content, settings record and job choices) takes that read's outcome instead of reading
  // the ticket again.
  HRESULT ReadLayoutSettings(IXMLDOMDocument2* ticket, const CXDTicketContentId& content);
  // Paper sizes, orientation, N-in-1, trays, rotation, media type, duplex type and
  // bindings, normalised. An invalid output paper gives 0x80070490; so does an input tray
  // outside its table without a device tray name. ticket null: E_POINTER.
  HRESULT ReadPageLayoutSettings(IXMLDOMDocument2* ticket);
  // JobZOdmPerPageSetting and, when it is ON, the list's elements. list or ticket null:
  // E_POINTER.
  HRESULT ReadPerPageSettings(IXMLDOMDocument2* ticket, CXDPerPageSettings* list);
  // Marks the sheets of a sorted per-page list: chapter starts, one-sided and two-sided
  // sheets. An entry whose page text is not a page list is skipped (S_FALSE), as is one
  // with a tab naming more than one page. list null: E_POINTER.
  HRESULT ApplyPerPageList(const CXDPerPageSettings* list);
  // Whether pages are scaled to fit the output paper; never in this build. S_OK.
  HRESULT DecideFitToOutput(const CXDLayoutSettings& settings);

 private:
  // The page-level settings and, with allSettings, the rest, into a copy of the current
  // settings that replaces them on success.
  HRESULT Read(IXMLDOMDocument2* ticket, bool allSettings);
  // Everything after the page-level settings; the job state is replaced on success, while
  // the settings are the caller's copy. hr is the page-level read's result.
  HRESULT ReadMoreSettings(IXMLDOMDocument2* ticket,
                           CXDTicketReader& reader,
                           CXDLayoutSettings* settings,
                           HRESULT hr);

  CXDLayoutSettings current_;
  CXDLayoutJobState job_;
  // The outcomes of the last reads after the job's, asked only by this reader.
  CXDSettingsReadMemo memo_;
};
