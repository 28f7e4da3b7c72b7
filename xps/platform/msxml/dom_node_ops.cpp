/*
 * Carries out the IXMLDOMNode operations on libxml2 nodes for the node objects. Each method clears
 * its out parameter, decides by the kind of item, and wraps resulting nodes through WrapItem.
 * Namespace declarations are not xmlNode structures, so they are tested for before item_.node is
 * used. Nodes that are removed or copied have no parent to own them and are handed to the tree
 * with KeepDetached, while inserted ones are linked by LinkChild and then have their namespaces
 * fixed up.
 */
#include "xps/platform/msxml/dom_node_ops.h"

#include <string>
#include <string_view>
#include <vector>

#include "xps/platform/msxml/dom_attribute_map.h"
#include "xps/platform/msxml/dom_attributes.h"
#include "xps/platform/msxml/dom_child_list.h"
#include "xps/platform/msxml/dom_namespace_fixup.h"
#include "xps/platform/msxml/dom_node_access.h"
#include "xps/platform/msxml/dom_selection_list.h"
#include "xps/platform/msxml/dom_serializer.h"
#include "xps/platform/msxml/dom_strings.h"
#include "xps/platform/msxml/dom_tree.h"
#include "xps/platform/msxml/dom_wrap.h"
#include "xps/platform/msxml/dom_xpath.h"
#include "xps/platform/msxml/xml_syntax.h"

namespace {

// Only the ends are trimmed: "  a b " gives begin 2 and end 5, so "a b" is returned. Text made up
// of white space alone gives an empty string, as begin stops at end.
std::string Trimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsXmlWhiteSpace(text[begin]))
    ++begin;
  while (end > begin && IsXmlWhiteSpace(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

// Collects text and marked sections in document order, at every depth. Comments and processing
// instructions add nothing.
void AppendDescendantText(xmlNodePtr node, std::string* text) {
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      *text += TextOf(child->content);
    } else if (child->type == XML_ELEMENT_NODE) {
      AppendDescendantText(child, text);
    }
  }
}

// Links node into parent before `before` (at the end when null). libxml2's own helpers
// are not used because they merge adjacent text nodes, freeing one of them.
void LinkChild(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before) {
  node->parent = parent;
  node->next = before;
  // Taken before the neighbours are changed. Null means that node becomes the first child, so
  // parent->children is set instead of a sibling's next. The node must already be unlinked from
  // its old place, or its former siblings would still point to it.
  node->prev = before != nullptr ? before->prev : parent->last;
  if (node->prev != nullptr) {
    node->prev->next = node;
  } else {
    parent->children = node;
  }
  if (before != nullptr) {
    before->prev = node;
  } else {
    parent->last = node;
  }
}

// Stops an element from being inserted into itself or into its own subtree, which would turn the
// tree into a loop.
bool IsAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node) {
  for (; node != nullptr; node = node->parent) {
    if (node == candidate)
      return true;
  }
  return false;
}

bool IsChildKind(xmlElementType type) {
  return type == XML_ELEMENT_NODE || type == XML_TEXT_NODE || type == XML_CDATA_SECTION_NODE ||
         type == XML_COMMENT_NODE || type == XML_PI_NODE;
}

bool CanHoldChild(xmlNodePtr parent, xmlNodePtr child) {
  if (!IsChildKind(child->type))
    return false;
  // The caller has already made sure that parent is an element or a document, so what is left here
  // is an element, which takes every child kind.
  if (parent->type != XML_DOCUMENT_NODE)
    return true;
  // A document holds one element (the one it may already hold can move), and no text.
  if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
    return false;
  // With <a/> as the root, a second element <b/> is refused, but <a/> itself may be inserted
  // again, for example to move it past a comment.
  xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
  return child->type != XML_ELEMENT_NODE || root == nullptr || root == child;
}

