// CXDPrintSchemaDom: one print ticket held as a DOM document, with the prefixes under
// which the ticket binds the namespaces of the Print Schema, selection in the framework
// namespace, reads of options and values by keyword name, and the creation and removal
// of Print Schema elements.
//
// An object lives for one read or one write over a document it holds a reference to.
// Construction finds the ticket's prefixes and, when the ticket lacks them, declares the
// private namespaces on its root (zo first, then zodm), under the usual word or, when the
// ticket gives that word to a namespace of its own, under a fresh one ("ns0000", ...);
// nothing else changes the document except the node operations.
//
// Conventions:
// - Keyword names are local names without prefix ("PageZOdmNin1"); the right prefix is
//   put in front. Keyword names are the system's own constants, never ticket text.
// - Every BSTR result belongs to the caller; what a BSTR* held is freed when it is
//   replaced. Node results carry one reference for the caller.
// - Reads answer 0x80070490 (HRESULT_FROM_WIN32(ERROR_NOT_FOUND)) for an absent feature,
//   option, property, value or parameter; the selection helpers answer S_FALSE instead.
// - Created nodes are detached until appended (AppendToRoot, or the caller's appendChild).
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/namespace_kind.h"
#include "xps/platform/msxml/dom_interfaces.h"

class CXDPrintSchemaDom {
 public:
  // Throws CXDException: E_PENDING without a document, the failure of a DOM property,
  // E_FAIL when the framework namespace is not bound to a prefix on a framework root
  // element rootName, or when the first root attribute holding one of the six namespace
  // URIs is not a prefixed declaration; the failure of a declaration it had to add.
  CXDPrintSchemaDom(const WCHAR* rootName, IXMLDOMDocument2* document);
  virtual ~CXDPrintSchemaDom() = default;
  CXDPrintSchemaDom(const CXDPrintSchemaDom&) = delete;
  CXDPrintSchemaDom& operator=(const CXDPrintSchemaDom&) = delete;

  // The prefix of kind 0 to 3, with its colon ("" when the ticket has none); 4 gives
  // E_FAIL, other kinds E_INVALIDARG.
  HRESULT GetPrefix(int kind, BSTR* prefix);
  // The NamespaceKind of a qualified name's prefix: psf, psk, zodm or zo when the name
  // begins with that prefix of the ticket; psk for any other name.
  HRESULT GetNamespaceKind(const WCHAR* qualifiedName, int* kind);

  // The first node the XPath selects; S_FALSE and null when none.
  HRESULT SelectSingleNode(const WCHAR* xpath, IXMLDOMNode** node);
  // Every framework element of that local name in the document.
  HRESULT SelectNodes(const WCHAR* localName, IXMLDOMNodeList** list);
  // S_FALSE when the node has no such attribute.
  HRESULT GetAttributeText(IXMLDOMNode* node, const WCHAR* attributeName, BSTR* text);
  // The value of the ScoredProperty or Property the XPath selects: its Value, or the Value
  // of the ParameterInit its ParameterRef names. S_FALSE when absent; S_OK and null for
  // an empty value.
  HRESULT GetNodeValue(const WCHAR* xpath, BSTR* value);

  // Values of zodm scored properties anywhere below a zodm feature.
  HRESULT GetScoredPropertyValue(const WCHAR* feature, const WCHAR* scoredProperty, BSTR* value);
  // The value as a signed decimal number (leading blanks and a sign allowed, stops at the
  // first other character, saturates at the 32-bit range; no digits give 0).
  HRESULT GetScoredPropertyInt(const WCHAR* feature, const WCHAR* scoredProperty, int* value);
  // The value of the framework Property named prefix-of-kind + property.
  HRESULT GetPropertyValueOfKind(int kind, const WCHAR* property, BSTR* value);
  // The same for a zodm property.
  HRESULT GetPropertyValue(const WCHAR* property, BSTR* value);

