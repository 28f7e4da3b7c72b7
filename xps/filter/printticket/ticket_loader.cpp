#include "xps/filter/printticket/ticket_loader.h"

#include "xps/filter/framework/bounded_stream.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/variant.h"
#include "xps/filter/printticket/merge_dom_calls.h"
#include "xps/platform/com/create_instance.h"

namespace {

// Counts the elements below node into *count, stopping once it passes limit.
HRESULT CountElements(IXMLDOMNode* node, LONG limit, LONG* count) {
  HRESULT result = S_OK;
  RETURN_IF_FAILED(ForEachChild(node, [&](IXMLDOMNode* child) {
    DOMNodeType type = NODE_INVALID;
    if (SUCCEEDED(child->get_nodeType(&type)) && type == NODE_ELEMENT) {
      ++*count;
      result = CountElements(child, limit, count);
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
  RETURN_IF_FAILED(CountElements(document, kMaxTicketElements, &elements));
  return elements <= kMaxTicketElements ? S_OK : E_FAIL;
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
    CXDComPtr<IXMLDOMDocument2> loaded;
    RETURN_IF_FAILED(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_ALL,
                                      IID_IXMLDOMDocument2, loaded.PutVoid()));
    if (preserveWhiteSpace)
      RETURN_IF_FAILED(loaded->put_preserveWhiteSpace(VARIANT_TRUE));
    CXDComPtr<CXDBoundedStream> bounded;
    RETURN_IF_FAILED(CXDBoundedStream::Create(source, kMaxTicketBytes, bounded.Put()));
    CXDVariant from(static_cast<ISequentialStream*>(bounded.Get()));
    VARIANT_BOOL parsed = VARIANT_FALSE;
    const HRESULT hr = loaded->load(from.Get(), &parsed);
    if (bounded->Exceeded())
      return E_FAIL;
    RETURN_IF_FAILED(hr);
    if (parsed != VARIANT_TRUE) {
      if (parseError != nullptr)
        loaded->get_parseError(parseError);
      return E_FAIL;
    }
    RETURN_IF_FAILED(CheckTicketSize(loaded));
    *document = loaded.Detach();
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
