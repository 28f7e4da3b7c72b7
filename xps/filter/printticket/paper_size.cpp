/*
 * Compares, classifies and turns a paper size; the tests look at its names and its 1/100 mm size,
 * while the turn exchanges fields in place, so a second call restores them.
 */
#include "xps/filter/printticket/paper_size.h"

#include <utility>

namespace {

constexpr WCHAR kUserPaperPrefix[] = u"UserPaper";
// The division also counts the terminating null, so 1 is taken off: 10 - 1 = 9.
constexpr UINT kUserPaperPrefixLength = sizeof(kUserPaperPrefix) / sizeof(WCHAR) - 1;

}  // namespace

void CXDPaperSize::SwapOrientation() {
  std::swap(width, height);
  std::swap(widthDots, heightDots);
  std::swap(printableWidthDots, printableHeightDots);
  std::swap(marginXDots, marginYDots);
  std::swap(rightMarginDots, bottomMarginDots);
}

bool CXDPaperSize::IsTabPaper() const {
  return name.Equals(u"FBA4TAB") || name.Equals(u"FBLETTERTAB");
}

bool CXDPaperSize::IsUserPaper() const {
  // Rejects the bare prefix as well, and keeps the loop below inside the name.
  if (name.Length() <= kUserPaperPrefixLength)
    return false;
  for (UINT i = 0; i < kUserPaperPrefixLength; ++i) {
    if (name.Text()[i] != kUserPaperPrefix[i])
      return false;
  }
  return true;
}

bool CXDPaperSize::Equals(const CXDPaperSize& other) const {
  return name.Length() == other.name.Length() && name.Equals(other.name.Text()) &&
         width == other.width && height == other.height;
}

bool CXDPaperSize::IsValid() const {
  return !name.IsEmpty() && (!deviceName.IsEmpty() || IsTabPaper());
}