  // The selected option of a zodm feature (its Option's name, or the value of its
  // zodm:OptionName scored property), without the zodm prefix. An empty option gives
  // E_INVALIDARG.
  HRESULT GetOptionName(const WCHAR* feature, BSTR* option);
  // The same for a feature named prefix-of-kind + feature, with any prefix removed.
  HRESULT GetOptionNameOfKind(int kind, const WCHAR* feature, BSTR* option);
  // The selected option of a zodm sub-feature anywhere below a zodm feature.
  HRESULT GetSubFeatureOptionName(const WCHAR* feature, const WCHAR* subFeature, BSTR* option);

  // Removes the first occurrence of the zodm prefix, wherever it stands.
  HRESULT StripZodmPrefix(BSTR* text);
  // Removes everything up to and including the first colon.
  HRESULT StripPrefix(BSTR* text);

  // One detached element of that qualified name and namespace; element may be null.
  HRESULT CreateElement(const WCHAR* qualifiedName,
                        const WCHAR* namespaceUri,
                        IXMLDOMElement** element);
  // Attaches an attribute (namespaceUri may be null: no namespace) holding value
  // literally.
  HRESULT AddAttribute(IXMLDOMElement* element,
                       const WCHAR* qualifiedName,
                       const WCHAR* namespaceUri,
                       const WCHAR* value);

  // A Feature named with the zodm, zo or psk prefix holding one Option, unnamed or named
  // with the same prefix (the psk form: the prefix of optionKind). Both elements go to
  // the out pointers as soon as they exist.
  HRESULT CreateZodmFeature(const WCHAR* feature,
                            IXMLDOMElement** featureElement,
                            IXMLDOMElement** optionElement);
  HRESULT CreateZodmFeatureWithOption(const WCHAR* feature,
                                      const WCHAR* option,
                                      IXMLDOMElement** featureElement,
                                      IXMLDOMElement** optionElement);
  HRESULT CreateZoFeature(const WCHAR* feature,
                          IXMLDOMElement** featureElement,
                          IXMLDOMElement** optionElement);
  HRESULT CreateZoFeatureWithOption(const WCHAR* feature,
                                    const WCHAR* option,
                                    IXMLDOMElement** featureElement,
                                    IXMLDOMElement** optionElement);
  HRESULT CreatePskFeature(const WCHAR* feature,
                           IXMLDOMElement** featureElement,
                           IXMLDOMElement** optionElement);
  HRESULT CreatePskFeatureWithOption(const WCHAR* feature,
                                     const WCHAR* option,
                                     int optionKind,
                                     IXMLDOMElement** featureElement,
                                     IXMLDOMElement** optionElement);

  HRESULT CreatePskParameterRef(const WCHAR* name, IXMLDOMElement** element);
  HRESULT CreatePskScoredProperty(const WCHAR* name, IXMLDOMElement** element);
  HRESULT CreateZodmScoredProperty(const WCHAR* name, IXMLDOMElement** element);
  // A ScoredProperty holding a Value of xsi:type xsd-prefix + typeName with text.
  HRESULT CreatePskScoredPropertyValue(const WCHAR* name,
                                       const WCHAR* typeName,
                                       const WCHAR* text,
                                       IXMLDOMElement** element);
  HRESULT CreateZodmScoredPropertyValue(const WCHAR* name,
                                        const WCHAR* typeName,
                                        const WCHAR* text,
                                        IXMLDOMElement** element);
  HRESULT CreatePskScoredPropertyInt(const WCHAR* name, int number, IXMLDOMElement** element);
  HRESULT CreateZodmScoredPropertyInt(const WCHAR* name, int number, IXMLDOMElement** element);
  // A ParameterInit holding a Value; handed out only when complete.
  HRESULT CreatePskParameterInit(const WCHAR* name,
                                 const WCHAR* typeName,
                                 const WCHAR* text,
                                 IXMLDOMElement** element);
  HRESULT CreatePskParameterInitInt(const WCHAR* name, int number, IXMLDOMElement** element);

  // Appends node as the last child of the document element psf-prefix + rootName; E_FAIL
  // when the document element is not that one.
  HRESULT AppendToRoot(const WCHAR* rootName, IXMLDOMNode* node);
  // S_FALSE when the node has no parent.
  HRESULT RemoveNode(IXMLDOMNode* node);
  // Removes every Feature named keywordPrefix + feature; S_FALSE once none is left.
  HRESULT RemoveFeatures(const WCHAR* keywordPrefix, const WCHAR* feature);
  HRESULT RemovePskFeature(const WCHAR* feature);
  HRESULT RemoveZodmFeature(const WCHAR* feature);
  HRESULT RemoveZoFeature(const WCHAR* feature);
  // Removes the first ParameterInit named prefix-of-kind + name; S_FALSE when none.
  HRESULT RemoveParameterInit(int kind, const WCHAR* name);

