// Walks a snapshot of the resources a page required when the walk began.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "xps/host/com_object.h"
#include "xps/platform/pipeline/xps_parts.h"

class PartIterator : public ComObject<IXpsPartIterator> {
 public:
  using Entry = std::pair<std::string, ComRef<IUnknown>>;
  explicit PartIterator(std::vector<Entry> entries);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void Reset() override;
  HRESULT Current(BSTR* pUri, IUnknown** ppXpsPart) override;
  BOOL IsDone() override;
  void Next() override;

 private:
  std::vector<Entry> entries_;
  size_t position_ = 0;
};
