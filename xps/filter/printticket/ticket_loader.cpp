#include "xps/filter/printticket/ticket_loader.h"

#include "xps/filter/framework/bounded_stream.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/variant.h"
#include "xps/filter/printticket/merge_dom_calls.h"
#include "xps/filter/printticket/ticket_element_counter.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/com/hglobal_stream.h"
#include "xps/platform/msxml/dom_parse_error.h"
#include "xps/platform/msxml/sax_interfaces.h"

namespace {

// The fewest bytes an element takes ("<a/>"): a text of no more than this for each element
// the limit allows cannot hold more elements than that, and is not counted first.
constexpr uint64_t kMinElementBytes = 4;
constexpr uint64_t kUncountedBytes = kMinElementBytes * kMaxTicketElements;

constexpr ULONG kReadBlockBytes = 16 * 1024;

HRESULT SeekToStart(IStream* stream) {
  LARGE_INTEGER start = {};
  return stream->Seek(start, STREAM_SEEK_SET, nullptr);
}

// The text of source, from where it stands, in a new memory stream at its start, and its
// length. E_TICKET_TOO_LARGE for a text longer than kMaxTicketBytes.
HRESULT ReadTicketText(IUnknown* source, IStream** text, uint64_t* length) {
  *length = 0;
  CXDComPtr<CXDBoundedStream> bounded;
  RETURN_IF_FAILED(CXDBoundedStream::Create(source, kMaxTicketBytes, bounded.Put()));
  CXDComPtr<IStream> memory;
  RETURN_IF_FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.Put()));
  char block[kReadBlockBytes];
  for (;;) {
    ULONG got = 0;
    const HRESULT hr = bounded->Read(block, kReadBlockBytes, &got);
    if (bounded->Exceeded())
      return E_TICKET_TOO_LARGE;
    RETURN_IF_FAILED(hr);
    if (got == 0)
      break;
    ULONG written = 0;
    RETURN_IF_FAILED(memory->Write(block, got, &written));
    if (written != got)
      return STG_E_MEDIUMFULL;
    *length += got;
  }
  RETURN_IF_FAILED(SeekToStart(memory));
  *text = memory.Detach();
  return S_OK;
}

// E_TICKET_TOO_LARGE when the text holds more than kMaxTicketElements elements. A text
// that does not parse is left to the DOM, which reports why.
HRESULT CountElements(IStream* text) {
  CXDComPtr<CXDTicketElementCounter> counter;
  RETURN_IF_FAILED(CXDTicketElementCounter::Create(kMaxTicketElements, counter.Put()));
  CXDComPtr<ISAXXMLReader> reader;
  RETURN_IF_FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                    reader.PutVoid()));
  RETURN_IF_FAILED(reader->putContentHandler(counter.Get()));
  const CXDVariant from(text);
  reader->parse(from.Get());
  if (counter->PastTheLimit())
    return E_TICKET_TOO_LARGE;
  return SeekToStart(text);
}

// The parser refused the text for a limit of its own, not for its form: an element of
// more attributes, or nesting deeper, than it reads. Such a ticket is refused as one of
// too many elements is, so that every filter ends the job for it alike.
bool IsBeyondReaderLimits(IXMLDOMParseError* error) {
  LONG code = 0;
  if (error == nullptr || FAILED(error->get_errorCode(&code)))
    return false;
  const uint32_t bits = static_cast<uint32_t>(code);
  return bits == kParseErrorTooManyAttributes || bits == kParseErrorTooDeep;
}

// Counts the elements below node into *count, stopping once it passes limit.
HRESULT CountTreeElements(IXMLDOMNode* node, LONG limit, LONG* count) {
  HRESULT result = S_OK;
  RETURN_IF_FAILED(ForEachChild(node, [&](IXMLDOMNode* child) {
    DOMNodeType type = NODE_INVALID;
    if (SUCCEEDED(child->get_nodeType(&type)) && type == NODE_ELEMENT) {
      ++*count;
      result = CountTreeElements(child, limit, count);
    }
    return SUCCEEDED(result) && *count <= limit;
  }));
  return result;
}

}  // namespace

HRESULT CheckTicketSize(IXMLDOMNode* document) {
  if (document == nullptr)
    return E_POINTER;
  LONG elements = 0;
  RETURN_IF_FAILED(CountTreeElements(document, kMaxTicketElements, &elements));
  return elements <= kMaxTicketElements ? S_OK : E_TICKET_TOO_LARGE;
}

HRESULT LoadTicketDocument(IUnknown* source,
                           bool preserveWhiteSpace,
                           IXMLDOMDocument2** document,
                           IXMLDOMParseError** parseError) {
  if (document != nullptr)
    *document = nullptr;
  if (parseError != nullptr)
    *parseError = nullptr;
  if (source == nullptr || document == nullptr)
    return E_POINTER;
  try {
    CXDComPtr<IStream> text;
    uint64_t length = 0;
    RETURN_IF_FAILED(ReadTicketText(source, text.Put(), &length));
    if (length > kUncountedBytes)
      RETURN_IF_FAILED(CountElements(text));
    CXDComPtr<IXMLDOMDocument2> loaded;
    RETURN_IF_FAILED(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_ALL,
                                      IID_IXMLDOMDocument2, loaded.PutVoid()));
    if (preserveWhiteSpace)
      RETURN_IF_FAILED(loaded->put_preserveWhiteSpace(VARIANT_TRUE));
    const CXDVariant from(text.Get());
    VARIANT_BOOL parsed = VARIANT_FALSE;
    RETURN_IF_FAILED(loaded->load(from.Get(), &parsed));
    if (parsed != VARIANT_TRUE) {
      CXDComPtr<IXMLDOMParseError> error;
      loaded->get_parseError(error.Put());
      const HRESULT hr = IsBeyondReaderLimits(error.Get()) ? E_TICKET_TOO_LARGE : E_FAIL;
      if (parseError != nullptr)
        *parseError = error.Detach();
      return hr;
    }
    *document = loaded.Detach();
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
