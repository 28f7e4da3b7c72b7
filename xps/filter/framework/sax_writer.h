// CXDSaxWriter: the base of every handler that rewrites page markup while the SAX
// reader parses it. Its callbacks succeed and do nothing; derived handlers write their
// markup with WriteString, which turns the text into UTF-8 and gathers it into a
// 64 KiB buffer so that the part's write stream gets few, large writes.
//
// Once a write to the stream has failed, the writer keeps that failure: every later
// WriteString and endDocument answer it and write nothing, so a part with a hole in it
// can never end in success.
#pragma once

#include <memory>
#include <string_view>

#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/pipeline/print_stream.h"

class CXDSaxWriter : public CXDComObject<ISAXContentHandler> {
 public:
  // Bytes gathered before they are written to the stream.
  static constexpr UINT kBufferBytes = 0x10000;

  CXDSaxWriter();

  // Writes text as UTF-8 to stream, through the buffer. Bytes still waiting for another
  // stream are written to that stream first. A text larger than the buffer goes
  // straight to the stream, after what waits. text or stream null: E_POINTER; an empty
  // text: E_FAIL and nothing changes. A stream that takes fewer bytes than it was given
  // fails the write (E_FAIL).
  HRESULT WriteString(CXDWideString* text, IPrintWriteStream* stream);
  // WriteString for a text that the handler holds with its length: the same bytes, the
  // same order and the same answers, converted straight into the buffer. stream null:
  // E_POINTER; an empty text: E_FAIL.
  HRESULT WriteText(std::u16string_view text, IPrintWriteStream* stream);

  HRESULT putDocumentLocator(ISAXLocator* pLocator) override;
  HRESULT startDocument() override;
  // Writes what is still buffered; a failure of that write is the result.
  HRESULT endDocument() override;
  HRESULT startPrefixMapping(const WCHAR* pwchPrefix,
                             int cchPrefix,
                             const WCHAR* pwchUri,
                             int cchUri) override;
  HRESULT endPrefixMapping(const WCHAR* pwchPrefix, int cchPrefix) override;
  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR* pwchQName,
                       int cchQName,
                       ISAXAttributes* pAttributes) override;
  HRESULT endElement(const WCHAR* pwchNamespaceUri,
                     int cchNamespaceUri,
                     const WCHAR* pwchLocalName,
                     int cchLocalName,
                     const WCHAR* pwchQName,
                     int cchQName) override;
  HRESULT characters(const WCHAR* pwchChars, int cchChars) override;
  HRESULT ignorableWhitespace(const WCHAR* pwchChars, int cchChars) override;
  HRESULT processingInstruction(const WCHAR* pwchTarget,
                                int cchTarget,
                                const WCHAR* pwchData,
                                int cchData) override;
  HRESULT skippedEntity(const WCHAR* pwchName, int cchName) override;

 protected:
  ~CXDSaxWriter() override;

  // Writes the XML declaration that begins a markup part; E_FAIL without a stream.
  HRESULT WriteXmlDeclaration(IPrintWriteStream* stream);

 private:
  HRESULT Flush();
  HRESULT WriteThrough(IPrintWriteStream* stream, const BYTE* bytes, ULONG count);
  // Converts a text larger than the buffer on its own and writes it after what waits.
  HRESULT WriteLarge(std::u16string_view text, ULONG count, IPrintWriteStream* stream);

  // The stream the buffered bytes belong to; borrowed: whoever made the handler keeps
  // the stream alive while it lives.
  IPrintWriteStream* stream_ = nullptr;
  UINT used_ = 0;
  // Null when it could not be allocated: every write then goes straight through.
  std::unique_ptr<BYTE[]> buffer_;
  HRESULT write_failure_ = S_OK;
};
