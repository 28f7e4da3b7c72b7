/*
 * Merges a delta ticket onto a base ticket and writes the outcome as UTF-8. Both streams are
 * loaded into DOM documents and classified by which has content below its root; the result is then
 * merged, filtered by scope, checked for size and written, in that order. One CXDTicketIndex
 * passes from the merger to the scope filter, so it is declared outside both and outlives them.
 */
#include "xps/filter/printticket/ticket_merge.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/framework/utf8_output.h"
#include "xps/filter/framework/variant.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/printticket/namespace_merger.h"
#include "xps/filter/printticket/ticket_index.h"
#include "xps/filter/printticket/ticket_loader.h"
#include "xps/filter/printticket/ticket_merger.h"
#include "xps/filter/printticket/ticket_scope_filter.h"

namespace {

constexpr WCHAR kParseErrorFormat[] =
    u"MergePrintTicket IXMLDOMParseError: (ErrCode)%x (Reason)%s\n";
// The leading colon, with the test for a position above 0, demands a prefix: "psf:PrintTicket"
// matches at 3, a bare "PrintTicket" not at all.
constexpr WCHAR kRootSuffix[] = u":PrintTicket";
constexpr WCHAR kZoRoot[] = u"zo:PrintTicket";
constexpr WCHAR kZodmRoot[] = u"zodm:PrintTicket";

HRESULT SeekToStart(IStream* stream) {
  LARGE_INTEGER start;
  start.QuadPart = 0;
  return stream->Seek(start, STREAM_SEEK_SET, nullptr);
}

// The parser's code and reason as a new message in *errorText.
void ReportParseError(IXMLDOMParseError* error, BSTR* errorText) {
  LONG code = 0;
  CXDBstr reason;
  // Without a parser report, as when the stream cannot be read, *errorText keeps the value it had,
  // so the caller sets it to null beforehand.
  if (error == nullptr || errorText == nullptr || FAILED(error->get_errorCode(&code)) ||
      FAILED(error->get_reason(reason.Put()))) {
    return;
  }
  CXDWideString message;
  message.Format(kParseErrorFormat, static_cast<unsigned int>(code), reason.Text());
  *errorText = AllocBstrOrThrow(message.GetBuffer());
}

HRESULT MergeLoadedTickets(IXMLDOMDocument2* base,
                           IXMLDOMDocument2* delta,
                           TicketLevel scope,
                           IStream* result) {
  TicketFill fill = kBothFilled;
  RETURN_IF_FAILED(ClassifyTickets(base, delta, &fill));
  // When only the base is empty, the delta document itself becomes the result; otherwise the base
  // does, whether or not anything is merged into it.
  IXMLDOMDocument2* merged = fill == kBaseEmpty ? delta : base;
  // The index of the result: made by the merge's first lookup in the base and kept true by
  // it, then walked by the scope filter; made by the scope filter when nothing merged.
  CXDTicketIndex index;
  if (fill == kBothFilled) {
    CXDNamespaceMerger namespaces;
    RETURN_IF_FAILED(namespaces.Reconcile(base, delta));
    CXDTicketMerger merger(base, &index);
    RETURN_IF_FAILED(merger.Merge(delta));
  }
  // Two empty tickets are written as the base was loaded.
  if (fill != kBothEmpty) {
    // The index is empty here unless the merge ran, and then it mirrors base, which is also
    // merged.
    CXDTicketScopeFilter filter(merged, &index);
    RETURN_IF_FAILED(filter.Filter(scope));
  }
  // Two tickets within the limit can merge into one beyond it, which no later level could
  // then load: the merge is refused here instead.
  RETURN_IF_FAILED(CheckTicketSize(merged));
  // Writing comes last, so that a failure in an earlier step leaves the result stream untouched.
  RETURN_IF_FAILED(WriteMergeResult(merged, result));
  // A success code other than S_OK: callers test it with SUCCEEDED or by name.
  return S_PT_NO_CONFLICT;
}

}  // namespace

