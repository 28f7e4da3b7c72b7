// The base of every part the host hands to filters: its name, content type,
// content and compression, IPartBase over them, and IHostPart for the host.
// A part answers QueryInterface for IUnknown, IPartBase and its own kind only.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "xps/host/com_object.h"
#include "xps/host/host_part.h"
#include "xps/host/read_stream.h"
#include "xps/host/text.h"

// Joins the host's view of a part to the part's own interface; defined here so
// the template below can answer both.
template <class Interface>
class PartObject : public ComObject<Interface> {
 public:
  PartObject(PartKind kind,
             std::string name,
             std::string contentType,
             std::shared_ptr<PartContent> content)
      : kind_(kind),
        name_(std::move(name)),
        contentType_(std::move(contentType)),
        content_(std::move(content)),
        hostView_(this) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv != nullptr && IsEqualIID(riid, IID_IHostPart)) {
      *ppv = static_cast<IHostPart*>(&hostView_);
      this->AddRef();
      return S_OK;
    }
    return this->template QueryAmong<IPartBase, Interface>(riid, ppv);
  }

  // What travels with the part (see IHostPart::Attachments); the factory sets it
  // before the part is handed out.
  void Attach(std::vector<HostAttachment> attachments, std::string listEntry) {
    std::lock_guard<std::mutex> hold(lock_);
    attachments_ = std::move(attachments);
    listEntry_ = std::move(listEntry);
  }

  HRESULT GetUri(BSTR* uri) override { return text::BstrOut(name_, uri); }

  HRESULT GetStream(IPrintReadStream** ppStream) override {
    if (ppStream == nullptr)
      return E_POINTER;
    *ppStream = nullptr;
    PartContent::BytesRef bytes;
    RETURN_IF_FAILED(content_->Snapshot(&bytes));
    *ppStream = MakeComObject<ReadStream>(std::move(bytes)).Detach();
    return S_OK;
  }

  HRESULT GetPartCompression(EXpsCompressionOptions* pCompression) override {
    if (pCompression == nullptr)
      return E_POINTER;
    std::lock_guard<std::mutex> hold(lock_);
    *pCompression = compression_;
    return S_OK;
  }

  HRESULT SetPartCompression(EXpsCompressionOptions compression) override {
    if (compression < Compression_NotCompressed || compression > Compression_Fast) {
      return E_INVALIDARG;
    }
    std::lock_guard<std::mutex> hold(lock_);
    compression_ = compression;
    return S_OK;
  }

 protected:
  const std::string& name() const { return name_; }
  const std::shared_ptr<PartContent>& content() const { return content_; }
  // Guards what a kind may change after creation (tickets, resources, types).
  std::mutex& lock() { return lock_; }

  std::string CurrentContentType() {
    std::lock_guard<std::mutex> hold(lock_);
    return contentType_;
  }
  void SetContentType(std::string contentType) {
    std::lock_guard<std::mutex> hold(lock_);
    contentType_ = std::move(contentType);
  }
  // A filter may rewrite the content: what travels with it no longer does.
  void NoteRewritten() {
    std::lock_guard<std::mutex> hold(lock_);
    rewritten_ = true;
  }
  virtual FontMarks Marks() { return {}; }

 private:
  // IHostPart, answered by the same object and sharing its count.
  class HostView : public ForwardingView<IHostPart, PartObject> {
   public:
    using ForwardingView<IHostPart, PartObject>::ForwardingView;
    PartKind Kind() override { return this->owner()->kind_; }
    std::string Name() override { return this->owner()->name_; }
    std::string ContentType() override { return this->owner()->CurrentContentType(); }
    std::shared_ptr<PartContent> Content() override { return this->owner()->content_; }
    EXpsCompressionOptions Compression() override {
      std::lock_guard<std::mutex> hold(this->owner()->lock_);
      return this->owner()->compression_;
    }
    std::vector<HostAttachment> Attachments() override {
      std::lock_guard<std::mutex> hold(this->owner()->lock_);
      return this->owner()->rewritten_ ? std::vector<HostAttachment>()
                                       : this->owner()->attachments_;
    }
    std::string ListEntry() override {
      std::lock_guard<std::mutex> hold(this->owner()->lock_);
      return this->owner()->rewritten_ ? std::string() : this->owner()->listEntry_;
    }
    FontMarks MarksOfFont() override { return this->owner()->Marks(); }
  };

  const PartKind kind_;
  const std::string name_;
  std::string contentType_;
  const std::shared_ptr<PartContent> content_;
  EXpsCompressionOptions compression_ = Compression_Normal;
  std::vector<HostAttachment> attachments_;
  std::string listEntry_;
  bool rewritten_ = false;
  std::mutex lock_;
  HostView hostView_;
};

// The kinds with nothing of their own beyond IPartBase.
using PrintTicketPart = PartObject<IPartPrintTicket>;
using ColorProfilePart = PartObject<IPartColorProfile>;
using ResourceDictionaryPart = PartObject<IPartResourceDictionary>;
using ThumbnailPart = PartObject<IPartThumbnail>;
// A required resource of a type no interface stands for.
using OtherResourcePart = PartObject<IPartBase>;
