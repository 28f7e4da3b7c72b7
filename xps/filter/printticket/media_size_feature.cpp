#include "xps/filter/printticket/media_size_feature.h"

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/printticket/namespace_kind.h"
#include "xps/filter/printticket/ticket_keywords.h"

namespace {

// One dimension of a media size: its scored property and the parameter a custom size
// names.
struct CXDMediaDimension {
  const WCHAR* property;
  const WCHAR* parameter;
  int32_t CXDMediaSize::*field;
};

// Width first, as they are written.
constexpr CXDMediaDimension kMediaDimensions[] = {
    {kMediaSizeWidth, kPageMediaSizeMediaSizeWidth, &CXDMediaSize::width},
    {kMediaSizeHeight, kPageMediaSizeMediaSizeHeight, &CXDMediaSize::height},
};

HRESULT AppendChild(IXMLDOMElement* parent, IXMLDOMNode* child) {
  CXDComPtr<IXMLDOMNode> appended;
  return parent->appendChild(child, appended.Put());
}

// Every ParameterInit of the name, so that no stale size is left for a later reader.
HRESULT RemoveParameterInits(CXDPrintSchemaDom& ticket, const WCHAR* name) {
  HRESULT hr = S_OK;
  do {
    hr = ticket.RemoveParameterInit(kNamespacePsk, name);
  } while (hr == S_OK);
  return hr;
}

// The scored property of one dimension: the number itself, or for a custom size a
// reference to the parameter that holds it.
HRESULT CreateDimension(CXDPrintSchemaDom& ticket,
                        const CXDMediaSize& media,
                        const CXDMediaDimension& dimension,
                        bool custom,
                        CXDComPtr<IXMLDOMElement>* property) {
  if (!custom)
    return ticket.CreatePskScoredPropertyInt(dimension.property, media.*dimension.field,
                                             property->Put());
  RETURN_IF_FAILED(ticket.CreatePskScoredProperty(dimension.property, property->Put()));
  CXDComPtr<IXMLDOMElement> reference;
  RETURN_IF_FAILED(ticket.CreatePskParameterRef(dimension.parameter, reference.Put()));
  return AppendChild(*property, reference);
}

// The parameters of a custom size, at the root after its feature.
HRESULT AppendParameters(CXDPrintSchemaDom& ticket, const CXDMediaSize& media) {
  HRESULT hr = S_OK;
  for (const CXDMediaDimension& dimension : kMediaDimensions) {
    CXDComPtr<IXMLDOMElement> init;
    RETURN_IF_FAILED(
        ticket.CreatePskParameterInitInt(dimension.parameter, media.*dimension.field, init.Put()));
    hr = ticket.AppendToRoot(kPrintTicketElement, init);
    RETURN_IF_FAILED(hr);
  }
  return hr;
}

}  // namespace

HRESULT RemoveMediaSizeFeature(CXDPrintSchemaDom& ticket) {
  HRESULT hr = ticket.RemovePskFeature(kPageMediaSize);
  for (const CXDMediaDimension& dimension : kMediaDimensions) {
    RETURN_IF_FAILED(hr);
    hr = RemoveParameterInits(ticket, dimension.parameter);
  }
  return hr;
}

HRESULT WriteMediaSizeFeature(CXDPrintSchemaDom& ticket, const CXDMediaSize* media) {
  if (media == nullptr)
    return E_POINTER;
  if (media->mediaName.IsEmpty())
    return E_INVALIDARG;
  RETURN_IF_FAILED(RemoveMediaSizeFeature(ticket));
  CXDComPtr<IXMLDOMElement> feature;
  CXDComPtr<IXMLDOMElement> option;
  RETURN_IF_FAILED(ticket.CreatePskFeatureWithOption(kPageMediaSize, media->mediaName.Text(),
                                                     media->nameKind, feature.Put(), option.Put()));
  const bool custom = media->mediaName.Equals(kCustomMediaSize);
  for (const CXDMediaDimension& dimension : kMediaDimensions) {
    CXDComPtr<IXMLDOMElement> property;
    RETURN_IF_FAILED(CreateDimension(ticket, *media, dimension, custom, &property));
    RETURN_IF_FAILED(AppendChild(option, property));
  }
  const HRESULT hr = ticket.AppendToRoot(kPrintTicketElement, feature);
  if (FAILED(hr) || !custom)
    return hr;
  return AppendParameters(ticket, *media);
}
