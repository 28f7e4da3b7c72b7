// The class ID by which the pipeline creates the layout filter:
// {E2C01CF3-B47E-4186-9D98-9C93FD3E10B1}. The xpslayout library answers this class ID and no other.
#pragma once

#include "xps/platform/com/guid.h"

XPS_DEFINE_CLSID(CLSID_LayoutFilter,
                 0xE2C01CF3,
                 0xB47E,
                 0x4186,
                 0x9D,
                 0x98,
                 0x9C,
                 0x93,
                 0xFD,
                 0x3E,
                 0x10,
                 0xB1);
