// Reads and the write of the device's paper-size features (PageZOdmPaperSize and the
// output paper sizes). Each feature's option is the paper's name; it carries eight
// integer scored properties named keyword + suffix ("Width", "Height" in 1/100 mm;
// "WidthDot", "HeightDot", "PrintableWidthDot", "PrintableHeightDot", "MarginDotX",
// "MarginDotY" in device dots) and the device's own name of the size
// (ZODevicePrintTicketName).
#pragma once

#include "xps/filter/printticket/paper_size.h"
#include "xps/filter/printticket/print_schema_dom.h"

// The eight numbers, then the derived right and bottom margins, the device name and the
// name, in that order: a failure (0x80070490 for a missing number) is returned at once
// and what was read before stays in *paper. The result is that of the name's read.
HRESULT ReadPaperSizeFeature(CXDPrintSchemaDom& ticket, const WCHAR* keyword, CXDPaperSize* paper);

// PageZOdmOutputPaperSize in its own order: the name (a failure, absence included, is
// returned and nothing else is read), the device name, the eight numbers; the margins are
// derived only when all eight were read.
HRESULT ReadOutputPaperSizeFeature(CXDPrintSchemaDom& ticket, CXDPaperSize* paper);

// Replaces PageZOdmOutputPaperSize with the paper's name, its eight numbers and, when it
// has one, its device name under the ticket's prefix of its kind. The derived margins are
// not written.
HRESULT WriteOutputPaperSizeFeature(CXDPrintSchemaDom& ticket, const CXDPaperSize* paper);

// Right margin := width in dots - margin X - printable width, and so for the bottom,
// computed wide: a result outside the 32-bit range is refused with
// HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW) and both margins stay as they were.
HRESULT DeriveMargins(CXDPaperSize* paper);
