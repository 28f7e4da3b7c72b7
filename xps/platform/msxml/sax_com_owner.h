// SaxComOwner: the SAX stand-in's owner of one reference to a COM object.
#pragma once

#include <memory>

#include "xps/platform/com/unknown.h"

struct SaxComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using SaxComOwner = std::unique_ptr<Interface, SaxComRelease>;
