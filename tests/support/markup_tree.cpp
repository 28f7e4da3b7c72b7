#include "tests/support/markup_tree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace xps_test {

namespace {

std::string Text(const xmlChar* text) {
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::string QualifiedName(const xmlNs* ns, const xmlChar* name) {
  if (ns != nullptr && ns->prefix != nullptr)
    return Text(ns->prefix) + ":" + Text(name);
  return Text(name);
}

void Collect(const xmlNode* node, MarkupElement* out) {
  out->name = QualifiedName(node->ns, node->name);
  out->namespaceUri = node->ns != nullptr ? Text(node->ns->href) : "";
  for (const xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next) {
    const std::string name = ns->prefix != nullptr ? "xmlns:" + Text(ns->prefix) : "xmlns";
    out->attributes.emplace_back(name, Text(ns->href));
  }
  for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
    std::unique_ptr<xmlChar, void (*)(void*)> value(
        xmlNodeListGetString(node->doc, attr->children, 1), xmlFree);
    out->attributes.emplace_back(QualifiedName(attr->ns, attr->name), Text(value.get()));
  }
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE)
      continue;
    out->children.emplace_back();
    Collect(child, &out->children.back());
  }
}

void Walk(const MarkupElement& element, std::vector<const MarkupElement*>* out) {
  out->push_back(&element);
  for (const MarkupElement& child : element.children)
    Walk(child, out);
}

}  // namespace

const std::string* MarkupElement::Attribute(const std::string& attributeName) const {
  for (const auto& attribute : attributes) {
    if (attribute.first == attributeName)
      return &attribute.second;
  }
  return nullptr;
}

bool ParseMarkupTree(const std::string& xml, MarkupElement* root, std::string* error) {
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  if (!doc || xmlDocGetRootElement(doc.get()) == nullptr) {
    if (error != nullptr) {
      const xmlError* last = xmlGetLastError();
      *error = last != nullptr && last->message != nullptr ? last->message : "no document";
    }
    return false;
  }
  *root = MarkupElement();
  Collect(xmlDocGetRootElement(doc.get()), root);
  return true;
}

std::vector<const MarkupElement*> ElementsInOrder(const MarkupElement& root) {
  std::vector<const MarkupElement*> out;
  Walk(root, &out);
  return out;
}

}  // namespace xps_test
