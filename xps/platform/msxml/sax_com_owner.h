// SaxComOwner: the SAX stand-in's owner of one reference to a COM object.
#pragma once

#include "xps/platform/com/com_owner.h"

template <class Interface>
using SaxComOwner = ComOwner<Interface>;
