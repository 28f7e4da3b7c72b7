#include "xps/filter/filters/layout/cover_rules.h"

#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/framework/build_constants.h"

namespace {

// Model group A is the device group this build is made for (the rules of the other groups
// are not built): its devices print a job two-sided as the job ticket says unless a page's
// own ticket says otherwise, so a cover page drops the job's duplex (TF_DELETE_DUPLEX) and
// a page or blank that must stand alone on its sheet is marked one-sided (TF_SIMPLEX).
bool ForModelGroupA() {
  return IsModelGroupA() != 0;
}

}  // namespace

CXDCoverRules::CXDCoverRules(const CXDLayoutSettings& job,
                             const CXDPageFormat& frontCoverFormat,
                             const CXDPageFormat& backCoverFormat)
    : job_(job), frontCoverFormat_(frontCoverFormat), backCoverFormat_(backCoverFormat) {}

bool CXDCoverRules::IsDuplexJob() const {
  return job_.duplex.type == kDuplexDuplex;
}

bool CXDCoverRules::IsSimplexJob() const {
  return job_.duplex.type == kDuplexSimplex;
}

bool CXDCoverRules::Turns(const Page& page, const CXDPageFormat& format) {
  return page.orientation != format.orientation;
}

int CXDCoverRules::BlankCoverBits() const {
  return TF_INPUT_BIN | (ForModelGroupA() && IsDuplexJob() ? TF_SIMPLEX : 0);
}

CXDCoverRequest CXDCoverRules::CoverPage(int bits) {
  CXDCoverRequest request;
  request.coverPage = true;
  request.bits = TF_INPUT_BIN | bits;
  return request;
}

CXDCoverRequest CXDCoverRules::AskFrontCover(const Page& page) const {
  const CXDCoverSide& front = job_.covers.front;
  CXDCoverRequest request;
  if (front.on == 0)
    return request;
  const bool groupA = ForModelGroupA();
  if (page.index == 0) {
    if (front.mode == kCoverModeBlank) {
      request.blank = CXDCoverRequest::Blank::kFrontCover;
      request.blankBits = BlankCoverBits();
      return request;
    }
    // The page itself is the cover. A cover printed as the job is printed drops the job's
    // duplex; a one-sided cover of a two-sided job is printed one-sided.
    int bits = 0;
    if (groupA) {
      if ((IsSimplexJob() && front.mode == kCoverModePrintSimplex) ||
          (IsDuplexJob() && front.mode == kCoverModePrintDuplex)) {
        bits |= TF_DELETE_DUPLEX;
      }
      if (IsDuplexJob() && front.mode == kCoverModePrintSimplex)
        bits |= TF_SIMPLEX;
    }
    request = CoverPage(bits);
    request.format = CXDCoverRequest::Format::kKeepAsFront;
    return request;
  }
  if (page.index != 1)
    return request;
  if (front.mode == kCoverModePrintDuplex) {
    // The inside of the cover, on the back of its sheet, in the first page's format.
    request = CoverPage(groupA ? TF_DELETE_DUPLEX : 0);
    request.format = CXDCoverRequest::Format::kFront;
    request.turn = Turns(page, frontCoverFormat_);
    request.side = CXDCoverRequest::Side::kBack;
  } else if (front.mode == kCoverModePrintSimplex && IsDuplexJob()) {
    // The cover's sheet is done: the first page after it starts a sheet.
    request.side = CXDCoverRequest::Side::kFront;
  }
  return request;
}

CXDCoverRequest CXDCoverRules::BeforeBackCover(const Page& page) const {
  CXDCoverRequest request;
  request.oneSidedBeforeCover = ForModelGroupA() && IsDuplexJob() && !page.backSide;
  return request;
}

CXDCoverRequest CXDCoverRules::AskBackCover(const Page& page) const {
  const CXDCoverSide& back = job_.covers.back;
  CXDCoverRequest request;
  if (back.on == 0)
    return request;
  // Counted from the end of the job; before its length is known no page is near the end.
  const int64_t fromEnd = static_cast<int64_t>(page.count) - page.index;
  const bool last = fromEnd == 1;
  const bool secondLast = fromEnd == 2;
  const bool thirdLast = fromEnd == 3;
  const int deleteDuplex = ForModelGroupA() ? TF_DELETE_DUPLEX : 0;
  switch (back.mode) {
    case kCoverModeBlank:
      if (last) {
        request.blank = CXDCoverRequest::Blank::kBackCover;
        request.blankBits = BlankCoverBits();
      }
      return request;
    case kCoverModePrintSimplex:
      // The cover takes one page: the page before it is the one that may stand alone.
      if (secondLast)
        return BeforeBackCover(page);
      if (!last)
        return request;
      request = CoverPage(deleteDuplex);
      if (IsDuplexJob()) {
        // The cover is the back of a sheet of its own, whose front stays blank.
        request.flushBefore = true;
        request.blank = CXDCoverRequest::Blank::kBeforeCover;
        request.side = CXDCoverRequest::Side::kBack;
      }
      return request;
    case kCoverModePrintDuplex:
      // The cover takes two pages, a sheet of its own: the page before both may stand alone.
      if (thirdLast)
        return BeforeBackCover(page);
      if (!last && !secondLast)
        return request;
      request = CoverPage(deleteDuplex);
      if (secondLast) {
        request.format = CXDCoverRequest::Format::kBack;
        request.turn = Turns(page, backCoverFormat_);
        request.side = CXDCoverRequest::Side::kFront;
      } else {
        request.side = CXDCoverRequest::Side::kBack;
      }
      return request;
  }
  return request;
}
