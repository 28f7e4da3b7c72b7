/*
 * Implements the document object: it makes detached elements and attributes, loads markup,
 * serializes on request and keeps the selection properties. Both loads run a DomParser and end in
 * FinishLoad, which has Adopt replace the whole tree. settings_ is shared by the document and each
 * tree it makes, so it outlasts a reload. A new node goes into the tree's keeping before its
 * namespace is set or it is wrapped, so an early return there leaves nothing unowned.
 */
#include "xps/platform/msxml/dom_document.h"

#include <new>
#include <string_view>

#include "xps/platform/msxml/dom_attributes.h"
#include "xps/platform/msxml/dom_document_stream.h"
#include "xps/platform/msxml/dom_namespace_fixup.h"
#include "xps/platform/msxml/dom_parser.h"
#include "xps/platform/msxml/dom_serializer.h"
#include "xps/platform/msxml/dom_strings.h"
#include "xps/platform/msxml/dom_tree.h"
#include "xps/platform/msxml/dom_wrap.h"
#include "xps/platform/msxml/dom_xpath.h"
#include "xps/platform/msxml/xml_push_parser.h"
#include "xps/platform/msxml/xml_syntax.h"

namespace {

constexpr char kSelectionLanguage[] = "SelectionLanguage";
constexpr char kSelectionNamespaces[] = "SelectionNamespaces";
constexpr char kXPath[] = "XPath";

// Accepts the node type as a number or as a name. Numbers are not checked here; createNode turns
// away those it cannot make.
HRESULT NodeTypeOf(const VARIANT& type, LONG* node_type) {
  switch (type.vt) {
    // Signed and unsigned types share a member, because the values createNode accepts, 1 for an
    // element and 2 for an attribute, read the same either way.
    case VT_I1:
    case VT_UI1:
      *node_type = type.bVal;
      return S_OK;
    case VT_I2:
    case VT_UI2:
      *node_type = type.iVal;
      return S_OK;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      *node_type = type.lVal;
      return S_OK;
    case VT_BSTR: {
      std::string name;
      RETURN_IF_FAILED(Utf8FromBstr(type.bstrVal, &name));
      if (name == "element") {
        *node_type = NODE_ELEMENT;
      } else if (name == "attribute") {
        *node_type = NODE_ATTRIBUTE;
      } else {
        return E_INVALIDARG;
      }
      return S_OK;
    }
    // Nothing else is coerced, so an empty variant or a double is refused.
    default:
      return E_INVALIDARG;
  }
}

const std::string kXmlUri = reinterpret_cast<const char*>(XML_XML_NAMESPACE);

bool IsXmlPrefix(const std::string& prefix) {
  return prefix == "xml";
}

// The URIs no name may take: the xml prefix's, which only that prefix names, and that of
// the declarations themselves.
bool IsReservedUri(const std::string& uri) {
  return uri == kXmlUri || uri == kXmlnsNamespace;
}

// Returns copies, because the views are not terminated where a part ends. "p:name" gives p and
// name, and "name" gives an empty prefix.
void SplitName(const std::string& name, std::string* prefix, std::string* local_name) {
  std::string_view prefix_part;
  std::string_view local_part;
  SplitQualifiedName(std::string_view(name), &prefix_part, &local_part);
  *prefix = std::string(prefix_part);
  *local_name = std::string(local_part);
}

}  // namespace

HRESULT CreateDomDocument60(REFIID riid, void** ppv) {
  return DomDocument::Create(riid, ppv);
}

HRESULT DomDocument::Create(REFIID riid, void** ppv) {
  if (ppv == nullptr)
    return E_POINTER;
  *ppv = nullptr;
  // Comes before the constructor, which already builds a tree. It runs for each new document, so
  // it has to bear repeated calls.
  InitializeXmlParser();
  DomDocument* document = new (std::nothrow) DomDocument(std::make_shared<DomSettings>());
  if (document == nullptr)
    return E_OUTOFMEMORY;
  const HRESULT hr = document->QueryInterface(riid, ppv);
  // Gives back the reference the object was created with, leaving the caller's as the only one.
  // When QueryInterface failed, this deletes the document.
  document->Release();
  return hr;
}

DomDocument::DomDocument(const std::shared_ptr<DomSettings>& settings)
    : DomNode(DomTreeHold::ForOwner(std::make_shared<DomTree>(settings, this)), DomItem()),
      settings_(settings) {
  // The base is built with an empty item, because the tree, and with it the document node, comes
  // into being only in that same initializer.
  item_ = DomItem::ForNode(reinterpret_cast<xmlNodePtr>(tree()->document()));
}

