#include "xps/filter/framework/gdiplus_lifetime.h"

CXDGdiplusLifetime::CXDGdiplusLifetime() {
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  status_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

CXDGdiplusLifetime::~CXDGdiplusLifetime() {
  Gdiplus::GdiplusShutdown(token_);
  token_ = 0;
  status_ = Gdiplus::GdiplusNotInitialized;
}
