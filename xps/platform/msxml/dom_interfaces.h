// The MSXML 6 DOM interfaces the print-ticket engine works with, and the class ID of
// DOMDocument60 for CoCreateInstance. Method names and argument shapes follow MSXML
// (BSTR in and out, VARIANT_BOOL answers, VARIANT values); IDispatch is left out.
//
// Conventions shared by every method:
// - out pointers are set to null (or emptied) first; a null out pointer is E_POINTER;
// - BSTR and interface results belong to the caller;
// - a property that is absent (no parent, no attribute, no match) answers S_FALSE with a
//   null result, never a failure;
// - names are qualified names ("psf:Feature", "xmlns:psk"), compared whole.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/unknown.h"
#include "xps/platform/com/variant.h"

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12,
};

struct IXMLDOMDocument;
struct IXMLDOMNodeList;
struct IXMLDOMNamedNodeMap;
struct IXMLDOMElement;
struct IXMLDOMAttribute;
struct IXMLDOMParseError;

struct IXMLDOMNode : IUnknown {
  // The qualified name; "#text", "#comment", "#document" and so on for nodes without one.
  virtual HRESULT get_nodeName(BSTR* name) = 0;
  // The text of a text, comment, attribute or processing-instruction node as VT_BSTR;
  // VT_NULL for elements and the document.
  virtual HRESULT get_nodeValue(VARIANT* value) = 0;
  virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
  // S_FALSE and null for the document, a detached node and an attribute.
  virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
  // A live list of the children.
  virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
  virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
  virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
  // A live map of an element's attributes in document order, namespace declarations
  // ("xmlns", "xmlns:p") included; S_FALSE and null for nodes other than elements.
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
  // refChild is VT_EMPTY or VT_NULL to append, or VT_UNKNOWN holding a child of this node.
  // A node that has a parent is first taken from it. outNewChild may be null.
  virtual HRESULT insertBefore(IXMLDOMNode* newChild,
                               VARIANT refChild,
                               IXMLDOMNode** outNewChild) = 0;
  // The removed child stays usable and may be inserted again; oldChild may be null.
  virtual HRESULT removeChild(IXMLDOMNode* childNode, IXMLDOMNode** oldChild) = 0;
  virtual HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) = 0;
  // S_OK and VARIANT_TRUE, or S_FALSE and VARIANT_FALSE for a node without children.
  virtual HRESULT hasChildNodes(VARIANT_BOOL* hasChild) = 0;
  // The document object that made the node; a node keeps it alive. S_FALSE and null for
  // the document itself.
  virtual HRESULT get_ownerDocument(IXMLDOMDocument** document) = 0;
  // A detached copy in the same document, with its attributes; with its subtree when deep.
  virtual HRESULT cloneNode(VARIANT_BOOL deep, IXMLDOMNode** cloneRoot) = 0;
  // The text of the node and its descendants; trimmed when preserveWhiteSpace is off.
  virtual HRESULT get_text(BSTR* text) = 0;
  // Replaces the content by one text node holding text literally (no markup is parsed).
  virtual HRESULT put_text(BSTR text) = 0;
  // Without a data type, the node's text as VT_BSTR.
  virtual HRESULT get_nodeTypedValue(VARIANT* typedValue) = 0;
  // The node as markup, UTF-16, without an XML declaration. It declares what its names
  // need, so that it reads back with the same names and namespaces on its own.
  virtual HRESULT get_xml(BSTR* xmlString) = 0;
  // XPath 1.0 with the document's SelectionNamespaces, relative to this node. The list is a
  // snapshot in document order. A bad expression or an unbound prefix is a failure.
  virtual HRESULT selectNodes(BSTR queryString, IXMLDOMNodeList** resultList) = 0;
  // The first match in document order; S_FALSE and null when nothing matches.
  virtual HRESULT selectSingleNode(BSTR queryString, IXMLDOMNode** resultNode) = 0;
  // Namespace URI, prefix and local name of the node's qualified name ("" when none).
  virtual HRESULT get_namespaceURI(BSTR* namespaceURI) = 0;
  virtual HRESULT get_prefix(BSTR* prefix) = 0;
  virtual HRESULT get_baseName(BSTR* name) = 0;

 protected:
  ~IXMLDOMNode() = default;
};
XPS_DEFINE_IID(IXMLDOMNode,
               0x6fe02d17,
               0x4269,
               0x4c42,
               0xbd,
               0xc8,
               0x5f,
               0x2d,
               0xf8,
               0x80,
               0x38,
               0x34);