DomDocument::~DomDocument() = default;

void* DomDocument::Find(REFIID riid) {
  if (riid == IID_IXMLDOMDocument)
    return static_cast<IXMLDOMDocument*>(this);
  return DomNode::Find(riid);
}

HRESULT DomDocument::QueryInterface(REFIID riid, void** ppv) {
  // The stream is a separate object with the markup as it is at this moment; later changes to the
  // document do not reach it. One pointer serves both interface ids, as IStream derives from
  // ISequentialStream.
  if (ppv != nullptr && (riid == IID_IStream || riid == IID_ISequentialStream)) {
    *ppv = nullptr;
    IStream* stream = nullptr;
    RETURN_IF_FAILED(DomDocumentStream::Create(SerializeItem(item_), &stream));
    *ppv = stream;
    return S_OK;
  }
  return DomNode::QueryInterface(riid, ppv);
}

// Takes over document, or starts an empty tree when it is null.
void DomDocument::Adopt(xmlDocPtr document) {
  std::shared_ptr<DomTree> tree = document != nullptr
                                      ? std::make_shared<DomTree>(settings_, this, document)
                                      : std::make_shared<DomTree>(settings_, this);
  // Nodes of the old tree stay usable, and this object stays their document.
  hold_.tree()->set_shown(false);
  // Ends the document's own hold on the old tree; the holds of nodes and lists handed out earlier
  // keep it alive for them.
  hold_ = DomTreeHold::ForOwner(std::move(tree));
  // item_ still names the old tree's document node and has to follow, or serializing would show
  // the old content.
  item_ = DomItem::ForNode(reinterpret_cast<xmlNodePtr>(hold_.tree()->document()));
}

HRESULT DomDocument::get_documentElement(IXMLDOMElement** documentElement) {
  if (documentElement == nullptr)
    return E_POINTER;
  *documentElement = nullptr;
  // Comments and processing instructions before the root are skipped. The result is null for an
  // empty document, such as one left by a failed load.
  xmlNodePtr root = xmlDocGetRootElement(tree()->document());
  if (root == nullptr)
    return S_FALSE;
  return WrapItemAs(tree(), DomItem::ForNode(root), documentElement);
}

HRESULT DomDocument::createElement(BSTR tagName, IXMLDOMElement** element) {
  if (element == nullptr)
    return E_POINTER;
  *element = nullptr;
  std::string name;
  RETURN_IF_FAILED(Utf8FromBstr(tagName, &name));
  IXMLDOMNode* node = nullptr;
  // No URI is given, so a name such as p:a is kept whole and the element has no namespace.
  RETURN_IF_FAILED(CreateElementNode(name, std::string(), &node));
  return QueryAndRelease(node, element);
}

HRESULT DomDocument::createAttribute(BSTR name, IXMLDOMAttribute** attribute) {
  if (attribute == nullptr)
    return E_POINTER;
  *attribute = nullptr;
  std::string qualified_name;
  RETURN_IF_FAILED(Utf8FromBstr(name, &qualified_name));
  IXMLDOMNode* node = nullptr;
  RETURN_IF_FAILED(CreateAttributeNode(qualified_name, std::string(), &node));
  return QueryAndRelease(node, attribute);
}

HRESULT DomDocument::createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) {
  if (node == nullptr)
    return E_POINTER;
  *node = nullptr;
  LONG node_type = 0;
  std::string qualified_name;
  std::string uri;
  RETURN_IF_FAILED(NodeTypeOf(type, &node_type));
  RETURN_IF_FAILED(Utf8FromBstr(name, &qualified_name));
  RETURN_IF_FAILED(Utf8FromBstr(namespaceURI, &uri));
  switch (node_type) {
    case NODE_ELEMENT:
      return CreateElementNode(qualified_name, uri, node);
    case NODE_ATTRIBUTE:
      return CreateAttributeNode(qualified_name, uri, node);
    // Any other number ends here, whether or not the DOM defines a node type for it.
    default:
      return E_NOTIMPL;
  }
}

