#include "xps/filter/filters/pattern/check_tile_image.h"

#include "xps/filter/filters/pattern/tile_viewport.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/istream_adapter.h"
#include "xps/platform/gdiplus/image.h"

namespace {

bool HasFinerTiles(Gdiplus::PixelFormat format) {
  return format == Gdiplus::PixelFormat1bppIndexed || format == Gdiplus::PixelFormat32bppARGB;
}

// The pixel format of the image in stream; false when it cannot be decoded.
bool ReadPixelFormat(IPrintReadStream* stream, Gdiplus::PixelFormat* format) {
  CXDComPtr<IStream> adapter;
  if (FAILED(CXDIStreamAdapter::Create(stream, adapter.Put())))
    return false;
  // No embedded colour management: only the pixel format is asked for.
  Gdiplus::Image image(adapter);
  if (image.GetLastStatus() != Gdiplus::Ok)
    return false;
  *format = image.GetPixelFormat();
  return image.GetLastStatus() == Gdiplus::Ok;
}

}  // namespace

HRESULT CheckTileImage(IPartImage* image, BSTR* viewport) {
  if (image == nullptr || viewport == nullptr)
    return E_POINTER;
  CXDComPtr<IPrintReadStream> stream;
  RETURN_IF_FAILED(image->GetStream(stream.Put()));
  Gdiplus::PixelFormat format = Gdiplus::PixelFormatUndefined;
  if (!ReadPixelFormat(stream, &format))
    return S_FALSE;
  if (!HasFinerTiles(format))
    return S_OK;
  try {
    const CXDTileViewport tile(*viewport);
    CXDBstr finer;
    const HRESULT hr = ScaleTileViewport(tile, finer.Put());
    if (hr == S_OK) {
      SysFreeString(*viewport);
      *viewport = finer.Detach();
    }
    return hr;
  } catch (...) {
    return S_FALSE;  // no memory for a copy of the viewport
  }
}
