// A font part with its content type and obfuscation option.
#pragma once

#include "tests/support/fake_part_base.h"

namespace xps_test {

class FakePartFont : public FakePartBase<IPartFont> {
 public:
  static ComRef<FakePartFont> Create(std::u16string uri,
                                     std::string content = {},
                                     std::u16string contentType = u"application/vnd.ms-opentype",
                                     EXpsFontOptions options = Font_Normal);

  FakePartFont(std::u16string uri,
               std::string content,
               std::u16string contentType,
               EXpsFontOptions options);

  HRESULT GetFontProperties(BSTR* pContentType, EXpsFontOptions* pFontOptions) override;
  HRESULT SetFontContent(BSTR contentType) override;
  HRESULT SetFontOptions(EXpsFontOptions options) override;

  const std::u16string& contentType() const { return contentType_; }
  EXpsFontOptions options() const { return options_; }

 private:
  std::u16string contentType_;
  EXpsFontOptions options_;
};

}  // namespace xps_test