HRESULT ReferenceChild(const DomTree* tree,
                       xmlNodePtr parent,
                       const VARIANT& reference,
                       xmlNodePtr* before) {
  *before = nullptr;
  // An empty or null VARIANT, like a null pointer further down, means no reference: before stays
  // null and the child goes to the end.
  if (reference.vt == VT_EMPTY || reference.vt == VT_NULL)
    return S_OK;
  if (reference.vt != VT_UNKNOWN && reference.vt != VT_DISPATCH)
    return E_INVALIDARG;
  // VT_DISPATCH can be read through punkVal too, since IDispatch derives from IUnknown and both
  // pointers share the union.
  if (reference.punkVal == nullptr)
    return S_OK;
  IXMLDOMNode* node = nullptr;
  RETURN_IF_FAILED(
      reference.punkVal->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node)));
  DomNodeAccess* access = AccessOf(node);
  // The item and the tree comparison are taken while the reference from QueryInterface is held;
  // node is not used after its release.
  const DomItem item = access != nullptr ? access->item() : DomItem();
  const bool same_tree = access != nullptr && access->tree().get() == tree;
  node->Release();
  // The order matters: an object of another implementation leaves an empty item, and a declaration
  // may have no node, so both are ruled out before item.node is read.
  if (!same_tree || item.IsDeclaration() || item.node->parent != parent)
    return E_INVALIDARG;
  *before = item.node;
  return S_OK;
}

xmlNodePtr CopyElement(DomTree& tree, xmlNodePtr source, bool deep);

// The copy has no parent yet. The caller either links it or gives it to the tree. Null means that
// the copy failed or that the kind is not one that can be copied.
xmlNodePtr CopyNode(DomTree& tree, xmlNodePtr source, bool deep) {
  xmlDocPtr document = tree.document();
  switch (source->type) {
    case XML_ELEMENT_NODE:
      return CopyElement(tree, source, deep);
    case XML_TEXT_NODE:
      return xmlNewDocText(document, source->content);
    case XML_CDATA_SECTION_NODE:
      return xmlNewCDataBlock(document, source->content, xmlStrlen(source->content));
    case XML_COMMENT_NODE:
      return xmlNewDocComment(document, source->content);
    case XML_PI_NODE:
      return xmlNewDocPI(document, source->name, source->content);
    default:
      return nullptr;
  }
}

xmlNodePtr CopyElement(DomTree& tree, xmlNodePtr source, bool deep) {
  xmlNodePtr copy = xmlNewDocNode(tree.document(), nullptr, source->name, nullptr);
  if (copy == nullptr)
    return nullptr;
  // Namespace records are the tree's and never change: the copy shares them.
  copy->ns = source->ns;
  // link is the address of the pointer that the next record goes into. The declarations thus keep
  // their order, and one that could not be made leaves no gap in the list.
  xmlNsPtr* link = &copy->nsDef;
  for (xmlNsPtr declaration = source->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    xmlNsPtr own = NewNamespaceRecord(declaration->prefix, declaration->href);
    if (own == nullptr)
      continue;
    // The copy takes over the order value of its source, so declarations and attributes keep their
    // places relative to each other.
    dom_order::SetDeclaration(own, dom_order::OfDeclaration(declaration));
    *link = own;
    link = &own->next;
  }
  for (xmlAttrPtr attribute = source->properties; attribute != nullptr;
       attribute = attribute->next) {
    const std::string value = ItemValue(DomItem::ForAttribute(attribute));
    xmlAttrPtr own = xmlNewNsProp(copy, attribute->ns, attribute->name, XmlText(value));
    if (own != nullptr)
      dom_order::SetAttribute(own, dom_order::OfAttribute(attribute));
  }
  // A shallow copy ends here, so it still has the declarations and attributes of its source.
  if (!deep)
    return copy;
  for (xmlNodePtr child = source->children; child != nullptr; child = child->next) {
    xmlNodePtr own = CopyNode(tree, child, true);
    if (own != nullptr)
      LinkChild(copy, own, nullptr);
  }
  return copy;
}

