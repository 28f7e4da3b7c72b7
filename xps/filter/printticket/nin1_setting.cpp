/*
 * Answers layout questions about an N-in-1, poster or booklet choice from its type index; booklet
 * counts as neither N-in-1 nor poster, so both tests fail for it.
 */
#include "xps/filter/printticket/nin1_setting.h"

namespace {

// Pages per sheet of the N-in-1 types, by index.
constexpr int32_t kPagesPerSheet[] = {2, 4, 6, 9, 16};
constexpr int32_t kNupTypeCount = sizeof(kPagesPerSheet) / sizeof(kPagesPerSheet[0]);

bool IsNupType(int32_t type) {
  return type >= 0 && type < kNupTypeCount;
}

bool IsPosterType(int32_t type) {
  return type >= kNin1TypePoster22 && type <= kNin1TypePoster44;
}

}  // namespace

int32_t CXDNin1Setting::GetPagesPerSheet() const {
  // IsNup() proves the index in range before the table is read, so a poster, booklet or stray type
  // gives 0.
  return IsNup() ? kPagesPerSheet[type] : 0;
}

int32_t CXDNin1Setting::GetEffectiveOrder() const {
  if (type == kNin1Type2in1) {
    if (orderType == kNin1OrderTopToBottom)
      return kNin1OrderLeftToRight;
    if (orderType == kNin1OrderBottomToTop)
      return kNin1OrderRightToLeft;
  }
  return orderType;
}

int32_t CXDNin1Setting::GetPosterDivisions() const {
  // Relies on the poster types having consecutive values: type 6 gives 6 - 5 + 2 = 3.
  return IsPosterType(type) ? type - kNin1TypePoster22 + 2 : 1;
}

bool CXDNin1Setting::IsNup() const {
  return enabled != 0 && IsNupType(type);
}

bool CXDNin1Setting::IsPoster() const {
  return enabled != 0 && IsPosterType(type);
}

bool CXDNin1Setting::HasRotatedCells() const {
  return enabled != 0 && (type == kNin1Type2in1 || type == kNin1Type6in1);
}
