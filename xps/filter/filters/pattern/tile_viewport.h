// CXDTileViewport and ScaleTileViewport: the Viewport of a tiled image brush and the
// finer tile the pattern filter gives it.
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/platform/com/hresult.h"

class CXDTileViewport {
 public:
  // A copy of the Viewport text "x,y,w,h"; throws E_OUTOFMEMORY.
  explicit CXDTileViewport(const WCHAR* viewport) : viewport_(viewport) {}
  CXDTileViewport(const CXDTileViewport&) = delete;
  CXDTileViewport& operator=(const CXDTileViewport&) = delete;
  virtual ~CXDTileViewport() = default;

  const WCHAR* GetText() const { return viewport_.Text(); }

 private:
  CXDBstr viewport_;
};

// The tile divisor: a qualifying tile becomes this many times smaller on each side.
inline constexpr double kTileDivisor = 8.0;
// The smallest tile side (XPS units) the division may produce.
inline constexpr double kSmallestTileSize = 0.001;

// Divides the width and height of the viewport by the tile divisor, or by less when
// the smaller side would drop below the smallest tile size (it then becomes exactly
// that size). x and y are kept as they stand; the new sizes have six decimals.
// S_OK with *newViewport (the caller frees it) when the viewport changed; S_FALSE with
// *newViewport null when it stays: fewer than four fields, a size that is not a positive
// finite number, a tile already at or below the smallest size, or no memory.
// E_POINTER for a null newViewport.
HRESULT ScaleTileViewport(const CXDTileViewport& viewport, BSTR* newViewport);
