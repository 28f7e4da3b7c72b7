// The package itself, the first part a provider hands out.
#pragma once

#include "xps/host/com_object.h"
#include "xps/platform/pipeline/xps_parts.h"

class XpsDocumentPart : public ComObject<IXpsDocument> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // The host passes no thumbnail on: there is none to get, and none is taken.
  HRESULT GetThumbnail(IPartThumbnail** ppThumbnail) override;
  HRESULT SetThumbnail(IPartThumbnail* pThumbnail) override;
};
