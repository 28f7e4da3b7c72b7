// An image part with its content type.
#pragma once

#include "tests/support/fake_part_base.h"

namespace xps_test {

class FakePartImage : public FakePartBase<IPartImage> {
 public:
  static ComRef<FakePartImage> Create(std::u16string uri,
                                      std::string content = {},
                                      std::u16string contentType = u"image/png");

  FakePartImage(std::u16string uri, std::string content, std::u16string contentType);

  HRESULT GetImageProperties(BSTR* pContentType) override;
  HRESULT SetImageContent(BSTR contentType) override;

  const std::u16string& contentType() const { return contentType_; }

 private:
  std::u16string contentType_;
};

}  // namespace xps_test
