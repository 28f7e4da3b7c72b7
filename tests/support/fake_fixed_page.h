// A FixedPage: its markup, an optional print ticket and the resource parts it
// requires. Records what a filter changes on it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/fake_part_iterator.h"
#include "tests/support/fake_ticketed_part.h"
#include "tests/support/fake_write_stream.h"

namespace xps_test {

class FakeFixedPage : public FakeTicketedPart<IFixedPage> {
 public:
  // ticketXml, when not empty, becomes the page's own print ticket.
  static ComRef<FakeFixedPage> Create(std::u16string uri,
                                      std::string markup = {},
                                      const std::string& ticketXml = {});

  FakeFixedPage(std::u16string uri, std::string markup);

  HRESULT GetPagePart(LPCWSTR uri, IUnknown** ppUnk) override;
  HRESULT GetWriteStream(IPrintWriteStream** ppWriteStream) override;
  HRESULT SetPagePart(IUnknown* pUnk) override;
  HRESULT DeleteResource(LPCWSTR uri) override;
  HRESULT GetXpsPartIterator(IXpsPartIterator** pXpsPartIt) override;

  // Adds a required resource; its URI is taken from the part when not given.
  void AddResource(ComRef<IUnknown> part, std::u16string uri = {});
  // SetPagePart answers hr without adding the part; S_OK to stop.
  void FailSetPagePart(HRESULT hr) { setPagePartFailure_ = hr; }

  const std::vector<FakeResource>& resources() const { return resources_; }
  // Every part given to SetPagePart, in order (also refused ones).
  const std::vector<FakeResource>& partsSet() const { return partsSet_; }
  const std::vector<std::u16string>& deletedResources() const { return deleted_; }
  // Streams from GetWriteStream; the page's markup is replaced when one is closed.
  const std::vector<ComRef<FakeWriteStream>>& writeStreams() const { return writeStreams_; }
  bool AllWriteStreamsClosed() const;

 private:
  std::vector<FakeResource> resources_;
  std::vector<FakeResource> partsSet_;
  std::vector<std::u16string> deleted_;
  std::vector<ComRef<FakeWriteStream>> writeStreams_;
  HRESULT setPagePartFailure_ = S_OK;
};

}  // namespace xps_test