struct IXMLDOMNodeList : IUnknown {
  // S_FALSE and null for an index outside the list.
  virtual HRESULT get_item(LONG index, IXMLDOMNode** listItem) = 0;
  virtual HRESULT get_length(LONG* listLength) = 0;
  // The next node of the list's own cursor; S_FALSE and null at the end.
  virtual HRESULT nextNode(IXMLDOMNode** nextItem) = 0;
  virtual HRESULT reset() = 0;

 protected:
  ~IXMLDOMNodeList() = default;
};
XPS_DEFINE_IID(IXMLDOMNodeList,
               0xfce6fc1a,
               0x1997,
               0x4178,
               0x9e,
               0xde,
               0xbc,
               0x4c,
               0xf4,
               0x7a,
               0x46,
               0xa9);

struct IXMLDOMNamedNodeMap : IUnknown {
  // The attribute of that qualified name; S_FALSE and null when there is none.
  virtual HRESULT getNamedItem(BSTR name, IXMLDOMNode** namedItem) = 0;
  virtual HRESULT get_item(LONG index, IXMLDOMNode** listItem) = 0;
  virtual HRESULT get_length(LONG* listLength) = 0;
  virtual HRESULT nextNode(IXMLDOMNode** nextItem) = 0;
  virtual HRESULT reset() = 0;

 protected:
  ~IXMLDOMNamedNodeMap() = default;
};
XPS_DEFINE_IID(IXMLDOMNamedNodeMap,
               0x00b484af,
               0x7a43,
               0x4658,
               0x8d,
               0x67,
               0xc6,
               0xec,
               0xc6,
               0x0b,
               0xf2,
               0xa6);

struct IXMLDOMAttribute : IXMLDOMNode {
  virtual HRESULT get_name(BSTR* attributeName) = 0;
  // VT_BSTR.
  virtual HRESULT get_value(VARIANT* attributeValue) = 0;
  // The value is converted to a string and stored literally.
  virtual HRESULT put_value(VARIANT attributeValue) = 0;

 protected:
  ~IXMLDOMAttribute() = default;
};
XPS_DEFINE_IID(IXMLDOMAttribute,
               0x0a16bc28,
               0x87e2,
               0x414a,
               0xa7,
               0x95,
               0x8d,
               0x45,
               0x40,
               0x5b,
               0x4b,
               0x64);

struct IXMLDOMElement : IXMLDOMNode {
  virtual HRESULT get_tagName(BSTR* tagName) = 0;
  // VT_BSTR and S_OK, or VT_NULL and S_FALSE when the element has no such attribute.
  virtual HRESULT getAttribute(BSTR name, VARIANT* value) = 0;
  // Sets or replaces the attribute of that qualified name; "xmlns" and "xmlns:p" set a
  // namespace declaration (which moves no node: a name it would rebind takes a fresh
  // prefix), and a prefix bound in scope puts the attribute in its namespace.
  virtual HRESULT setAttribute(BSTR name, VARIANT value) = 0;
  // S_FALSE when there is no such attribute.
  virtual HRESULT removeAttribute(BSTR name) = 0;
  virtual HRESULT getAttributeNode(BSTR name, IXMLDOMAttribute** attributeNode) = 0;
  // Attaches a detached attribute, replacing one of the same qualified name, which goes to
  // attributeNode (may be null; S_OK and null when nothing was replaced), and one of the
  // same namespace and local name.
  virtual HRESULT setAttributeNode(IXMLDOMAttribute* domAttribute,
                                   IXMLDOMAttribute** attributeNode) = 0;

 protected:
  ~IXMLDOMElement() = default;
};
XPS_DEFINE_IID(IXMLDOMElement,
               0x5c6b319e,
               0x58dd,
               0x46ec,
               0xa0,
               0xdd,
               0x90,
               0x43,
               0xf2,
               0x8c,
               0xd0,
               0x98);

