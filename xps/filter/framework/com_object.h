// CXDComObject: the COM object base of the filter objects, the SAX content handlers and
// the IStream adapter. It implements IUnknown for one interface: an interlocked
// reference count that starts at 1, QueryInterface answering IUnknown and the one
// interface ID given to the constructor, and deletion on the last Release (the count
// and the deletion are the platform's ComObjectBase).
#pragma once

#include "xps/platform/com/com_object_base.h"

template <class Interface>
class CXDComObject : public ComObjectBase<Interface> {
 public:
  explicit CXDComObject(REFIID answered) : answered_(answered) {}

 protected:
  ~CXDComObject() override = default;

 private:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, answered_) ? static_cast<Interface*>(this) : nullptr;
  }

  const IID answered_;
};
