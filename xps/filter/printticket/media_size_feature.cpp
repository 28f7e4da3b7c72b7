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

// Scored properties that refer to root parameters holding the size.
HRESULT WriteCustomSize(CXDPrintSchemaDom& ticket,
                        const CXDMediaSize& media,
                        IXMLDOMElement* feature,
                        IXMLDOMElement* option) {
  for (const CXDMediaDimension& dimension : kMediaDimensions) {
    CXDComPtr<IXMLDOMElement> property;
    RETURN_IF_FAILED(ticket.CreatePskScoredProperty(dimension.property, property.Put()));
    CXDComPtr<IXMLDOMElement> reference;
    RETURN_IF_FAILED(ticket.CreatePskParameterRef(dimension.parameter, reference.Put()));
    RETURN_IF_FAILED(AppendChild(property, reference));
    RETURN_IF_FAILED(AppendChild(option, property));
  }
  RETURN_IF_FAILED(ticket.AppendToRoot(kPrintTicketElement, feature));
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

// The size as scored properties of the option.
HRESULT WriteFixedSize(CXDPrintSchemaDom& ticket,
                       const CXDMediaSize& media,
                       IXMLDOMElement* feature,
                       IXMLDOMElement* option) {
  for (const CXDMediaDimension& dimension : kMediaDimensions) {
    CXDComPtr<IXMLDOMElement> property;
    RETURN_IF_FAILED(ticket.CreatePskScoredPropertyInt(dimension.property, media.*dimension.field,
                                                       property.Put()));
    RETURN_IF_FAILED(AppendChild(option, property));
  }
  return ticket.AppendToRoot(kPrintTicketElement, feature);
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
  if (media->mediaName.Equals(kCustomMediaSize))
    return WriteCustomSize(ticket, *media, feature, option);
  return WriteFixedSize(ticket, *media, feature, option);
}
