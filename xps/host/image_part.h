// An image resource with its content type ("image/png", "image/tiff", ...).
#pragma once

#include "xps/host/part_object.h"

class ImagePart : public PartObject<IPartImage> {
 public:
  ImagePart(std::string name, std::string contentType, std::shared_ptr<PartContent> content);

  HRESULT GetImageProperties(BSTR* pContentType) override;
  HRESULT SetImageContent(BSTR contentType) override;
};
