// CXDOptionTable: the option table of one print-ticket keyword, and what its getter and
// writer do with it. The tables are data (keyword_option_tables.h); one lookup and one
// writer (option_feature.h) serve every keyword.
//
// The index of an option in its table is the value a getter stores and a writer takes.
// Options are compared exactly and case-sensitively, after the ticket's prefix is removed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xps/platform/com/hresult.h"

// What a getter does with an option that is in no entry of its table.
enum class UnlistedOption : int32_t {
  // The value stays as it was; S_OK.
  kKeep,
  // The value stays as it was; E_FAIL when it then lies outside the table (a preset
  // inside the table gives S_OK).
  kKeepInRange,
  // Reads as the first entry ("OFF", "Auto"); S_OK.
  kAsFirst,
  // Reads as the first entry; E_FAIL.
  kAsFirstAndFail,
  // The value stays as it was; E_FAIL.
  kFail,
  // The value stays as it was; E_INVALIDARG.
  kInvalidArg,
};

// What a getter does when the ticket does not carry the keyword.
struct CXDOptionAbsence {
  // Whether the value becomes `value`; otherwise it stays as it was.
  bool setsValue;
  int32_t value;
  HRESULT result;
};

// The usual absence: the value as it was, and 0x80070490.
inline constexpr CXDOptionAbsence kAbsentNotFound = {false, 0, HRESULT_FROM_WIN32(ERROR_NOT_FOUND)};

struct CXDOptionTable {
  // Index of option in the table; -1 when no entry equals it.
  int32_t IndexOf(const WCHAR* option) const;
  bool Holds(int32_t index) const { return index >= 0 && index < count; }
  // The NamespaceKind an option of the table is written in.
  int32_t OptionKindAt(int32_t index) const {
    return optionKinds != nullptr ? optionKinds[index] : optionKind;
  }

  // Local name of the feature, without prefix.
  const WCHAR* keyword;
  // The feature the keyword is a sub-feature of (anywhere below it); null for a feature of
  // its own.
  const WCHAR* parent;
  // NamespaceKind of the feature: psk, zodm or zo.
  int32_t featureKind;
  // The options in index order.
  const WCHAR* const* options;
  int32_t count;
  // NamespaceKind the options are written in: optionKinds[index] when there is a list of
  // kinds, else optionKind.
  int32_t optionKind;
  const int32_t* optionKinds;
  UnlistedOption unlisted;
  CXDOptionAbsence absence;
};

// The same table for another keyword: for the accessors bound to a keyword at run time.
inline CXDOptionTable WithKeyword(const CXDOptionTable& table, const WCHAR* keyword) {
  CXDOptionTable copy = table;
  copy.keyword = keyword;
  return copy;
}
