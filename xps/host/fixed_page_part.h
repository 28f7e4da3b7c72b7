// A FixedPage: its markup, its print ticket and the resources it requires.
#pragma once

#include <optional>
#include <vector>

#include "xps/host/part_object.h"

class FixedPagePart : public PartObject<IFixedPage> {
 public:
  struct Resource {
    std::string name;
    ComRef<IUnknown> part;
  };

  FixedPagePart(std::string name,
                std::shared_ptr<PartContent> content,
                ComRef<IPartPrintTicket> ticket,
                std::vector<Resource> resources);

  HRESULT GetPrintTicket(IPartPrintTicket** ppPrintTicket) override;
  HRESULT GetPagePart(LPCWSTR uri, IUnknown** ppUnk) override;
  HRESULT GetWriteStream(IPrintWriteStream** ppWriteStream) override;
  HRESULT SetPrintTicket(IPartPrintTicket* pPrintTicket) override;
  HRESULT SetPagePart(IUnknown* pUnk) override;
  HRESULT DeleteResource(LPCWSTR uri) override;
  HRESULT GetXpsPartIterator(IXpsPartIterator** pXpsPartIt) override;

 private:
  // The index of the resource uri names (relative to the page or absolute).
  std::optional<size_t> FindLocked(const std::string& uri) const;

  ComRef<IPartPrintTicket> ticket_;
  std::vector<Resource> resources_;
};
