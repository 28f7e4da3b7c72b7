// The result codes of the ticket merge's searches and comparisons. All are success values,
// so that code testing only for failure passes them on; the merge compares them by equality.
#pragma once

#include "xps/platform/com/hresult.h"

// A search or path lookup found its target.
#define MERGE_FOUND MakeHresult(0x60000001u)
// It found nothing.
#define MERGE_NOT_FOUND MakeHresult(0x60000002u)
// Two Value elements agree in text and type.
#define MERGE_SAME MakeHresult(0x60000010u)
// They differ.
#define MERGE_DIFFERENT MakeHresult(0x60000020u)