struct IXMLDOMParseError : IUnknown {
  // 0 after a successful load, a failing HRESULT value after a failed one.
  virtual HRESULT get_errorCode(LONG* errorCode) = 0;
  virtual HRESULT get_reason(BSTR* reason) = 0;
  virtual HRESULT get_line(LONG* lineNumber) = 0;
  virtual HRESULT get_linepos(LONG* linePosition) = 0;

 protected:
  ~IXMLDOMParseError() = default;
};
XPS_DEFINE_IID(IXMLDOMParseError,
               0xa4cebff9,
               0xdba1,
               0x4e7f,
               0x8c,
               0xc2,
               0x77,
               0x8c,
               0x31,
               0xd8,
               0x4e,
               0x4c);

struct IXMLDOMDocument : IXMLDOMNode {
  // S_FALSE and null when the document has no element.
  virtual HRESULT get_documentElement(IXMLDOMElement** documentElement) = 0;
  // A detached element without namespace.
  virtual HRESULT createElement(BSTR tagName, IXMLDOMElement** element) = 0;
  // A detached attribute without namespace.
  virtual HRESULT createAttribute(BSTR name, IXMLDOMAttribute** attribute) = 0;
  // type is NODE_ELEMENT or NODE_ATTRIBUTE as a number (VT_I4 and the other integer types)
  // or VT_BSTR "element"/"attribute"; namespaceURI may be null or empty for none. The node
  // is detached and keeps its namespace for life: its markup declares the namespace
  // wherever the declarations in scope do not (a name whose prefix is bound otherwise
  // on its element takes a fresh prefix).
  virtual HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) = 0;
  virtual HRESULT get_parseError(IXMLDOMParseError** errorObj) = 0;
  virtual HRESULT get_preserveWhiteSpace(VARIANT_BOOL* isPreserving) = 0;
  // Off (the default): whitespace-only text is dropped at load and text is trimmed.
  virtual HRESULT put_preserveWhiteSpace(VARIANT_BOOL isPreserving) = 0;
  // xmlSource is VT_UNKNOWN holding an IStream or ISequentialStream, read to its end. The
  // input is untrusted: a DOCTYPE is an error, nothing outside the stream is read.
  // S_OK with VARIANT_TRUE, or S_FALSE with VARIANT_FALSE and parseError filled (the
  // document is then empty); a failure for a source that is no stream.
  virtual HRESULT load(VARIANT xmlSource, VARIANT_BOOL* isSuccessful) = 0;
  // The same for markup held in a string.
  virtual HRESULT loadXML(BSTR bstrXML, VARIANT_BOOL* isSuccessful) = 0;

 protected:
  ~IXMLDOMDocument() = default;
};
XPS_DEFINE_IID(IXMLDOMDocument,
               0xfc86c8e6,
               0x63db,
               0x426b,
               0xa7,
               0x63,
               0x53,
               0x48,
               0x5d,
               0x7d,
               0xc8,
               0x9f);

// The document also answers QueryInterface for IStream (and ISequentialStream): a stream
// over its markup as UTF-8 without an XML declaration,
// taken when the stream is asked for, readable and seekable (a ticket is cloned that way).
struct IXMLDOMDocument2 : IXMLDOMDocument {
  // "SelectionLanguage" (VT_BSTR "XPath") and "SelectionNamespaces" (VT_BSTR holding
  // declarations "xmlns:p='uri'" separated by blanks; each call replaces the whole set).
  // Other names give E_INVALIDARG, other values E_FAIL.
  virtual HRESULT setProperty(BSTR name, VARIANT value) = 0;
  virtual HRESULT getProperty(BSTR name, VARIANT* value) = 0;

 protected:
  ~IXMLDOMDocument2() = default;
};
XPS_DEFINE_IID(IXMLDOMDocument2,
               0x39923d5f,
               0xc3b0,
               0x4ee2,
               0x9b,
               0x8b,
               0x31,
               0x44,
               0x56,
               0x38,
               0xb5,
               0xed);

XPS_DEFINE_CLSID(CLSID_DOMDocument60,
                 0x85e4c8a9,
                 0xf9a8,
                 0x49aa,
                 0x96,
                 0x0d,
                 0x28,
                 0xb6,
                 0xa7,
                 0x8a,
                 0x73,
                 0xb5);
