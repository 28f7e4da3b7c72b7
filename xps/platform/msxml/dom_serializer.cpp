/*
 * Writes a node, attribute or declaration as XML by walking the tree recursively and appending to
 * one string. A DomNamespaceScope travels with the walk: an element enters it to learn which
 * declarations its names still need, and leaves it once its children are written, so the two calls
 * must stay paired.
 */
#include "xps/platform/msxml/dom_serializer.h"

#include <algorithm>
#include <vector>

#include "xps/platform/msxml/dom_attributes.h"
#include "xps/platform/msxml/dom_namespace_fixup.h"
#include "xps/platform/msxml/dom_strings.h"

namespace {

void AppendEscaped(const std::string& text, bool in_attribute, std::string* out) {
  for (char c : text) {
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      // Escaping this everywhere also keeps "]]>" out of text, where XML forbids it.
      case '>':
        *out += "&gt;";
        break;
      case '"':
        *out += in_attribute ? "&quot;" : "\"";
        break;
      // Parsers turn a literal carriage return into a line feed, so it needs a reference in text
      // as well.
      case '\r':
        *out += "&#13;";
        break;
      // Attribute values would read back with these normalised to blanks.
      case '\n':
        *out += in_attribute ? "&#10;" : "\n";
        break;
      case '\t':
        *out += in_attribute ? "&#9;" : "\t";
        break;
      default:
        *out += c;
    }
  }
}

void AppendAttribute(const std::string& name, const std::string& value, std::string* out) {
  *out += name;
  *out += "=\"";
  AppendEscaped(value, true, out);
  *out += '"';
}

std::string ElementName(xmlNodePtr element) {
  return QualifiedName(DomItem::ForNode(element));
}

std::string DeclarationName(const DomBinding& binding) {
  return binding.prefix == nullptr ? std::string("xmlns") : "xmlns:" + TextOf(binding.prefix);
}

void AppendNode(xmlNodePtr node, DomNamespaceScope* scope, std::string* out);

void AppendElement(xmlNodePtr element, DomNamespaceScope* scope, std::string* out) {
  const std::string name = ElementName(element);
  *out += '<';
  *out += name;
  // The declarations the element's names need first, then the listed declarations and
  // attributes in document order.
  std::vector<DomBinding> added;
  // Must come before the children, which are written within this element's scope, and before the
  // start tag closes, as the added declarations belong in it.
  scope->Enter(element, &added);
  for (const DomBinding& binding : added) {
    *out += ' ';
    AppendAttribute(DeclarationName(binding), TextOf(binding.uri), out);
  }
  for (const DomItem& item : AttributeItems(element)) {
    *out += ' ';
    AppendAttribute(QualifiedName(item), ItemValue(item), out);
  }
  // An element read as <a></a> has no children either and is written as <a/>.
  if (element->children == nullptr) {
    *out += "/>";
  } else {
    *out += '>';
    for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
      AppendNode(child, scope, out);
    }
    *out += "</";
    *out += name;
    *out += '>';
  }
  scope->Leave();
}

void AppendCData(const std::string& text, std::string* out) {
  // "]]>" cannot appear inside a section: it is split across two.
  std::string body = text;
  // The replacement is 15 characters long and itself contains "]]>", so the search resumes after
  // it; otherwise it would match its own output forever. The text a]]>b becomes
  // <![CDATA[a]]]]><![CDATA[>b]]>.
  for (size_t at = body.find("]]>"); at != std::string::npos; at = body.find("]]>", at + 15)) {
    body.replace(at, 3, "]]]]><![CDATA[>");
  }
  *out += "<![CDATA[" + body + "]]>";
}

void AppendNode(xmlNodePtr node, DomNamespaceScope* scope, std::string* out) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
      AppendElement(node, scope, out);
      break;
    case XML_TEXT_NODE:
      AppendEscaped(TextOf(node->content), false, out);
      break;
    case XML_CDATA_SECTION_NODE:
      AppendCData(TextOf(node->content), out);
      break;
    case XML_COMMENT_NODE:
      *out += "<!--" + TextOf(node->content) + "-->";
      break;
    case XML_PI_NODE:
      *out += "<?" + TextOf(node->name);
      // The separating blank is written only when there is data, so a bare target gives <?t?>.
      if (node->content != nullptr && node->content[0] != 0)
        *out += " " + TextOf(node->content);
      *out += "?>";
      break;
    case XML_DOCUMENT_NODE:
      for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
        AppendNode(child, scope, out);
      }
      break;
    // Other node types add nothing to the output.
    default:
      break;
  }
}

}  // namespace

std::string SerializeItem(const DomItem& item) {
  std::string out;
  // An attribute or declaration alone is written as name="value", with no declaration added for
  // its prefix.
  if (item.IsDeclaration() || item.IsAttribute()) {
    AppendAttribute(QualifiedName(item), ItemValue(item), &out);
  } else {
    // A node written alone declares what its names need, whatever its ancestors declare.
    DomNamespaceScope scope;
    AppendNode(item.node, &scope, &out);
  }
  return out;
}
