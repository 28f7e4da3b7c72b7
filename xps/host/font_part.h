// A font resource. Its options say whether the bytes are obfuscated; the bytes are
// passed on as they are, with the content type the part carries.
#pragma once

#include "xps/host/part_object.h"

class FontPart : public PartObject<IPartFont> {
 public:
  // restricted: a font the page requiring it names as restricted, which every
  // page that is given it names so in the output.
  FontPart(std::string name,
           std::string contentType,
           std::shared_ptr<PartContent> content,
           bool restricted = false);

  HRESULT GetFontProperties(BSTR* pContentType, EXpsFontOptions* pFontOptions) override;
  HRESULT SetFontContent(BSTR contentType) override;
  HRESULT SetFontOptions(EXpsFontOptions options) override;

 private:
  bool RestrictedFont() override { return restricted_; }

  EXpsFontOptions options_;
  const bool restricted_;
};
