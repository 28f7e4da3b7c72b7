// Test doubles of the SAX tests: streams over bytes in memory and a content handler
// that records every callback as a line of text.
#pragma once

#include <string>
#include <vector>

#include "tests/support/dom_documents.h"
#include "tests/support/stream_stubs.h"
#include "xps/platform/com/com_object_base.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/sax_com_owner.h"
#include "xps/platform/msxml/sax_interfaces.h"

// A read-only ISequentialStream over bytes; hands out at most chunk bytes per Read, and
// fails with failure once offset failAt is reached.
class MemoryStream : public ComObjectBase<ISequentialStream> {
 public:
  explicit MemoryStream(std::string bytes, ULONG chunk = 0xFFFFFFFFu);
  void FailAt(size_t offset, HRESULT failure);

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

  size_t served() const { return position_; }
  ULONG largest_request() const { return largest_request_; }

 protected:
  virtual size_t Produce(char* into, size_t offset, size_t count);
  size_t size_;

 private:
  std::string bytes_;
  ULONG chunk_;
  size_t position_ = 0;
  size_t fail_at_ = static_cast<size_t>(-1);
  HRESULT failure_ = S_OK;
  ULONG largest_request_ = 0;
};

// Markup made on the fly, never held whole: head, then count times filler, then tail.
class RepeatedByteStream : public MemoryStream {
 public:
  RepeatedByteStream(std::string head, size_t count, char filler, std::string tail);

 protected:
  size_t Produce(char* into, size_t offset, size_t count) override;

 private:
  std::string head_;
  size_t count_;
  char filler_;
  std::string tail_;
};

// An object that answers IStream only (not ISequentialStream), over bytes.
class IStreamOnly : public xps_test::StreamStubs<ComObjectBase<IStream>> {
 public:
  explicit IStreamOnly(std::string bytes) : bytes_(std::move(bytes)) {}
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

// Records each callback: "start {uri}local qname [qname{uri}local=value ...]",
// "end {uri}local qname", "chars text", "pi target data", "map p=uri", "unmap p",
// "startDocument", "endDocument". Fails the callback numbered failAt (0-based) with
// failure.
class Recorder : public ComObjectBase<ISAXContentHandler> {
 public:
  Recorder() = default;
  void FailAt(size_t event, HRESULT failure) {
    fail_at_ = event;
    failure_ = failure;
  }
  // Only start and end tags and character data (adjacent pieces joined).
  std::vector<std::string> Markup() const;

  std::vector<std::string> events;

  HRESULT putDocumentLocator(ISAXLocator*) override { return S_OK; }
  HRESULT startDocument() override;
  HRESULT endDocument() override;
  HRESULT startPrefixMapping(const WCHAR* prefix,
                             int prefixLength,
                             const WCHAR* uri,
                             int uriLength) override;
  HRESULT endPrefixMapping(const WCHAR* prefix, int prefixLength) override;
  HRESULT startElement(const WCHAR* uri,
                       int uriLength,
                       const WCHAR* local,
                       int localLength,
                       const WCHAR* qName,
                       int qNameLength,
                       ISAXAttributes* attributes) override;
  HRESULT endElement(const WCHAR* uri,
                     int uriLength,
                     const WCHAR* local,
                     int localLength,
                     const WCHAR* qName,
                     int qNameLength) override;
  HRESULT characters(const WCHAR* text, int length) override;
  HRESULT ignorableWhitespace(const WCHAR* text, int length) override;
  HRESULT processingInstruction(const WCHAR* target,
                                int targetLength,
                                const WCHAR* data,
                                int dataLength) override;
  HRESULT skippedEntity(const WCHAR* name, int length) override;

 private:
  HRESULT Record(std::string event);
  size_t fail_at_ = static_cast<size_t>(-1);
  HRESULT failure_ = S_OK;
};

// Parses the stream with a new SAXXMLReader60 into handler (may be null).
HRESULT ParseStream(ISequentialStream* stream, ISAXContentHandler* handler);
// Parses bytes with a new SAXXMLReader60 into handler (may be null).
HRESULT ParseBytes(const std::string& bytes,
                   ISAXContentHandler* handler,
                   ULONG chunk = 0xFFFFFFFFu);
