// CXDPerPageReader: the reader of the per-page settings list of a ticket
// (JobZOdmPerPageSetting and its numbered elements), which walks the list's elements from
// the first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "xps/filter/framework/wide_string.h"
#include "xps/filter/printticket/per_page_entry.h"
#include "xps/filter/printticket/per_page_settings.h"
#include "xps/filter/printticket/ticket_reader.h"

class CXDPerPageReader : public CXDTicketReader {
 public:
  // A list has at most this many elements; higher numbers are never read.
  static constexpr int32_t kMaxListElements = 100;

  // Throws CXDException as CXDTicketReader does.
  explicit CXDPerPageReader(IXMLDOMDocument2* ticket) : CXDTicketReader(ticket) {}
  ~CXDPerPageReader() override = default;

  // settings->on := 1 for "ON", 0 for any other option; a failed read (0x80070490 when
  // the feature is absent) leaves it as it was.
  HRESULT GetPerPageSetting(CXDPerPageSettings* settings);
  // Appends one entry per element that is "ON", from element 1 up to the first absent
  // one (S_OK) or element kMaxListElements. "OFF" and "Warn" elements add nothing; an
  // element whose fields cannot be used (an unlisted mode) is skipped and answers
  // S_FALSE when it is the last; another element option gives E_FAIL; any other failure,
  // such as an "ON" element without a page text or mode (0x80070490), stops the reading
  // and is returned. Entries appended before a failure stay.
  HRESULT ReadListElements(std::vector<std::unique_ptr<CXDPerPageEntry>>* entries);
  // The current element's page text, mode (unlisted: E_INVALIDARG), tab (absent or
  // unlisted: none) and, with a tab, up to CXDPerPageTab::kMaxLines lines of tab text.
  HRESULT ReadElementFields(CXDPerPageEntry* entry);

  // The element being read, from 1; it stays where the reading stopped.
  int32_t GetListIndex() const { return listIndex_; }

 private:
  // The current element's keyword followed by suffix: "JobZOdmPerPageSettingListElement3"
  // and suffix.
  CXDWideString FormatElementKeyword(const WCHAR* suffix) const;
  HRESULT ReadTab(CXDPerPageEntry* entry);
  HRESULT ReadTabText(CXDPerPageTab* tab);

  int32_t listIndex_ = 1;
};
