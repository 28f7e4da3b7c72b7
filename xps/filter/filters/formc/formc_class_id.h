// The class ID by which the pipeline creates the form-create filter:
// {9AF58A28-4948-4BEF-9079-761035F7C1D3}. The xpsformcreate library answers this class ID and no
// other.
#pragma once

#include "xps/platform/com/guid.h"

XPS_DEFINE_CLSID(CLSID_FormCreateFilter,
                 0x9AF58A28,
                 0x4948,
                 0x4BEF,
                 0x90,
                 0x79,
                 0x76,
                 0x10,
                 0x35,
                 0xF7,
                 0xC1,
                 0xD3);
