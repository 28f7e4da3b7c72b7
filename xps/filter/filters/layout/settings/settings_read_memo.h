// CXDSettingsReadMemo: the outcomes of the last few reads of document and page tickets,
// each with everything the read started from, so that a read that starts from the same
// again is answered without reading the ticket. A job of many documents without tickets of
// their own reads one content (a clone of the job level) at each document and at its first
// page, from the same settings each time: one read of each serves them all.
//
// A read after the job's depends on the ticket's content, the settings record it starts
// from (what the ticket leaves unsaid stays as it was) and, of the job state, on the
// half-paper flag and the combination and four-repeat choices; it changes the record and
// the half-paper flag only. A start matches only when all of these are equal.
//
// The settings reader owns the memo and alone asks it (ReadLayoutSettings with a content).
// The page hook's CXDPlainPageSettings is another thing: it spares a run of pages without
// tickets of their own the update of the page level as well, until a level changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/printticket/ticket_content_id.h"
#include "xps/platform/com/hresult.h"

class CXDSettingsReadMemo {
 public:
  struct Start {
    CXDTicketContentId content;
    CXDLayoutSettings settings;
    bool halfPaperOutput = false;
    bool fourRepeat = false;
    // The job has a combination counter and its combination is on.
    bool combined = false;
  };
  struct Outcome {
    CXDLayoutSettings settings;
    bool halfPaperOutput = false;
    HRESULT result = S_OK;
  };

  // The outcome of a remembered read that started from start; null when there is none.
  const Outcome* Find(const Start& start) const;
  // Keeps the read in place of the oldest one kept.
  void Remember(const Start& start, const Outcome& outcome);

  // Whether two settings records are equal in every field (texts exactly, null and empty
  // apart).
  static bool SameSettings(const CXDLayoutSettings& a, const CXDLayoutSettings& b);

 private:
  // Reads of a document and of its first page alternate: a few entries hold both kinds.
  static constexpr size_t kEntries = 4;
  struct Entry {
    bool used = false;
    Start start;
    Outcome outcome;
  };
  std::array<Entry, kEntries> entries_;
  size_t next_ = 0;
};