HRESULT DomDocument::CreateElementNode(const std::string& name,
                                       const std::string& uri,
                                       IXMLDOMNode** node) {
  RETURN_IF_FAILED(CheckQualifiedName(name));
  std::string prefix;
  std::string local_name;
  SplitName(name, &prefix, &local_name);
  // The xml prefix is refused for elements even with its own URI, whereas CreateAttributeNode
  // accepts it.
  if (prefix == "xmlns" || IsXmlPrefix(prefix) || IsReservedUri(uri))
    return E_INVALIDARG;
  DomTree& tree = *this->tree();
  // Without a namespace the name is kept whole, as given.
  xmlNodePtr element =
      xmlNewDocNode(tree.document(), nullptr, XmlText(uri.empty() ? name : local_name), nullptr);
  if (element == nullptr)
    return E_OUTOFMEMORY;
  // Done before the namespace is requested, so the failure below needs no cleanup.
  tree.KeepDetached(element);
  // Name p:a with URI u gives local name a in namespace u with prefix p; with an empty URI the
  // name stays p:a and ns stays null.
  if (!uri.empty()) {
    // Declared where it is written (dom_namespace_fixup.h).
    element->ns = tree.Namespace(prefix.empty() ? nullptr : XmlText(prefix), XmlText(uri));
    if (element->ns == nullptr)
      return E_OUTOFMEMORY;
  }
  return WrapItem(this->tree(), DomItem::ForNode(element), node);
}

HRESULT DomDocument::CreateAttributeNode(const std::string& name,
                                         const std::string& uri,
                                         IXMLDOMNode** node) {
  RETURN_IF_FAILED(CheckQualifiedName(name));
  DomTree& tree = *this->tree();
  std::string declared_prefix;
  bool has_prefix = false;
  if (IsDeclarationName(name, &declared_prefix, &has_prefix)) {
    // A declaration may come with no URI or with the one reserved for declarations; any other
    // contradicts its name.
    if (!uri.empty() && uri != kXmlnsNamespace)
      return E_INVALIDARG;
    // The declared URI is its value, set before it is attached.
    xmlNsPtr record =
        NewNamespaceRecord(has_prefix ? XmlText(declared_prefix) : nullptr, BAD_CAST "");
    if (record == nullptr)
      return E_OUTOFMEMORY;
    // No element lists the record yet, so the tree owns it until AttachDeclaration releases it.
    tree.KeepRecord(record);
    // The null element makes IsAttached answer false, which AttachItem requires.
    return WrapItem(this->tree(), DomItem::ForDeclaration(nullptr, record), node);
  }
  std::string prefix;
  std::string local_name;
  SplitName(name, &prefix, &local_name);
  // An attribute is in a namespace only through a prefix; xml names only its own.
  const bool xml = IsXmlPrefix(prefix);
  // Refused are a with URI u, which has no prefix to carry it, xml:a with a URI other than xml's,
  // and p:a with a reserved URI. xml:lang without a URI passes.
  if ((!uri.empty() && prefix.empty()) || (xml && !uri.empty() && uri != kXmlUri) ||
      (!xml && IsReservedUri(uri))) {
    return E_INVALIDARG;
  }
  // The xml prefix is bound by definition, so xml:lang becomes lang in the xml namespace even when
  // the caller gave no URI.
  const std::string ns_uri = xml ? kXmlUri : uri;
  xmlAttrPtr attribute =
      xmlNewDocProp(tree.document(), XmlText(ns_uri.empty() ? name : local_name), nullptr);
  if (attribute == nullptr)
    return E_OUTOFMEMORY;
  tree.KeepDetached(reinterpret_cast<xmlNodePtr>(attribute));
  if (!ns_uri.empty()) {
    attribute->ns = tree.Namespace(XmlText(prefix), XmlText(ns_uri));
    if (attribute->ns == nullptr)
      return E_OUTOFMEMORY;
  }
  return WrapItem(this->tree(), DomItem::ForAttribute(attribute), node);
}

HRESULT DomDocument::get_parseError(IXMLDOMParseError** errorObj) {
  return DomParseError::Create(parse_error_, errorObj);
}

