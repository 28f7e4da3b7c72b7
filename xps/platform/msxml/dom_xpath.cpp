/*
 * Runs XPath expressions through libxml2 and parses the prefix declarations they rely on.
 * ParseSelectionNamespaces yields the prefix and URI pairs in the form that SelectItems reads from
 * the settings and registers on a fresh context for each call.
 */
#include "xps/platform/msxml/dom_xpath.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>

#include "xps/platform/msxml/xml_error_scope.h"
#include "xps/platform/msxml/dom_strings.h"
#include "xps/platform/msxml/xml_syntax.h"

namespace {

struct XPathContextFree {
  void operator()(xmlXPathContextPtr context) const { xmlXPathFreeContext(context); }
};
struct XPathCompFree {
  void operator()(xmlXPathCompExprPtr expression) const { xmlXPathFreeCompExpr(expression); }
};
struct XPathObjectFree {
  void operator()(xmlXPathObjectPtr object) const { xmlXPathFreeObject(object); }
};

// Discards the message; SelectItems learns of a failure from the null result.
void IgnoreXPathError(void*, xmlErrorPtr) {}

}  // namespace

HRESULT SelectItems(const DomSettings& settings,
                    const DomItem& context,
                    const std::string& expression,
                    std::vector<DomItem>* items) {
  items->clear();
  if (expression.empty())
    return E_INVALIDARG;
  xmlNodePtr context_node = context.node;
  if (context_node == nullptr)
    return E_FAIL;
  XmlErrorScope errors;
  // The context, compiled expression and result are destroyed in reverse order of declaration, so
  // the context goes last.
  std::unique_ptr<xmlXPathContext, XPathContextFree> xpath(xmlXPathNewContext(context_node->doc));
  if (xpath == nullptr)
    return E_OUTOFMEMORY;
  xpath->error = IgnoreXPathError;
  for (const DomSettings::SelectionNamespace& ns : settings.selection_namespaces) {
    if (xmlXPathRegisterNs(xpath.get(), XmlText(ns.prefix), XmlText(ns.uri)) != 0) {
      return E_OUTOFMEMORY;
    }
  }
  // Relative paths start at this node, while absolute ones start at the root of its document.
  xpath->node = context_node;
  std::unique_ptr<xmlXPathCompExpr, XPathCompFree> compiled(
      xmlXPathCtxtCompile(xpath.get(), XmlText(expression)));
  if (compiled == nullptr)
    return E_FAIL;
  std::unique_ptr<xmlXPathObject, XPathObjectFree> result(
      xmlXPathCompiledEval(compiled.get(), xpath.get()));
  if (result == nullptr || result->type != XPATH_NODESET)
    return E_FAIL;
  // An expression that matches nothing is a success with no items, whether the set is null or
  // merely empty.
  xmlNodeSetPtr nodes = result->nodesetval;
  if (nodes == nullptr)
    return S_OK;
  // Evaluation does not promise document order, for instance for a union, so the set is sorted
  // before it is copied. The items point at the tree's own nodes and so outlive the result.
  xmlXPathNodeSetSort(nodes);
  for (int i = 0; i < nodes->nodeNr; ++i) {
    xmlNodePtr node = nodes->nodeTab[i];
    switch (node->type) {
      case XML_ELEMENT_NODE:
      case XML_ATTRIBUTE_NODE:
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
      case XML_COMMENT_NODE:
      case XML_PI_NODE:
      case XML_DOCUMENT_NODE:
        items->push_back(DomItem::ForNode(node));
        break;
      default:
        // Namespace nodes are copies that live only as long as the result.
        break;
    }
  }
  return S_OK;
}

// For xmlns:a='u' the prefix starts at 6, '=' is at 7, the quotes are at 8 and 10, and the scan
// resumes at 11, the end. Blank text succeeds with no declarations. On failure the vector may
// still hold the declarations that came before the bad one.
HRESULT ParseSelectionNamespaces(const std::string& text,
                                 std::vector<DomSettings::SelectionNamespace>* namespaces) {
  namespaces->clear();
  size_t at = 0;
  for (;;) {
    while (at < text.size() && IsXmlWhiteSpace(text[at]))
      ++at;
    if (at == text.size())
      return S_OK;
    if (text.compare(at, 6, "xmlns:") != 0)
      return E_FAIL;
    at += 6;
    const size_t equals = text.find('=', at);
    if (equals == std::string::npos || equals == at)
      return E_FAIL;
    DomSettings::SelectionNamespace ns;
    ns.prefix = text.substr(at, equals - at);
    // The 0 allows no surrounding blanks, so a space before '=' fails here.
    if (xmlValidateNCName(XmlText(ns.prefix), 0) != 0)
      return E_FAIL;
    at = equals + 1;
    if (at == text.size() || (text[at] != '\'' && text[at] != '"'))
      return E_FAIL;
    const char quote = text[at];
    // Only the same quote character closes the value, so the other kind may appear inside it.
    const size_t end = text.find(quote, at + 1);
    if (end == std::string::npos)
      return E_FAIL;
    ns.uri = text.substr(at + 1, end - at - 1);
    if (ns.uri.empty())
      return E_FAIL;
    namespaces->push_back(ns);
    at = end + 1;
    // Two declarations must have white space between them.
    if (at < text.size() && !IsXmlWhiteSpace(text[at]))
      return E_FAIL;
  }
}