HRESULT MergeAndValidateTicket(IStream* base,
                               IStream* delta,
                               TicketLevel scope,
                               IStream* result,
                               BSTR* errorText) {
  if (errorText != nullptr)
    *errorText = nullptr;
  try {
    CXDComPtr<IXMLDOMDocument2> baseTicket;
    // Any load failure, a ticket over the size limit included, becomes the format code. The base
    // is loaded first, so it is the one reported when both are bad.
    if (base == nullptr || FAILED(LoadTicketStream(base, baseTicket.Put(), errorText))) {
      return E_PRINTTICKET_FORMAT;
    }
    CXDComPtr<IXMLDOMDocument2> deltaTicket;
    if (delta == nullptr || FAILED(LoadTicketStream(delta, deltaTicket.Put(), errorText))) {
      return E_DELTA_PRINTTICKET_FORMAT;
    }
    return MergeLoadedTickets(baseTicket, deltaTicket, scope, result);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT LoadTicketStream(IStream* stream, IXMLDOMDocument2** document, BSTR* errorText) {
  if (stream == nullptr || document == nullptr)
    return E_POINTER;
  *document = nullptr;
  try {
    RETURN_IF_FAILED(SeekToStart(stream));
    CXDComPtr<IXMLDOMParseError> error;
    const HRESULT hr = LoadTicketDocument(stream, false, document, error.Put());
    if (FAILED(hr))
      ReportParseError(error, errorText);
    return hr;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT FindTicketRoot(IXMLDOMDocument2* document, IXMLDOMNode** root) {
  if (document == nullptr || root == nullptr)
    return E_POINTER;
  *root = nullptr;
  CXDComPtr<IXMLDOMNodeList> children;
  RETURN_IF_FAILED(document->get_childNodes(children.Put()));
  if (!children)
    return E_FAIL;
  LONG count = 0;
  RETURN_IF_FAILED(children->get_length(&count));
  for (LONG i = 0; i < count; ++i) {
    CXDComPtr<IXMLDOMNode> child;
    RETURN_IF_FAILED(children->get_item(i, child.Put()));
    if (!child)
      continue;
    CXDBstr name;
    RETURN_IF_FAILED(child->get_nodeName(name.Put()));
    // A ticket rooted in a private namespace is no print ticket.
    if (FindSubstring(name.Text(), kZoRoot, 0) >= 0)
      return E_FAIL;
    if (FindSubstring(name.Text(), kZodmRoot, 0) >= 0)
      return E_FAIL;
    // The private roots contain the suffix too ("zo:PrintTicket" has it at 2), so they have to be
    // ruled out before this test.
    if (FindSubstring(name.Text(), kRootSuffix, 0) > 0) {
      *root = child.Detach();
      return S_OK;
    }
  }
  return E_FAIL;
}

bool IsEmptyRoot(IXMLDOMNode* root) {
  if (root == nullptr)
    return true;
  VARIANT_BOOL hasChildren = VARIANT_FALSE;
  // A query that fails counts as empty. Attributes are no child nodes, so a root with nothing but
  // namespace declarations is empty as well.
  return FAILED(root->hasChildNodes(&hasChildren)) || hasChildren != VARIANT_TRUE;
}

HRESULT ClassifyTickets(IXMLDOMDocument2* base, IXMLDOMDocument2* delta, TicketFill* fill) {
  if (fill == nullptr)
    return E_POINTER;
  CXDComPtr<IXMLDOMNode> baseRoot;
  CXDComPtr<IXMLDOMNode> deltaRoot;
  RETURN_IF_FAILED(FindTicketRoot(base, baseRoot.Put()));
  RETURN_IF_FAILED(FindTicketRoot(delta, deltaRoot.Put()));
  const bool baseEmpty = IsEmptyRoot(baseRoot);
  const bool deltaEmpty = IsEmptyRoot(deltaRoot);
  if (baseEmpty) {
    *fill = deltaEmpty ? kBothEmpty : kBaseEmpty;
  } else {
    *fill = deltaEmpty ? kDeltaEmpty : kBothFilled;
  }
  return S_OK;
}

HRESULT WriteMergeResult(IXMLDOMDocument2* document, IStream* stream) {
  if (document == nullptr || stream == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(SeekToStart(stream));
  CXDBstr markup;
  // The DOM returns the markup as UTF-16 whatever encoding the ticket was loaded from;
  // WriteUtf8ToStream does the conversion.
  RETURN_IF_FAILED(document->get_xml(markup.Put()));
  CXDWideString text(markup.Text());
  return WriteUtf8ToStream(&text, stream);
}
