/*
 * Remembers the outcomes of recent settings reads and finds one again by comparing everything the
 * read started from. The comparison goes down from the start through the settings record and its
 * nested records to single numbers and texts. Find returns an outcome only when all of that is
 * equal, and Remember fills a fixed ring of entries, replacing the oldest.
 */
#include "xps/filter/filters/layout/settings/settings_read_memo.h"

#include <cstring>
#include <tuple>
#include <utility>

namespace {

// A field added to a record must be compared below: a memo that ignored it would answer a
// read with the outcome of one that started elsewhere. These sizes change with the fields.
static_assert(sizeof(CXDBstrValue) == 8, "compare the new field of CXDBstrValue below");
static_assert(sizeof(CXDPaperSize) == 64, "compare the new field of CXDPaperSize below");
// Two papers of 64 bytes and 8 bytes for the two values compared beside them make 136. When a
// check fails, extend the matching Same first and change the number afterwards, or the check has
// served no purpose.
static_assert(sizeof(CXDPaperSizes) == 136, "compare the new field of CXDPaperSizes below");
static_assert(sizeof(CXDScalingSetting) == 8, "compare the new field of CXDScalingSetting below");
static_assert(sizeof(CXDNin1Setting) == 32, "compare the new field of CXDNin1Setting below");
static_assert(sizeof(CXDTraySetting) == 16, "compare the new field of CXDTraySetting below");
static_assert(sizeof(CXDDuplexTypeSetting) == 12, "compare the new field of CXDDuplexTypeSetting");
static_assert(sizeof(CXDBindingSetting) == 8, "compare the new field of CXDBindingSetting below");
static_assert(sizeof(CXDBindShiftSetting) == 20, "compare the new field of CXDBindShiftSetting");
static_assert(sizeof(CXDImageShiftSetting) == 20, "compare the new field of CXDImageShiftSetting");
static_assert(sizeof(CXDCoverSide) == 24, "compare the new field of CXDCoverSide below");
static_assert(sizeof(CXDCoverSettings) == 48, "compare the new field of CXDCoverSettings below");
static_assert(sizeof(CXDLayoutSettings) == 352, "compare the new field of CXDLayoutSettings below");

// Declared ahead of SameFields because its calls find only the overloads visible where the
// template is defined: argument-dependent lookup does not search an unnamed namespace. A new
// record type needs its declaration here too.
bool Same(int32_t a, int32_t b);
bool Same(const CXDBstrValue& a, const CXDBstrValue& b);
bool Same(const CXDPaperSize& a, const CXDPaperSize& b);
bool Same(const CXDPaperSizes& a, const CXDPaperSizes& b);
bool Same(const CXDScalingSetting& a, const CXDScalingSetting& b);
bool Same(const CXDNin1Setting& a, const CXDNin1Setting& b);
bool Same(const CXDTraySetting& a, const CXDTraySetting& b);
bool Same(const CXDDuplexTypeSetting& a, const CXDDuplexTypeSetting& b);
bool Same(const CXDBindingSetting& a, const CXDBindingSetting& b);
bool Same(const CXDBindShiftSetting& a, const CXDBindShiftSetting& b);
bool Same(const CXDImageShiftSetting& a, const CXDImageShiftSetting& b);
bool Same(const CXDCoverSide& a, const CXDCoverSide& b);
bool Same(const CXDCoverSettings& a, const CXDCoverSettings& b);

// Compares the fields of two records pairwise with Same.
template <class... Fields, size_t... I>
bool SameFields(const std::tuple<Fields...>& a,
                const std::tuple<Fields...>& b,
                std::index_sequence<I...>) {
  // The fold stops at the first pair that differs. Fields are paired by position, so both tuples
  // must list them in the same order; the callers ensure this by building both with one lambda.
  return (Same(std::get<I>(a), std::get<I>(b)) && ...);
}
template <class... Fields>
bool SameFields(const std::tuple<Fields...>& a, const std::tuple<Fields...>& b) {
  return SameFields(a, b, std::index_sequence_for<Fields...>());
}

// Null and empty texts read alike, but a memo answers only for what is the same.
bool Same(const CXDBstrValue& a, const CXDBstrValue& b) {
  // A null and an empty text both have length 0, so the lengths alone would call them equal; the
  // null test tells them apart.
  if ((a.Get() == nullptr) != (b.Get() == nullptr) || a.Length() != b.Length())
    return false;
  // Length 0 is answered before memcmp, which must not be given a null pointer even for 0 bytes.
  // Length counts characters, hence the multiplication.
  return a.Length() == 0 || std::memcmp(a.Get(), b.Get(), a.Length() * sizeof(WCHAR)) == 0;
}

bool Same(int32_t a, int32_t b) {
  return a == b;
}

bool Same(const CXDPaperSize& a, const CXDPaperSize& b) {
  auto fields = [](const CXDPaperSize& p) {
    // std::tie holds references, so no text is copied for a comparison.
    return std::tie(p.name, p.deviceNameKind, p.deviceName, p.width, p.height, p.widthDots,
                    p.heightDots, p.printableWidthDots, p.printableHeightDots, p.marginXDots,
                    p.marginYDots, p.rightMarginDots, p.bottomMarginDots);
  };
  return SameFields(fields(a), fields(b));
}

bool Same(const CXDPaperSizes& a, const CXDPaperSizes& b) {
  auto fields = [](const CXDPaperSizes& p) {
    return std::tie(p.input, p.output, p.usePaperSize, p.paperSizeTwice);
  };
  return SameFields(fields(a), fields(b));
}

bool Same(const CXDScalingSetting& a, const CXDScalingSetting& b) {
  return a.manual == b.manual && a.scale == b.scale;
}

bool Same(const CXDNin1Setting& a, const CXDNin1Setting& b) {
  auto fields = [](const CXDNin1Setting& n) {
    return std::tie(n.enabled, n.type, n.orderType, n.border, n.borderType, n.posterMarginLine,
                    n.bookletBindingType, n.bookletBorder);
  };
  return SameFields(fields(a), fields(b));
}

bool Same(const CXDTraySetting& a, const CXDTraySetting& b) {
  return a.trayIndex == b.trayIndex && a.deviceNameKind == b.deviceNameKind &&
         Same(a.deviceTrayName, b.deviceTrayName);
}

bool Same(const CXDDuplexTypeSetting& a, const CXDDuplexTypeSetting& b) {
  return a.type == b.type && a.bookletBindingType == b.bookletBindingType &&
         a.bookletBorder == b.bookletBorder;
}

bool Same(const CXDBindingSetting& a, const CXDBindingSetting& b) {
  return a.side == b.side && a.edgeKind == b.edgeKind;
}

bool Same(const CXDBindShiftSetting& a, const CXDBindShiftSetting& b) {
  auto fields = [](const CXDBindShiftSetting& s) {
    return std::tie(s.on, s.sameLength, s.frontLength, s.backLength, s.mode);
  };
  return SameFields(fields(a), fields(b));
}

bool Same(const CXDImageShiftSetting& a, const CXDImageShiftSetting& b) {
  auto fields = [](const CXDImageShiftSetting& s) {
    return std::tie(s.on, s.frontHorizontal, s.frontVertical, s.backHorizontal, s.backVertical);
  };
  return SameFields(fields(a), fields(b));
}

bool Same(const CXDCoverSide& a, const CXDCoverSide& b) {
  // Mode and tray count even when both covers are off. Two such covers with different trays are
  // then not the same, which costs a fresh read but cannot give a wrong outcome.
  return a.on == b.on && a.mode == b.mode && Same(a.tray, b.tray);
}

bool Same(const CXDCoverSettings& a, const CXDCoverSettings& b) {
  return Same(a.front, b.front) && Same(a.back, b.back);
}

bool SameStart(const CXDSettingsReadMemo::Start& a, const CXDSettingsReadMemo::Start& b) {
  // The ticket's content alone is not enough, because a read works on a copy of the current
  // settings and its outcome can depend on them. The large settings record is compared last, so
  // that a different ticket is ruled out early.
  return a.content.Matches(b.content) && a.halfPaperOutput == b.halfPaperOutput &&
         a.fourRepeat == b.fourRepeat && a.combined == b.combined &&
         CXDSettingsReadMemo::SameSettings(a.settings, b.settings);
}

}  // namespace

