// CXDPosterPage: one page printed enlarged over n x n sheets ("Poster22", "Poster33",
// "Poster44"). Each tile is a copy of the source page enlarged n times and moved so that
// its share of the page's printable area fills the tile's printable area; each tile is
// the source page's markup rewritten into a new FixedPage of the source page's size,
// optionally with a dashed margin line along its printable edge.
#pragma once

#include <memory>
#include <vector>

#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/printticket/nin1_setting.h"

class CXDPosterPage : public CXDPage {
 public:
  // The poster of source (borrowed; its geometry, clip, ticket flags, page format and
  // part are taken over, and every tile is a copy of it). nin1's type gives n and its
  // poster margin line flag the dashed line. helper and resolution (the filter's
  // resolution index) are borrowed. A null source, helper or resolution throws
  // CXDException (E_POINTER).
  CXDPosterPage(CXDPage* source,
                const CXDNin1Setting& nin1,
                CXDFilterHelper* helper,
                const int* resolution);
  ~CXDPosterPage() override;

  // Writes and sends every tile in row order, each with the poster's ticket. The first
  // tile that cannot be written ends the poster and its failure is returned; the tiles
  // before it were sent. consumer null: E_POINTER.
  HRESULT Write(IXpsDocumentConsumer* consumer) override;

  // Enlarges and moves each tile onto its share of the page. A tile list that is not
  // n x n: E_FAIL.
  HRESULT PlaceTiles();
  // The dashed margin line along the printable area less the printer margin, as a
  // complete Path element. out null: E_FAIL.
  HRESULT BuildMarginLine(CXDWideString* out);

  // The tiles, row by row.
  const std::vector<std::unique_ptr<CXDPage>>& GetTiles() const { return tiles_; }

 private:
  HRESULT WriteTile(CXDPage* tile,
                    IFixedPage* source,
                    IPrintReadStream* markup,
                    const CXDMatrix& posterMatrix,
                    const CXDWideString& marginLine,
                    IXpsDocumentConsumer* consumer);

  CXDFilterHelper* helper_;
  std::vector<std::unique_ptr<CXDPage>> tiles_;
  CXDNin1Setting nin1_;
  const int* resolution_;
};
