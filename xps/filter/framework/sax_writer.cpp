/*
 * Turns UTF-16 markup into UTF-8 and gathers it in one buffer in front of a print stream.
 * WriteString reduces its argument to a view for WriteText, which appends to the buffer or hands
 * an oversized text to WriteLarge; the stream itself is called only in WriteThrough. The buffered
 * bytes, their count and the stream they belong to form one state, so the stream is changed only
 * after the old one's bytes were flushed. The destructor does not flush: endDocument must run for
 * the last bytes to go out.
 */
#include "xps/filter/framework/sax_writer.h"

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/new_owned.h"
#include "xps/filter/framework/utf8_output.h"
#include "xps/platform/win32/code_page.h"

namespace {

// The most UTF-8 bytes that one UTF-16 unit gives: three for a character of the Basic
// Multilingual Plane or a lone surrogate (U+FFFD), four for a pair of two units.
constexpr size_t kMaxUtf8PerUnit = 3;

}  // namespace

CXDSaxWriter::CXDSaxWriter() : CXDComObject<ISAXContentHandler>(IID_ISAXContentHandler) {
  // Without a buffer every write goes straight through.
  (void)NewOwnedBytes(kBufferBytes, &buffer_);
}

CXDSaxWriter::~CXDSaxWriter() = default;

HRESULT CXDSaxWriter::WriteString(CXDWideString* text, IPrintWriteStream* stream) {
  if (text == nullptr || stream == nullptr)
    return E_POINTER;
  if (FAILED(write_failure_))
    return write_failure_;
  // GetBuffer may have to make the string's first block and can throw; the exception must not
  // leave through an HRESULT interface.
  try {
    const WCHAR* buffer = text->GetBuffer();
    return WriteText(std::u16string_view(buffer, static_cast<size_t>(text->GetLength())), stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDSaxWriter::WriteText(std::u16string_view text, IPrintWriteStream* stream) {
  if (stream == nullptr)
    return E_POINTER;
  if (FAILED(write_failure_))
    return write_failure_;
  // WideCharToMultiByte takes its length as an int and rejects 0. This failure is not kept in
  // write_failure_, so later writes go on normally.
  if (text.empty() || text.size() > static_cast<size_t>(INT32_MAX))
    return E_FAIL;
  const int length = static_cast<int>(text.size());
  // With 65000 bytes waiting, 536 are free and 536 / 3 = 178 units are sure to fit; 179 take the
  // measured path below. The first write takes that path too, because stream_ is still null.
  if (buffer_ && stream == stream_ && text.size() <= (kBufferBytes - used_) / kMaxUtf8PerUnit) {
    // Whatever its UTF-8 length, the text fits behind what waits: no flush can be due,
    // so it is converted into the buffer without being measured first.
    char* into = reinterpret_cast<char*>(buffer_.get() + used_);
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, into,
                                      static_cast<int>(kBufferBytes - used_), nullptr, nullptr);
    if (n <= 0)
      return E_FAIL;
    used_ += static_cast<UINT>(n);
    return S_OK;
  }
  // Measured first, so that the bytes can be converted straight to where they go.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0)
    return E_FAIL;
  const ULONG count = static_cast<ULONG>(n);
  // A text of exactly kBufferBytes still goes through the buffer, filling it completely.
  if (!buffer_ || count > kBufferBytes)
    return WriteLarge(text, count, stream);
  // What waits belongs to the stream it was written for, never to this one.
  if (stream != stream_)
    RETURN_IF_FAILED(Flush());
  // Set only after the flush above, because Flush writes to stream_: the other order would send
  // the old stream's bytes to the new one.
  stream_ = stream;
  // With 65000 bytes waiting and a count of 600, the sum 65600 exceeds 65536, so the buffer is
  // emptied and the text starts at its beginning.
  if (used_ + count > kBufferBytes)
    RETURN_IF_FAILED(Flush());
  char* into = reinterpret_cast<char*>(buffer_.get() + used_);
  if (WideCharToMultiByte(CP_UTF8, 0, text.data(), length, into, n, nullptr, nullptr) != n)
    return E_FAIL;
  // Advanced only once the conversion gave the measured size, so bytes of a failed conversion are
  // never counted as waiting.
  used_ += count;
  return S_OK;
}

// Converts before it touches the buffer, so a failed allocation or conversion leaves the waiting
// bytes and stream_ as they were. It also serves texts of every size when there is no buffer.
HRESULT CXDSaxWriter::WriteLarge(std::u16string_view text, ULONG count, IPrintWriteStream* stream) {
  std::unique_ptr<BYTE[]> bytes;
  RETURN_IF_FAILED(NewOwnedBytes(count, &bytes));
  const int n = static_cast<int>(count);
  if (WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                          reinterpret_cast<char*>(bytes.get()), n, nullptr, nullptr) != n) {
    return E_FAIL;
  }
  if (!buffer_)
    return WriteThrough(stream, bytes.get(), count);
  if (stream != stream_)
    RETURN_IF_FAILED(Flush());
  stream_ = stream;
  // Keeps the order of the output when the stream is unchanged; after a switch the buffer is
  // already empty and this does nothing.
  RETURN_IF_FAILED(Flush());
  return WriteThrough(stream, bytes.get(), count);
}

HRESULT CXDSaxWriter::Flush() {
  if (used_ == 0)
    return S_OK;
  const UINT count = used_;
  // Emptied before the write, so the bytes are not sent a second time if the write fails;
  // WriteThrough records that failure.
  used_ = 0;
  return WriteThrough(stream_, buffer_.get(), count);
}

HRESULT CXDSaxWriter::WriteThrough(IPrintWriteStream* stream, const BYTE* bytes, ULONG count) {
  if (FAILED(write_failure_))
    return write_failure_;
  ULONG written = 0;
  HRESULT hr = stream->WriteBytes(bytes, count, &written);
  // A short write is a failure here and is not continued. As written starts at 0, a stream that
  // succeeds without setting it fails as well.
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

// startDocument does not call this, so a derived handler must do so before its other markup. The
// temporary string may go at return, as its text has by then been converted.
HRESULT CXDSaxWriter::WriteXmlDeclaration(IPrintWriteStream* stream) {
  if (stream == nullptr)
    return E_FAIL;
  try {
    CXDWideString declaration(kXmlDeclaration);
    return WriteString(&declaration, stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDSaxWriter::endDocument() {
  // Tested before Flush, which answers S_OK for an empty buffer and would hide an earlier failed
  // write.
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
