/*
 * Checks that a paper has positive dimensions and converts a record's output paper from dots to
 * XPS units, orienting it before it is measured.
 */
#include "xps/filter/filters/layout/settings/paper_geometry.h"

#include "xps/filter/framework/exception.h"

bool HasPrintableArea(const CXDPaperSize& paper) {
  return paper.printableWidthDots > 0 && paper.printableHeightDots > 0;
}

bool HasPaperArea(const CXDPaperSize& paper) {
  return paper.widthDots > 0 && paper.heightDots > 0 && HasPrintableArea(paper);
}

HRESULT GetOutputPaperGeometry(const CXDLayoutSettings& settings,
                               int resolutionIndex,
                               CXDSize* size,
                               CXDRect* printable) {
  if (size == nullptr || printable == nullptr)
    return E_POINTER;
  // An index without a resolution gives 0, which must not reach the conversions below.
  const int dpi = DotsPerInch(resolutionIndex);
  if (dpi == 0)
    return E_INVALIDARG;
  try {
    CXDPaperSizes papers;
    settings.GetOrientedPaperSizes(&papers);
    if (!HasPaperArea(papers.output))
      return E_INVALIDARG;
    // An XPS unit is 1/96 inch, so 6000 dots at 600 dpi are 10 inches or 960 units. The results
    // are written only after the checks above have passed.
    size->width = DotsToXpsUnits(papers.output.widthDots, dpi);
    size->height = DotsToXpsUnits(papers.output.heightDots, dpi);
    CXDLayoutSettings::GetPrintableRect(papers.output, resolutionIndex, printable);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
