// The class ID by which the pipeline creates the pattern filter:
// {AAAED996-1286-49FD-8172-D573DE94D444}. The xpspattern library answers this class ID and no
// other.
#pragma once

#include "xps/platform/com/guid.h"

XPS_DEFINE_CLSID(CLSID_PatternFilter,
                 0xAAAED996,
                 0x1286,
                 0x49FD,
                 0x81,
                 0x72,
                 0xD5,
                 0x73,
                 0xDE,
                 0x94,
                 0xD4,
                 0x44);
