/*
 * Steps a position over a fixed list of named parts; Current reads the entry there without moving
 * on, so a caller alternates Current and Next until IsDone.
 */
#include "xps/host/part_iterator.h"

#include "xps/host/text.h"

PartIterator::PartIterator(std::vector<Entry> entries) : entries_(std::move(entries)) {}

HRESULT PartIterator::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IXpsPartIterator>(riid, ppv);
}

void PartIterator::Reset() {
  position_ = 0;
}

HRESULT PartIterator::Current(BSTR* pUri, IUnknown** ppXpsPart) {
  if (pUri == nullptr || ppXpsPart == nullptr)
    return E_POINTER;
  *pUri = nullptr;
  *ppXpsPart = nullptr;
  // Past the end, or with an empty list, both outputs stay null.
  if (position_ >= entries_.size())
    return E_FAIL;
  RETURN_IF_FAILED(text::BstrOut(entries_[position_].first, pUri));
  return ShareOut(entries_[position_].second.get(), ppXpsPart);
}

BOOL PartIterator::IsDone() {
  return position_ >= entries_.size() ? TRUE : FALSE;
}

void PartIterator::Next() {
  if (position_ < entries_.size())
    ++position_;
}
