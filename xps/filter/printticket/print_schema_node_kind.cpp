/*
 * One table of kind and local-name pairs serves both directions: GetPrintSchemaNodeKind searches
 * it by name to classify a DOM node, and PrintSchemaElementName searches it by kind to give the
 * name back.
 */
#include "xps/filter/printticket/print_schema_node_kind.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/text_functions.h"

namespace {

struct KindName {
  PrintSchemaNodeKind kind;
  const WCHAR* name;
};

// kNodeOther has no row, so a lookup by that kind runs off the end and yields null.
constexpr KindName kKindNames[] = {
    {kNodeFeature, kFeatureElement},
    {kNodeParameterInit, kParameterInitElement},
    {kNodeProperty, kPropertyElement},
    {kNodeOption, kOptionElement},
    {kNodeValue, kValueElement},
    {kNodeScoredProperty, kScoredPropertyElement},
    {kNodeParameterRef, kParameterRefElement},
};

}  // namespace

HRESULT GetPrintSchemaNodeKind(IXMLDOMNode* node, PrintSchemaNodeKind* kind) {
  if (node == nullptr || kind == nullptr)
    return E_POINTER;
  *kind = kNodeOther;
  // The output already holds kNodeOther here, so a DOM call that fails below leaves the caller
  // with a defined kind.
  DOMNodeType type = NODE_INVALID;
  RETURN_IF_FAILED(node->get_nodeType(&type));
  // A processing instruction may carry a target such as "Feature"; it is no element.
  if (type != NODE_ELEMENT)
    return S_OK;
  CXDBstr localName;
  RETURN_IF_FAILED(node->get_baseName(localName.Put()));
  for (const KindName& entry : kKindNames) {
    if (SameText(localName.Text(), entry.name)) {
      *kind = entry.kind;
      break;
    }
  }
  return S_OK;
}

const WCHAR* PrintSchemaElementName(PrintSchemaNodeKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind)
      return entry.name;
  }
  return nullptr;
}
