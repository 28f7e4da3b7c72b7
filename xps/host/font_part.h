// A font resource. Its options say whether the bytes are obfuscated; the bytes are
// passed on as they are, with the content type the part carries.
#pragma once

#include "xps/host/part_object.h"

class FontPart : public PartObject<IPartFont> {
 public:
  FontPart(std::string name, std::string contentType, std::shared_ptr<PartContent> content);

  HRESULT GetFontProperties(BSTR* pContentType, EXpsFontOptions* pFontOptions) override;
  HRESULT SetFontContent(BSTR contentType) override;
  HRESULT SetFontOptions(EXpsFontOptions options) override;

 private:
  EXpsFontOptions options_;
};