HRESULT CopyAttributeItem(DomTree& tree, const DomItem& source, DomItem* copy) {
  const std::string value = ItemValue(source);
  if (source.IsDeclaration()) {
    xmlNsPtr record = NewNamespaceRecord(source.declaration->prefix, XmlText(value));
    if (record == nullptr)
      return E_OUTOFMEMORY;
    // Unlike the declarations of a copied element, a declaration cloned alone gets a new order
    // value. It belongs to no element, so the tree keeps the record and the item names a null
    // element.
    dom_order::SetDeclaration(record, tree.NextOrder());
    tree.KeepRecord(record);
    *copy = DomItem::ForDeclaration(nullptr, record);
    return S_OK;
  }
  xmlAttrPtr attribute = xmlNewDocProp(tree.document(), source.node->name, nullptr);
  if (attribute == nullptr)
    return E_OUTOFMEMORY;
  // Shares the source's namespace record, as CopyElement does. The attribute is made from its name
  // alone, so the namespace has to be set separately.
  attribute->ns = source.node->ns;
  SetAttributeText(attribute, value);
  tree.KeepDetached(reinterpret_cast<xmlNodePtr>(attribute));
  *copy = DomItem::ForAttribute(attribute);
  return S_OK;
}

}  // namespace

// The declaration test comes first because a detached declaration has no node to look at.
bool DomNodeOps::IsContainer() const {
  return !item_.IsDeclaration() &&
         (item_.node->type == XML_ELEMENT_NODE || item_.node->type == XML_DOCUMENT_NODE);
}

std::string DomNodeOps::TextValue() const {
  if (item_.IsDeclaration() || item_.IsAttribute())
    return ItemValue(item_);
  std::string text;
  switch (item_.node->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
      AppendDescendantText(item_.node, &text);
      break;
    case XML_CDATA_SECTION_NODE:
      // Marked sections keep their text as written.
      return TextOf(item_.node->content);
    default:
      text = TextOf(item_.node->content);
  }
  // Trimming is applied to the joined text, not to each piece: <a> x <b> y </b></a> gives "x  y",
  // with both inner spaces kept. Attribute values and marked sections have returned before this
  // point and are not trimmed.
  return tree_->settings().preserve_white_space ? text : Trimmed(text);
}

HRESULT DomNodeOps::NodeName(BSTR* name) const {
  if (name == nullptr)
    return E_POINTER;
  *name = nullptr;
  if (item_.IsDeclaration() || item_.IsAttribute() || item_.IsElement()) {
    return BstrFromUtf8(QualifiedName(item_), name);
  }
  switch (item_.node->type) {
    case XML_TEXT_NODE:
      return BstrFromUtf8(std::string("#text"), name);
    case XML_CDATA_SECTION_NODE:
      return BstrFromUtf8(std::string("#cdata-section"), name);
    case XML_COMMENT_NODE:
      return BstrFromUtf8(std::string("#comment"), name);
    case XML_DOCUMENT_NODE:
      return BstrFromUtf8(std::string("#document"), name);
    // For a processing instruction, the libxml2 name is its target.
    default:
      return BstrFromUtf8(item_.node->name, name);
  }
}

HRESULT DomNodeOps::NodeValue(VARIANT* value) const {
  if (value == nullptr)
    return E_POINTER;
  VariantInit(value);
  // Elements and documents have no value of their own, which is reported as VT_NULL with S_FALSE
  // rather than as an error.
  if (IsContainer()) {
    value->vt = VT_NULL;
    return S_FALSE;
  }
  if (item_.IsDeclaration() || item_.IsAttribute())
    return VariantFromUtf8(ItemValue(item_), value);
  // The content is returned as stored, without the trimming that TextValue may apply.
  return VariantFromUtf8(TextOf(item_.node->content), value);
}

HRESULT DomNodeOps::NodeType(DOMNodeType* type) const {
  if (type == nullptr)
    return E_POINTER;
  // libxml2 keeps declarations apart from attributes, but callers see both as attribute nodes.
  if (item_.IsDeclaration()) {
    *type = NODE_ATTRIBUTE;
    return S_OK;
  }
  switch (item_.node->type) {
    case XML_ELEMENT_NODE:
      *type = NODE_ELEMENT;
      break;
    case XML_ATTRIBUTE_NODE:
      *type = NODE_ATTRIBUTE;
      break;
    case XML_TEXT_NODE:
      *type = NODE_TEXT;
      break;
    case XML_CDATA_SECTION_NODE:
      *type = NODE_CDATA_SECTION;
      break;
    case XML_PI_NODE:
      *type = NODE_PROCESSING_INSTRUCTION;
      break;
    case XML_COMMENT_NODE:
      *type = NODE_COMMENT;
      break;
    case XML_DOCUMENT_NODE:
      *type = NODE_DOCUMENT;
      break;
    default:
      *type = NODE_INVALID;
  }
  return S_OK;
}

