// A font resource. Its options say whether the bytes are obfuscated; the bytes are
// passed on as they are, with the content type the part carries.
#pragma once

#include "xps/host/part_object.h"

class FontPart : public PartObject<IPartFont> {
 public:
  // marks: how the input marks the font restricted, which every page that is given it,
  // and that page's document, say so in the output.
  FontPart(std::string name,
           std::string contentType,
           std::shared_ptr<PartContent> content,
           FontMarks marks = {});

  HRESULT GetFontProperties(BSTR* pContentType, EXpsFontOptions* pFontOptions) override;
  HRESULT SetFontContent(BSTR contentType) override;
  HRESULT SetFontOptions(EXpsFontOptions options) override;

 private:
  FontMarks Marks() override { return marks_; }

  EXpsFontOptions options_;
  const FontMarks marks_;
};
