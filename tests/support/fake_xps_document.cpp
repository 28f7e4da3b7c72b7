#include "tests/support/fake_xps_document.h"

namespace xps_test {

ComRef<FakeXpsDocument> FakeXpsDocument::Create() {
  return Make<FakeXpsDocument>();
}

HRESULT FakeXpsDocument::GetThumbnail(IPartThumbnail** ppThumbnail) {
  if (ppThumbnail == nullptr)
    return E_POINTER;
  *ppThumbnail = ComRef<IPartThumbnail>(thumbnail_).Detach();
  return thumbnail_ ? S_OK : HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT FakeXpsDocument::SetThumbnail(IPartThumbnail* pThumbnail) {
  thumbnail_ = pThumbnail;
  return S_OK;
}

}  // namespace xps_test
