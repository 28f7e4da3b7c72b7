// The package itself, the first part a provider hands out: it serves the
// package's thumbnail, which a filter may replace or take away, and carries the
// parts written with the package (its core properties) for the writer.
#pragma once

#include <mutex>
#include <vector>

#include "xps/host/com_object.h"
#include "xps/host/host_part.h"
#include "xps/platform/pipeline/xps_parts.h"

class XpsDocumentPart : public ComObject<IXpsDocument> {
 public:
  XpsDocumentPart(ComRef<IPartThumbnail> thumbnail = {}, std::vector<HostAttachment> kept = {});

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // HRESULT_FROM_WIN32(ERROR_NOT_FOUND) and null when the package has none.
  HRESULT GetThumbnail(IPartThumbnail** ppThumbnail) override;
  // A null thumbnail takes the package's thumbnail away.
  HRESULT SetThumbnail(IPartThumbnail* pThumbnail) override;

 private:
  // IHostPackage, answered by the same object and sharing its count.
  class HostView : public ForwardingView<IHostPackage, XpsDocumentPart> {
   public:
    using ForwardingView::ForwardingView;
    std::vector<HostAttachment> Attachments() override { return owner()->kept_; }
  };

  std::mutex lock_;
  ComRef<IPartThumbnail> thumbnail_;
  const std::vector<HostAttachment> kept_;
  HostView hostView_;
};
