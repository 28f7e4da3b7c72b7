// A FixedPage: its markup, its print ticket and the resources it requires.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "xps/host/page_resources.h"
#include "xps/host/part_object.h"

class FixedPagePart : public PartObject<IFixedPage> {
 public:
  using Resource = PageResources::Resource;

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
  // The key of the part uri names (relative to the page or absolute); nothing for a
  // uri that names no part of the package.
  std::optional<std::string> KeyOf(const std::string& uri) const;

  ComRef<IPartPrintTicket> ticket_;
  PageResources resources_;
};