HRESULT DomDocument::get_preserveWhiteSpace(VARIANT_BOOL* isPreserving) {
  if (isPreserving == nullptr)
    return E_POINTER;
  *isPreserving = settings_->preserve_white_space ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT DomDocument::put_preserveWhiteSpace(VARIANT_BOOL isPreserving) {
  // Everything but VARIANT_FALSE counts as true. load and loadXML read the flag when they make
  // their parser, so content already parsed stays as it is.
  settings_->preserve_white_space = isPreserving != VARIANT_FALSE;
  return S_OK;
}

HRESULT DomDocument::FinishLoad(HRESULT parsed, xmlDocPtr document, VARIANT_BOOL* isSuccessful) {
  // S_FALSE from the parser counts as not loaded, although SUCCEEDED would accept it.
  const bool loaded = parsed == S_OK && document != nullptr;
  // A failed load leaves the document empty.
  Adopt(loaded ? document : nullptr);
  *isSuccessful = loaded ? VARIANT_TRUE : VARIANT_FALSE;
  // The parser's own code goes back unchanged; isSuccessful alone says whether there is content.
  return parsed;
}

HRESULT DomDocument::load(VARIANT xmlSource, VARIANT_BOOL* isSuccessful) {
  if (isSuccessful == nullptr)
    return E_POINTER;
  *isSuccessful = VARIANT_FALSE;
  // Only a stream: a source named by a path or URL is never opened.
  if ((xmlSource.vt != VT_UNKNOWN && xmlSource.vt != VT_DISPATCH) || xmlSource.punkVal == nullptr) {
    // Refusals before parsing leave the current document and parse error as they were. Once the
    // parser has run, the old content is replaced even when it failed.
    return E_INVALIDARG;
  }
  // A stream object may answer IStream alone (an IStream is a sequential stream too).
  ISequentialStream* stream = nullptr;
  if (FAILED(xmlSource.punkVal->QueryInterface(IID_ISequentialStream,
                                               reinterpret_cast<void**>(&stream))) &&
      FAILED(xmlSource.punkVal->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream)))) {
    return E_INVALIDARG;
  }
  // The false marks the input as raw bytes, unlike in loadXML, so an encoding declared in the
  // markup applies.
  DomParser parser(settings_->preserve_white_space, false);
  xmlDocPtr document = nullptr;
  const HRESULT hr = parser.ParseStream(stream, &document, &parse_error_);
  // Balances the reference that the successful QueryInterface added.
  stream->Release();
  return FinishLoad(hr, document, isSuccessful);
}

HRESULT DomDocument::loadXML(BSTR bstrXML, VARIANT_BOOL* isSuccessful) {
  if (isSuccessful == nullptr)
    return E_POINTER;
  *isSuccessful = VARIANT_FALSE;
  std::string markup;
  // A string that cannot be converted returns here and leaves the current document in place.
  RETURN_IF_FAILED(Utf8FromBstr(bstrXML, &markup));
  // The string is already decoded: an encoding named in its declaration does not apply.
  DomParser parser(settings_->preserve_white_space, true);
  xmlDocPtr document = nullptr;
  const HRESULT hr = parser.ParseBytes(markup, &document, &parse_error_);
  return FinishLoad(hr, document, isSuccessful);
}

HRESULT DomDocument::setProperty(BSTR name, VARIANT value) {
  std::string property;
  RETURN_IF_FAILED(Utf8FromBstr(name, &property));
  // The name is judged before the value: an unknown property gives E_INVALIDARG, a known one with
  // a value that is not a string gives E_FAIL.
  if (property != kSelectionLanguage && property != kSelectionNamespaces)
    return E_INVALIDARG;
  if (value.vt != VT_BSTR)
    return E_FAIL;
  std::string text;
  RETURN_IF_FAILED(Utf8FromBstr(value.bstrVal, &text));
  // XPath is the only language accepted, so there is nothing to store, and getProperty answers
  // with the constant.
  if (property == kSelectionLanguage)
    return text == kXPath ? S_OK : E_FAIL;
  std::vector<DomSettings::SelectionNamespace> namespaces;
  // Parsed into a local list, so malformed text leaves the earlier prefixes in force. The list and
  // its text are then replaced together and must stay in step, as getProperty returns the text.
  RETURN_IF_FAILED(ParseSelectionNamespaces(text, &namespaces));
  settings_->selection_namespaces = std::move(namespaces);
  settings_->selection_namespaces_text = text;
  return S_OK;
}

HRESULT DomDocument::getProperty(BSTR name, VARIANT* value) {
  if (value == nullptr)
    return E_POINTER;
  // VariantInit overwrites without freeing, so value may be uninitialized, but a caller must clear
  // one that still owns a string. After a failed name conversion or an unknown name it is left
  // empty.
  VariantInit(value);
  std::string property;
  RETURN_IF_FAILED(Utf8FromBstr(name, &property));
  if (property == kSelectionLanguage)
    return VariantFromUtf8(kXPath, value);
  if (property == kSelectionNamespaces) {
    return VariantFromUtf8(settings_->selection_namespaces_text, value);
  }
  return E_INVALIDARG;
}
