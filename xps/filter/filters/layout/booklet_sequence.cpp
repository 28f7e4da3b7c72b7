/*
 * Tells which job pages are covers, gathers pages into plan entries and lays a finished plan out
 * as booklet positions. Pages must be added one at a time in job order, because a page can join
 * only the plan's last entry. Build then walks the positions and puts the next entry or a blank at
 * each, while SpreadOrder needs only the number of entries. Nothing is kept between calls: the
 * caller owns both the plan and the sequence.
 */
#include "xps/filter/filters/layout/booklet_sequence.h"

#include "xps/filter/framework/exception.h"

namespace {

bool IsMode(const CXDCoverSide& cover, int32_t mode) {
  return cover.on != 0 && cover.mode == mode;
}

// The positions the covers add to the planned entries.
size_t BookletLength(size_t entries, const CXDCoverSettings& covers) {
  size_t total = entries;
  if (IsMode(covers.front, kCoverModePrintSimplex))
    total += 1;  // the blank inside of the cover
  else if (IsMode(covers.front, kCoverModeBlank))
    total += 2;  // outside and inside
  // The entries already include the printed back cover, so a full multiple of four would leave no
  // blank before it. Four entries and no front cover give 8 positions: three pages, four blanks,
  // the cover.
  if (IsMode(covers.back, kCoverModePrintSimplex) && total % 4 == 0)
    total += 4;
  else if (IsMode(covers.back, kCoverModeBlank) && (total % 4 == 0 || total % 4 == 3))
    total += 4;  // at least two blank pages end the booklet
  return (total + 3) / 4 * 4;
}

// The answer depends on how many entries were taken before, so positions have to be asked in
// ascending order.
bool IsBlankPosition(size_t position,
                     size_t total,
                     size_t taken,
                     size_t entries,
                     const CXDCoverSettings& covers) {
  if (position < 2 && IsMode(covers.front, kCoverModeBlank))
    return true;
  if (position == 1 && IsMode(covers.front, kCoverModePrintSimplex))
    return true;
  // The printed back cover takes the last position (the last two when two-sided).
  if (taken + 1 == entries && position + 1 < total && IsMode(covers.back, kCoverModePrintSimplex))
    return true;
  // Holds the last two entries back: with 6 entries and 8 positions, positions 4 and 5 stay blank
  // and 6 and 7 take the cover.
  if (taken + 2 == entries && position + 2 < total && IsMode(covers.back, kCoverModePrintDuplex))
    return true;
  // This also keeps Build from reading past the end of the plan.
  return taken >= entries;
}

}  // namespace

bool CXDBookletSequence::IsCoverPage(uint32_t index,
                                     uint32_t pageCount,
                                     const CXDCoverSettings& covers) {
  // Widened before the subtraction: a pageCount of 0 gives a last that no 32-bit index can equal.
  const uint64_t last = static_cast<uint64_t>(pageCount) - 1;
  if (IsMode(covers.front, kCoverModePrintSimplex) && index == 0)
    return true;
  if (IsMode(covers.front, kCoverModePrintDuplex) && index <= 1)
    return true;
  if (IsMode(covers.back, kCoverModePrintSimplex) && index == last)
    return true;
  return IsMode(covers.back, kCoverModePrintDuplex) && (index == last || index + 1 == last);
}

void CXDBookletSequence::AddPage(CXDBookletPlan* plan,
                                 uint32_t index,
                                 const CXDLayoutSettings& before,
                                 const CXDLayoutSettings& settings,
                                 bool cover) {
  // The cover flag is stored only for a page that stands alone; an N-up page is grouped whatever
  // its value.
  if (settings.nin1.IsNup()) {
    if (!plan->empty()) {
      CXDBookletEntry& last = plan->back();
      // Room is measured by the previous page's settings. At four pages per sheet, six pages with
      // equal settings make a group of four and a group of two.
      if (last.kind == kBookletEntryGroup &&
          last.pages.size() < static_cast<size_t>(before.nin1.GetPagesPerSheet()) &&
          !settings.DiffersForSheet(before)) {
        last.pages.push_back(index);
        return;
      }
    }
    CXDBookletEntry group;
    group.kind = kBookletEntryGroup;
    group.pages.push_back(index);
    plan->push_back(std::move(group));
    return;
  }
  CXDBookletEntry page;
  page.kind = kBookletEntryPage;
  page.pageIndex = index;
  page.cover = cover;
  plan->push_back(std::move(page));
}

HRESULT CXDBookletSequence::Build(const CXDBookletPlan& plan,
                                  const CXDCoverSettings& covers,
                                  CXDBookletPlan* out) {
  if (out == nullptr)
    return E_POINTER;
  try {
    const size_t total = BookletLength(plan.size(), covers);
    // Filled apart and moved out last, so an exception leaves *out as it was, and out may even
    // point at the plan.
    CXDBookletPlan sequence;
    sequence.reserve(total);
    size_t taken = 0;
    for (size_t position = 0; position < total; ++position) {
      if (IsBlankPosition(position, total, taken, plan.size(), covers))
        sequence.emplace_back();
      else
        sequence.push_back(plan[taken++]);
    }
    *out = std::move(sequence);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

std::vector<size_t> CXDBookletSequence::SpreadOrder(size_t count) {
  // Entry k of the first half takes the key 2k; the second half takes the odd keys
  // count - 1, count - 3, ... in turn. Walking the keys upwards pairs the outer pages.
  std::vector<size_t> order;
  if (count % 2 != 0)
    return order;
  order.reserve(count);
  const size_t half = count / 2;
  // A count of 8 gives 0, 7, 1, 6, 2, 5, 3, 4.
  for (size_t key = 0; key < count; ++key)
    order.push_back(key % 2 == 0 ? key / 2 : half + (count - 1 - key) / 2);
  return order;
}
