/*
 * Where both exist, the object under construction goes before the sheet; moving from a unique_ptr
 * leaves it null, so no second owner remains.
 */
#include "xps/filter/filters/layout/layout_state.h"

CXDLayoutState::CXDLayoutState() = default;

CXDLayoutState::~CXDLayoutState() = default;

CXDCombinationCounter* CXDLayoutState::Combination() {
  std::optional<CXDCombinationCounter>& combination = reader.Job().combination;
  return combination.has_value() ? &*combination : nullptr;
}

std::unique_ptr<CXDPage> CXDLayoutState::TakePage() {
  if (page)
    return std::move(page);
  return std::move(sheet);
}