// libxml2 does set the parent of an attribute to its element, so attributes have to be excluded by
// kind, not by a null parent.
HRESULT DomNodeOps::ParentNode(IXMLDOMNode** parent) const {
  if (parent == nullptr)
    return E_POINTER;
  *parent = nullptr;
  // Attributes have no parent node in the DOM.
  if (item_.IsDeclaration() || item_.IsAttribute() || item_.node->parent == nullptr) {
    return S_FALSE;
  }
  return WrapItem(tree_, DomItem::ForNode(item_.node->parent), parent);
}

HRESULT DomNodeOps::ChildNodes(IXMLDOMNodeList** children) const {
  if (children == nullptr)
    return E_POINTER;
  *children = nullptr;
  // A node that cannot have children gets a list over no node instead of an error.
  return DomChildList::Create(tree_, IsContainer() ? item_.node : nullptr, children);
}

HRESULT DomNodeOps::FirstChild(IXMLDOMNode** child) const {
  if (child == nullptr)
    return E_POINTER;
  *child = nullptr;
  if (!IsContainer() || item_.node->children == nullptr)
    return S_FALSE;
  return WrapItem(tree_, DomItem::ForNode(item_.node->children), child);
}

HRESULT DomNodeOps::NextSibling(IXMLDOMNode** sibling) const {
  if (sibling == nullptr)
    return E_POINTER;
  *sibling = nullptr;
  // In libxml2 the next pointer of an attribute leads to the element's next attribute, which must
  // not be shown as a sibling.
  if (item_.IsDeclaration() || item_.IsAttribute() || item_.IsDocument() ||
      item_.node->next == nullptr) {
    return S_FALSE;
  }
  return WrapItem(tree_, DomItem::ForNode(item_.node->next), sibling);
}

HRESULT DomNodeOps::Attributes(IXMLDOMNamedNodeMap** attributes) const {
  if (attributes == nullptr)
    return E_POINTER;
  *attributes = nullptr;
  if (!item_.IsElement())
    return S_FALSE;
  return DomAttributeMap::Create(tree_, item_.node, attributes);
}

// All checks come before the first change, so a call that fails leaves the tree as it was. A child
// that is already in the tree is moved, not copied.
HRESULT DomNodeOps::InsertBefore(IXMLDOMNode* new_child,
                                 const VARIANT& reference,
                                 IXMLDOMNode** out_new_child) const {
  if (out_new_child != nullptr)
    *out_new_child = nullptr;
  if (new_child == nullptr)
    return E_INVALIDARG;
  if (!IsContainer())
    return E_FAIL;
  DomNodeAccess* access = AccessOf(new_child);
  if (access == nullptr || access->tree() != tree_)
    return E_INVALIDARG;
  const DomItem child = access->item();
  xmlNodePtr parent = item_.node;
  // Checked before child.node is used further. A declaration is never a child, and a node cannot
  // go below itself.
  if (child.IsDeclaration() || IsAncestorOrSelf(child.node, parent))
    return E_INVALIDARG;
  xmlNodePtr before = nullptr;
  RETURN_IF_FAILED(ReferenceChild(tree_.get(), parent, reference, &before));
  // A node inserted before itself would lose its reference point when it is unlinked. With
  // children a, b, c, inserting b before b uses c instead, and the order stays the same.
  if (before == child.node)
    before = child.node->next;
  if (!CanHoldChild(parent, child.node))
    return E_FAIL;
  // Must come before LinkChild, which reads before->prev and parent->last: the child may itself be
  // that neighbour and would then be linked to itself.
  if (child.node->parent != nullptr)
    xmlUnlinkNode(child.node);
  LinkChild(parent, child.node, before);
  // Needs the new parent link, since prefixes are looked up from the place where the child now is.
  FixUpAttached(*tree_, child.node);
  if (out_new_child == nullptr)
    return S_OK;
  // The caller gets back the object it passed in, with a reference of its own to release.
  new_child->AddRef();
  *out_new_child = new_child;
  return S_OK;
}

