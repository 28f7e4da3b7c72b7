/*
 * Converts the oriented output paper from dots to XPS units, for example 6000 dots at 600 dpi to
 * 960 units.
 */
#include "xps/filter/filters/layout/paper_geometry.h"

#include "xps/filter/framework/exception.h"

HRESULT GetOutputPaperGeometry(const CXDLayoutSettings& settings,
                               int resolutionIndex,
                               CXDSize* size,
                               CXDRect* printable) {
  if (size == nullptr || printable == nullptr)
    return E_POINTER;
  const int dpi = DotsPerInch(resolutionIndex);
  if (dpi == 0)
    return E_INVALIDARG;
  try {
    CXDPaperSizes papers;
    settings.GetOrientedPaperSizes(&papers);
    size->width = DotsToXpsUnits(papers.output.widthDots, dpi);
    size->height = DotsToXpsUnits(papers.output.heightDots, dpi);
    // Takes the same turned copy as the size above; the settings' own paper would give margins for
    // the unturned sheet.
    CXDLayoutSettings::GetPrintableRect(papers.output, resolutionIndex, printable);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
