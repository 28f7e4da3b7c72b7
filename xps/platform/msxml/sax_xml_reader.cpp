/*
 * Creates the reader object and runs its parses. parse takes the stream out of the VARIANT and
 * holds it for the call, while a SaxParse made for that call reports to the handler set earlier.
 * Failures leave as HRESULTs, std::bad_alloc included.
 */
#include "xps/platform/msxml/sax_xml_reader.h"

#include <new>

#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/sax_parse.h"

namespace {

// The stream inside the VARIANT: an ISequentialStream, or an IStream that only
// answers for itself.
HRESULT StreamOf(const VARIANT& input, SaxComOwner<ISequentialStream>* stream) {
  if (input.vt != VT_UNKNOWN || input.punkVal == nullptr)
    return E_INVALIDARG;
  ISequentialStream* sequential = nullptr;
  if (SUCCEEDED(input.punkVal->QueryInterface(IID_ISequentialStream,
                                              reinterpret_cast<void**>(&sequential)))) {
    stream->reset(sequential);
    return S_OK;
  }
  IStream* full = nullptr;
  if (SUCCEEDED(input.punkVal->QueryInterface(IID_IStream, reinterpret_cast<void**>(&full)))) {
    stream->reset(full);
    return S_OK;
  }
  return E_INVALIDARG;
}

}  // namespace

// Takes the new reference before reset lets go of the old one, so setting the same handler again
// cannot destroy it. Null clears the handler.
HRESULT SaxXmlReader::putContentHandler(ISAXContentHandler* pHandler) {
  if (pHandler != nullptr)
    pHandler->AddRef();
  handler_.reset(pHandler);
  return S_OK;
}

HRESULT SaxXmlReader::parse(VARIANT varInput) {
  // Refuses a handler callback that calls parse again on this reader.
  if (parsing_)
    return E_UNEXPECTED;
  SaxComOwner<ISequentialStream> stream;
  RETURN_IF_FAILED(StreamOf(varInput, &stream));
  parsing_ = true;
  HRESULT hr = S_OK;
  try {
    SaxParse run(handler_.get());
    hr = run.Run(stream.get());
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  parsing_ = false;
  return hr;
}

HRESULT CreateSaxXmlReader(REFIID riid, void** ppv) {
  if (ppv == nullptr)
    return E_POINTER;
  *ppv = nullptr;
  SaxXmlReader* reader = new (std::nothrow) SaxXmlReader();
  if (reader == nullptr)
    return E_OUTOFMEMORY;
  const HRESULT hr = reader->QueryInterface(riid, ppv);
  // Drops the creation reference: the caller's remains on success, and a failed QueryInterface
  // leaves none.
  reader->Release();
  return hr;
}
