#include "xps/filter/framework/sax_writer.h"

#include <cstring>
#include <new>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/utf8_buffer.h"

CXDSaxWriter::CXDSaxWriter() : CXDComObject<ISAXContentHandler>(IID_ISAXContentHandler) {
  try {
    buffer_.resize(kBufferBytes);
  } catch (const std::bad_alloc&) {
    buffer_.clear();
  }
}

CXDSaxWriter::~CXDSaxWriter() = default;

HRESULT CXDSaxWriter::WriteString(CXDWideString* text, IPrintWriteStream* stream) {
  if (text == nullptr || stream == nullptr)
    return E_POINTER;
  if (FAILED(write_failure_))
    return write_failure_;
  try {
    CXDUtf8Buffer utf8(text);
    const BYTE* bytes = nullptr;
    ULONG count = 0;
    RETURN_IF_FAILED(utf8.Convert(&bytes, &count));
    if (buffer_.empty())
      return WriteThrough(stream, bytes, count);
    // What waits belongs to the stream it was written for, never to this one.
    if (stream != stream_)
      RETURN_IF_FAILED(Flush());
    stream_ = stream;
    if (count > kBufferBytes) {
      RETURN_IF_FAILED(Flush());
      return WriteThrough(stream, bytes, count);
    }
    if (used_ + count > kBufferBytes)
      RETURN_IF_FAILED(Flush());
    std::memcpy(buffer_.data() + used_, bytes, count);
    used_ += count;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDSaxWriter::Flush() {
  if (used_ == 0)
    return S_OK;
  const UINT count = used_;
  used_ = 0;
  return WriteThrough(stream_, buffer_.data(), count);
}

HRESULT CXDSaxWriter::WriteThrough(IPrintWriteStream* stream, const BYTE* bytes, ULONG count) {
  if (FAILED(write_failure_))
    return write_failure_;
  ULONG written = 0;
  HRESULT hr = stream->WriteBytes(bytes, count, &written);
  if (SUCCEEDED(hr) && written != count)
    hr = E_FAIL;
  if (FAILED(hr))
    write_failure_ = hr;
  return hr;
}

HRESULT CXDSaxWriter::putDocumentLocator(ISAXLocator*) {
  return S_OK;
}

HRESULT CXDSaxWriter::startDocument() {
  return S_OK;
}

HRESULT CXDSaxWriter::endDocument() {
  if (FAILED(write_failure_))
    return write_failure_;
  return Flush();
}

HRESULT CXDSaxWriter::startPrefixMapping(const WCHAR*, int, const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDSaxWriter::endPrefixMapping(const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDSaxWriter::startElement(const WCHAR*,
                                   int,
                                   const WCHAR*,
                                   int,
                                   const WCHAR*,
                                   int,
                                   ISAXAttributes*) {
  return S_OK;
}

HRESULT CXDSaxWriter::endElement(const WCHAR*, int, const WCHAR*, int, const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDSaxWriter::characters(const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDSaxWriter::ignorableWhitespace(const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDSaxWriter::processingInstruction(const WCHAR*, int, const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDSaxWriter::skippedEntity(const WCHAR*, int) {
  return S_OK;
}
