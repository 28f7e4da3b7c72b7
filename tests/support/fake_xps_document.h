// The XPS document, the first part a provider hands out.
#pragma once

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/xps_parts.h"

namespace xps_test {

class FakeXpsDocument : public FakeComObject<IXpsDocument> {
 public:
  static ComRef<FakeXpsDocument> Create();

  HRESULT GetThumbnail(IPartThumbnail** ppThumbnail) override;
  HRESULT SetThumbnail(IPartThumbnail* pThumbnail) override;

  IPartThumbnail* thumbnail() const { return thumbnail_.get(); }

 private:
  ComRef<IPartThumbnail> thumbnail_;
};

}  // namespace xps_test
