// ComOwner: the platform layer's owner of one reference to a COM object.
#pragma once

#include <memory>

#include "xps/platform/com/unknown.h"

struct ComOwnerRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComOwner = std::unique_ptr<Interface, ComOwnerRelease>;

// Takes a reference of its own to object (which may be null).
template <class Interface>
ComOwner<Interface> ShareComObject(Interface* object) {
  if (object != nullptr)
    object->AddRef();
  return ComOwner<Interface>(object);
}