HRESULT DomNodeOps::RemoveChild(IXMLDOMNode* child, IXMLDOMNode** old_child) const {
  if (old_child != nullptr)
    *old_child = nullptr;
  if (child == nullptr)
    return E_INVALIDARG;
  DomNodeAccess* access = AccessOf(child);
  if (access == nullptr || access->tree() != tree_)
    return E_INVALIDARG;
  const DomItem item = access->item();
  // The node must be a direct child of this one. The kind is tested as well because an attribute
  // also has its element as parent.
  if (item.IsDeclaration() || !IsChildKind(item.node->type) || !IsContainer() ||
      item.node->parent != item_.node) {
    return E_INVALIDARG;
  }
  xmlUnlinkNode(item.node);
  // Once unlinked, the node is no longer reached from the document, so the tree takes charge of it
  // and the objects that refer to it stay usable.
  tree_->KeepDetached(item.node);
  if (old_child == nullptr)
    return S_OK;
  child->AddRef();
  *old_child = child;
  return S_OK;
}

HRESULT DomNodeOps::HasChildNodes(VARIANT_BOOL* has_child) const {
  if (has_child == nullptr)
    return E_POINTER;
  const bool has = IsContainer() && item_.node->children != nullptr;
  *has_child = has ? VARIANT_TRUE : VARIANT_FALSE;
  // The answer is given twice: in has_child, and as S_OK or S_FALSE.
  return has ? S_OK : S_FALSE;
}

HRESULT DomNodeOps::OwnerDocument(IXMLDOMDocument** document) const {
  if (document == nullptr)
    return E_POINTER;
  *document = nullptr;
  if (item_.IsDocument())
    return S_FALSE;
  // QueryInterface adds the reference that the caller has to release. The document itself has no
  // owner document and returned S_FALSE above.
  return tree_->owner()->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(document));
}

HRESULT DomNodeOps::CloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) const {
  if (clone == nullptr)
    return E_POINTER;
  *clone = nullptr;
  // Attributes and declarations take their own path, where deep plays no part because the value is
  // always copied.
  if (item_.IsDeclaration() || item_.IsAttribute()) {
    DomItem copy;
    RETURN_IF_FAILED(CopyAttributeItem(*tree_, item_, &copy));
    return WrapItem(tree_, copy, clone);
  }
  if (item_.IsDocument())
    return E_NOTIMPL;
  xmlNodePtr copy = CopyNode(*tree_, item_.node, deep != VARIANT_FALSE);
  if (copy == nullptr)
    return E_OUTOFMEMORY;
  // The tree takes the copy before it is wrapped, so the copy has an owner even if WrapItem fails.
  tree_->KeepDetached(copy);
  return WrapItem(tree_, DomItem::ForNode(copy), clone);
}

HRESULT DomNodeOps::Text(BSTR* text) const {
  if (text == nullptr)
    return E_POINTER;
  *text = nullptr;
  return BstrFromUtf8(TextValue(), text);
}

HRESULT DomNodeOps::PutText(BSTR text) const {
  std::string value;
  RETURN_IF_FAILED(Utf8FromBstr(text, &value));
  if (item_.IsDeclaration() || item_.IsAttribute())
    return SetItemValue(*tree_, item_, value);
  xmlNodePtr node = item_.node;
  if (node->type == XML_DOCUMENT_NODE)
    return E_FAIL;
  if (node->type != XML_ELEMENT_NODE) {
    // Text, comments and similar nodes hold their text directly, so it is replaced in place and
    // the node stays the same.
    xmlNodeSetContent(node, XmlText(value));
    return S_OK;
  }
  // Old children stay usable, detached, like removed ones.
  while (node->children != nullptr) {
    // The first child is read anew in each round, as unlinking it moves node->children on to the
    // next one.
    xmlNodePtr child = node->children;
    xmlUnlinkNode(child);
    tree_->KeepDetached(child);
  }
  // An empty value leaves the element without children rather than with an empty text node.
  if (value.empty())
    return S_OK;
  // The value is taken as plain text, so "&" and "<" in it are characters, not markup.
  xmlNodePtr text_node = xmlNewDocText(node->doc, XmlText(value));
  if (text_node == nullptr)
    return E_OUTOFMEMORY;
  LinkChild(node, text_node, nullptr);
  return S_OK;
}

HRESULT DomNodeOps::NodeTypedValue(VARIANT* value) const {
  if (value == nullptr)
    return E_POINTER;
  // This is the same string that Text returns, put in a VARIANT; no data type of the node is taken
  // into account.
  return VariantFromUtf8(TextValue(), value);
}

