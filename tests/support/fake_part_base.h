// What every fake part shares: its URI, its content and its compression. Each
// GetStream gives a fresh stream at offset 0 over the content of that moment.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tests/support/fake_com_object.h"
#include "tests/support/fake_read_stream.h"
#include "xps/platform/pipeline/xps_parts.h"

namespace xps_test {

template <class Interface>
class FakePartBase : public FakeComObject<Interface, IPartBase> {
 public:
  HRESULT GetUri(BSTR* uri) override {
    if (uri == nullptr)
      return E_POINTER;
    *uri = SysAllocStringLen(uri_.data(), static_cast<UINT>(uri_.size()));
    return *uri != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetStream(IPrintReadStream** ppStream) override {
    if (ppStream == nullptr)
      return E_POINTER;
    *ppStream = nullptr;
    if (FAILED(streamFailure_))
      return streamFailure_;
    *ppStream = FakeReadStream::Create(*content_).Detach();
    return S_OK;
  }
  HRESULT GetPartCompression(EXpsCompressionOptions* pCompression) override {
    if (pCompression == nullptr)
      return E_POINTER;
    *pCompression = compression_;
    return S_OK;
  }
  HRESULT SetPartCompression(EXpsCompressionOptions compression) override {
    compression_ = compression;
    return S_OK;
  }

  const std::u16string& uri() const { return uri_; }
  const std::string& content() const { return *content_; }
  void SetContent(std::string content) { *content_ = std::move(content); }
  // GetStream fails with hr from now on (S_OK to stop).
  void FailGetStream(HRESULT hr) { streamFailure_ = hr; }

  // Where a write stream puts the new content when it is closed. The content is
  // shared, so a stream may outlive the part without dangling.
  std::function<void(const std::string&)> ContentSink() const {
    return [content = content_](const std::string& written) { *content = written; };
  }

 protected:
  FakePartBase(std::u16string uri, std::string content)
      : uri_(std::move(uri)), content_(std::make_shared<std::string>(std::move(content))) {}

 private:
  std::u16string uri_;
  std::shared_ptr<std::string> content_;
  EXpsCompressionOptions compression_ = Compression_Normal;
  HRESULT streamFailure_ = S_OK;
};

}  // namespace xps_test