bool CXDSettingsReadMemo::SameSettings(const CXDLayoutSettings& a, const CXDLayoutSettings& b) {
  auto fields = [](const CXDLayoutSettings& s) {
    // Nested records are resolved to their own overloads of Same, so a field added inside one of
    // them is compared there and not in this list.
    return std::tie(s.paperSizes, s.orientation, s.scaling, s.nin1, s.inputTray, s.outputTray,
                    s.rotate180, s.mediaType, s.duplex, s.bindingForFilter, s.binding, s.bindShift,
                    s.imageShift, s.covers, s.adhesiveBind, s.bookletPrint, s.imageShiftPrint);
  };
  return SameFields(fields(a), fields(b));
}

const CXDSettingsReadMemo::Outcome* CXDSettingsReadMemo::Find(const Start& start) const {
  for (const Entry& entry : entries_) {
    // An entry that is not in use may hold default values or a half-made copy, so its start must
    // not be compared.
    if (entry.used && SameStart(entry.start, start))
      return &entry.outcome;
  }
  // Null means that no remembered read began this way and the ticket has to be read. A pointer
  // returned above refers into the ring, so its contents hold only until Remember reuses that
  // entry.
  return nullptr;
}

void CXDSettingsReadMemo::Remember(const Start& start, const Outcome& outcome) {
  // No search for an equal start is made here, so remembering the same start twice takes two
  // entries.
  Entry& entry = entries_[next_];
  // If copying the outcome threw after the start was copied, the entry would pair the new start
  // with the old outcome. Being marked unused hides it from Find, and as next_ has not moved yet,
  // the next call fills the same entry again.
  entry.used = false;  // until both copies are made
  entry.start = start;
  entry.outcome = outcome;
  entry.used = true;
  // Entries are replaced in the order they were filled, however often Find has returned them. With
  // three entries the order would be 0, 1, 2, 0.
  next_ = (next_ + 1) % kEntries;
}