HRESULT DomNodeOps::Xml(BSTR* xml) const {
  if (xml == nullptr)
    return E_POINTER;
  *xml = nullptr;
  return BstrFromUtf8(SerializeItem(item_), xml);
}

HRESULT DomNodeOps::Select(BSTR query, std::vector<DomItem>* items) const {
  std::string expression;
  RETURN_IF_FAILED(Utf8FromBstr(query, &expression));
  return SelectItems(tree_->settings(), item_, expression, items);
}

HRESULT DomNodeOps::SelectNodes(BSTR query, IXMLDOMNodeList** list) const {
  if (list == nullptr)
    return E_POINTER;
  *list = nullptr;
  std::vector<DomItem> items;
  RETURN_IF_FAILED(Select(query, &items));
  return DomSelectionList::Create(tree_, std::move(items), list);
}

HRESULT DomNodeOps::SelectSingleNode(BSTR query, IXMLDOMNode** node) const {
  if (node == nullptr)
    return E_POINTER;
  *node = nullptr;
  std::vector<DomItem> items;
  RETURN_IF_FAILED(Select(query, &items));
  // No match is not an error: the result is null with S_FALSE. Otherwise the first of the selected
  // items is returned.
  if (items.empty())
    return S_FALSE;
  return WrapItem(tree_, items.front(), node);
}

HRESULT DomNodeOps::NamespaceUri(BSTR* uri) const {
  if (uri == nullptr)
    return E_POINTER;
  *uri = nullptr;
  if (item_.IsDeclaration())
    return BstrFromUtf8(std::string(kXmlnsNamespace), uri);
  // Only elements and attributes may be asked for ns. A document is an xmlDoc, which has a
  // different field at that place.
  const bool named = item_.IsElement() || item_.IsAttribute();
  return BstrFromUtf8(named && item_.node->ns != nullptr ? item_.node->ns->href : nullptr, uri);
}

HRESULT DomNodeOps::Prefix(BSTR* prefix) const {
  if (prefix == nullptr)
    return E_POINTER;
  *prefix = nullptr;
  if (item_.IsDeclaration()) {
    // For xmlns:p the prefix is "xmlns" and the base name is "p". For a plain xmlns the prefix is
    // empty and the base name is "xmlns".
    return BstrFromUtf8(std::string(item_.declaration->prefix != nullptr ? "xmlns" : ""), prefix);
  }
  if (!item_.IsElement() && !item_.IsAttribute())
    return BstrFromUtf8(std::string(), prefix);
  if (item_.node->ns != nullptr)
    return BstrFromUtf8(item_.node->ns->prefix, prefix);
  // A prefixed name without namespace keeps its prefix in its name.
  const std::string name = TextOf(item_.node->name);
  std::string_view name_prefix;
  std::string_view local_name;
  // For "p:x" without a namespace the prefix is "p". The views point into name, so it has to
  // outlive them.
  SplitQualifiedName(std::string_view(name), &name_prefix, &local_name);
  return BstrFromUtf8(std::string(name_prefix), prefix);
}

HRESULT DomNodeOps::BaseName(BSTR* name) const {
  if (name == nullptr)
    return E_POINTER;
  *name = nullptr;
  if (item_.IsDeclaration()) {
    return item_.declaration->prefix != nullptr ? BstrFromUtf8(item_.declaration->prefix, name)
                                                : BstrFromUtf8(std::string("xmlns"), name);
  }
  if (item_.node->type == XML_PI_NODE)
    return BstrFromUtf8(item_.node->name, name);
  if (!item_.IsElement() && !item_.IsAttribute())
    return BstrFromUtf8(std::string(), name);
  const std::string local = TextOf(item_.node->name);
  // With a namespace record, the stored name is already the local part. Without one, it may still
  // hold a prefix, and "p:x" has to be split to give "x".
  if (item_.node->ns != nullptr)
    return BstrFromUtf8(local, name);
  std::string_view name_prefix;
  std::string_view local_name;
  SplitQualifiedName(std::string_view(local), &name_prefix, &local_name);
  return BstrFromUtf8(std::string(local_name), name);
}
