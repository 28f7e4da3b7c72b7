// A COM object that counts its references and records its destruction, for tests of
// code that must add and release references in balance.
#pragma once

#include "xps/platform/com/unknown.h"

class CountingUnknown : public IUnknown {
 public:
  // destroyed (may be null) is set to true when the last reference goes.
  explicit CountingUnknown(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  virtual ~CountingUnknown();

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  // Out of line: inlined into a test, the compiler warns of a use after the delete on
  // paths that never run.
  ULONG Release() override;

  LONG count() const { return count_; }

 private:
  LONG count_ = 1;
  bool* destroyed_;
};
