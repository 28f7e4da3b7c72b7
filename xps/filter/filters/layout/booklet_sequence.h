// The booklet the layout filter imposes itself, as a plan of entries: the job's pages in
// order, each on its own or with the pages that share its N-up sheet, then the booklet
// sequence, padded with blank pages to a multiple of four with room for blank covers,
// and the order in which the sequence's entries are paired on two-page spreads.
//
// The entries name pages by their index among the pages collected from the job; they
// hold nothing of the pages themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/printticket/cover_settings.h"
#include "xps/platform/com/hresult.h"

enum XDBookletEntryKind : int32_t {
  kBookletEntryBlank = 0,
  kBookletEntryPage = 1,
  kBookletEntryGroup = 2,
};

struct CXDBookletEntry {
  int32_t kind = kBookletEntryBlank;
  // kBookletEntryGroup: the pages of one N-up sheet.
  std::vector<uint32_t> pages;
  // kBookletEntryPage: the page, and whether it is a printed cover (N-in-1 off for it).
  uint32_t pageIndex = 0;
  bool cover = false;
};

using CXDBookletPlan = std::vector<CXDBookletEntry>;

class CXDBookletSequence {
 public:
  // Whether page index of a job of pageCount pages is printed as a cover: the first page
  // (first two for a two-sided front cover), the last page (last two for a two-sided back
  // cover).
  static bool IsCoverPage(uint32_t index, uint32_t pageCount, const CXDCoverSettings& covers);
  // Appends page index with its settings (before: the settings of the page before) to the
  // plan: an N-up page joins the plan's last group while that group has room and the
  // sheet settings are the same, else starts a group; any other page is an entry alone.
  static void AddPage(CXDBookletPlan* plan,
                      uint32_t index,
                      const CXDLayoutSettings& before,
                      const CXDLayoutSettings& settings,
                      bool cover);
  // The booklet positions: the planned entries in order, blanks for a blank front cover
  // (outside and inside) and for the inside of a one-sided printed front cover, blanks
  // before a printed back cover, and blanks at the end up to a multiple of four, with at
  // least two blanks ending a booklet with a blank back cover. out null: E_POINTER.
  static HRESULT Build(const CXDBookletPlan& plan,
                       const CXDCoverSettings& covers,
                       CXDBookletPlan* out);
  // The indexes of a sequence of count entries in spread order: for entries 1..N the pairs
  // (1, N), (2, N - 1), (3, N - 2) ..., each pair one spread. An odd count has no spread
  // order: empty.
  static std::vector<size_t> SpreadOrder(size_t count);
};
