// CheckTileImage: whether a tile image is of a kind whose tiles the pattern filter makes
// finer, and the finer Viewport when it is.
#pragma once

#include "xps/platform/pipeline/xps_parts.h"

// The pixel formats whose tiles are made finer: 1-bit indexed and 32-bit ARGB.
//
// Decodes the image and, for one of those pixel formats, replaces *viewport (the brush's
// Viewport text) with the finer one of ScaleTileViewport, answering S_OK when it changed
// and S_FALSE when it did not. Any other pixel format: S_OK, *viewport unchanged. An
// image that cannot be decoded is no failure: S_FALSE, *viewport unchanged. The image's
// stream failing to open is returned; E_POINTER for a null argument.
HRESULT CheckTileImage(IPartImage* image, BSTR* viewport);
