// DOMDocument60: a document over a libxml2 tree, made by CoCreateInstance.
#pragma once

#include <memory>

#include "xps/platform/msxml/dom_node.h"
#include "xps/platform/msxml/dom_parse_error.h"
#include "xps/platform/msxml/dom_settings.h"

// The class table's entry for CLSID_DOMDocument60.
HRESULT CreateDomDocument60(REFIID riid, void** ppv);

class DomDocument final : public DomNode<IXMLDOMDocument2> {
 public:
  static HRESULT Create(REFIID riid, void** ppv);

  // IStream is answered by a new stream over the document's markup.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

  // IXMLDOMDocument
  HRESULT get_documentElement(IXMLDOMElement** documentElement) override;
  HRESULT createElement(BSTR tagName, IXMLDOMElement** element) override;
  HRESULT createAttribute(BSTR name, IXMLDOMAttribute** attribute) override;
  HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) override;
  HRESULT get_parseError(IXMLDOMParseError** errorObj) override;
  HRESULT get_preserveWhiteSpace(VARIANT_BOOL* isPreserving) override;
  HRESULT put_preserveWhiteSpace(VARIANT_BOOL isPreserving) override;
  HRESULT load(VARIANT xmlSource, VARIANT_BOOL* isSuccessful) override;
  HRESULT loadXML(BSTR bstrXML, VARIANT_BOOL* isSuccessful) override;

  // IXMLDOMDocument2
  HRESULT setProperty(BSTR name, VARIANT value) override;
  HRESULT getProperty(BSTR name, VARIANT* value) override;

 private:
  explicit DomDocument(const std::shared_ptr<DomSettings>& settings);
  ~DomDocument() override;
  void* Find(REFIID riid) override;

  // Shows a new tree (an empty one when document is null).
  void Adopt(xmlDocPtr document);
  HRESULT FinishLoad(HRESULT parsed, xmlDocPtr document, VARIANT_BOOL* isSuccessful);
  HRESULT CreateElementNode(const std::string& name, const std::string& uri, IXMLDOMNode** node);
  HRESULT CreateAttributeNode(const std::string& name, const std::string& uri, IXMLDOMNode** node);

  const std::shared_ptr<DomSettings> settings_;
  DomParseErrorInfo parse_error_;
};