 protected:
  IXMLDOMDocument2* Document() const { return document_.Get(); }
  // The stored prefixes, with their colon, "" when the ticket binds none.
  const WCHAR* PsfPrefix() const { return psfPrefix_.Text(); }
  const WCHAR* PskPrefix() const { return pskPrefix_.Text(); }
  const WCHAR* ZodmPrefix() const { return zodmPrefix_.Text(); }
  const WCHAR* ZoPrefix() const { return zoPrefix_.Text(); }
  const WCHAR* XsiPrefix() const { return xsiPrefix_.Text(); }
  const WCHAR* XsdPrefix() const { return xsdPrefix_.Text(); }

 private:
  void Construct();
  HRESULT SetSelectionNamespace(const WCHAR* prefix);
  HRESULT FindRootElement(IXMLDOMNode** root);
  HRESULT FindNamespacePrefix(const WCHAR* uri, CXDBstr* prefix);
  // Declares uri on the root under word, or under a fresh name when the ticket already
  // binds word to another namespace; *prefix becomes the name taken, with its colon.
  HRESULT DeclarePrivateNamespace(const WCHAR* word, const WCHAR* uri, CXDBstr* prefix);
  const WCHAR* PrefixOfKind(int kind) const;

  HRESULT ReadParameterValue(IXMLDOMNode* scoredProperty, CXDBstr* value);
  HRESULT ReadOptionName(const WCHAR* query, bool stripZodm, BSTR* option);
  // The selected option of a zodm feature, or of its zodm sub-feature when subFeature is
  // not null, without the zodm prefix.
  HRESULT ReadZodmOptionName(const WCHAR* feature, const WCHAR* subFeature, BSTR* option);
  // The value of a zodm scored property below a zodm feature; 0x80070490 when absent,
  // E_INVALIDARG for an empty name.
  HRESULT ReadScoredPropertyText(const WCHAR* feature, const WCHAR* scoredProperty, CXDBstr* value);
  // The argument checks and the exception edge of the public feature creators; a null
  // optionPrefix makes an unnamed Option.
  HRESULT CreateCheckedFeature(const WCHAR* featurePrefix,
                               const WCHAR* feature,
                               const WCHAR* optionPrefix,
                               const WCHAR* option,
                               IXMLDOMElement** featureElement,
                               IXMLDOMElement** optionElement);
  HRESULT CreateFeature(const WCHAR* featurePrefix,
                        const WCHAR* feature,
                        const WCHAR* optionPrefix,
                        const WCHAR* option,
                        IXMLDOMElement** featureElement,
                        IXMLDOMElement** optionElement);
  HRESULT CreateNamedElement(const WCHAR* localName,
                             const WCHAR* namePrefix,
                             const WCHAR* name,
                             IXMLDOMElement** element);
  HRESULT CreateValue(const WCHAR* typeName, const WCHAR* text, IXMLDOMElement** value);
  HRESULT CreateScoredPropertyValue(const WCHAR* namePrefix,
                                    const WCHAR* name,
                                    const WCHAR* typeName,
                                    const WCHAR* text,
                                    IXMLDOMElement** element);
  HRESULT CreateScoredProperty(const WCHAR* namePrefix,
                               const WCHAR* name,
                               IXMLDOMElement** element);
  HRESULT CreateScoredPropertyInt(const WCHAR* namePrefix,
                                  const WCHAR* name,
                                  int number,
                                  IXMLDOMElement** element);

  CXDComPtr<IXMLDOMDocument2> document_;
  CXDBstr rootName_;
  CXDBstr xsdPrefix_;
  CXDBstr xsiPrefix_;
  CXDBstr psfPrefix_;
  CXDBstr zodmPrefix_;
  CXDBstr pskPrefix_;
  CXDBstr zoPrefix_;
};
