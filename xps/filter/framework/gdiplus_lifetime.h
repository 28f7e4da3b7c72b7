// CXDGdiplusLifetime: keeps GDI+ started while its owner lives. Each filter class holds
// one as a member, so GDI+ runs from the filter object's construction to its
// destruction. A failed start-up throws nothing; the owner reads the status.
#pragma once

#include "xps/platform/gdiplus/gdiplus_startup.h"

class CXDGdiplusLifetime {
 public:
  CXDGdiplusLifetime();
  CXDGdiplusLifetime(const CXDGdiplusLifetime&) = delete;
  CXDGdiplusLifetime& operator=(const CXDGdiplusLifetime&) = delete;
  virtual ~CXDGdiplusLifetime();

  // The start-up's result; GdiplusNotInitialized before it and after the shutdown.
  Gdiplus::Status GetStatus() const { return status_; }
  ULONG_PTR GetToken() const { return token_; }

 private:
  ULONG_PTR token_ = 0;
  Gdiplus::Status status_ = Gdiplus::GdiplusNotInitialized;
};
