// The test filters of the layout filter's page objects, in one library for the end-to-end
// tests: each answers for its own class IDs and gives CLASS_E_CLASSNOTAVAILABLE for
// others.
#pragma once

#include "xps/platform/com/unknown.h"

// Source pages rewritten in place (source_page_filter.cpp).
HRESULT GetSourcePageFilter(REFCLSID rclsid, REFIID riid, void** ppv);
// N-up sheets and posters of a job's pages (sheet_filter.cpp).
HRESULT GetSheetFilter(REFCLSID rclsid, REFIID riid, void** ppv);
