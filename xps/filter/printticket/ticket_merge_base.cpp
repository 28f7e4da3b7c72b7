#include "xps/filter/printticket/ticket_merge_base.h"

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/merge_dom_calls.h"
#include "xps/filter/printticket/merge_result_codes.h"

namespace {

CXDBstr Concat(const WCHAR* a, const WCHAR* b, const WCHAR* c = u"") {
  CXDWideString text(a);
  text.Append(b);
  text.Append(c);
  return CXDBstr(text.GetBuffer());
}

bool IsNull(const VARIANT& value) {
  return value.vt == VT_NULL || value.vt == VT_EMPTY;
}

bool SameVariant(const VARIANT& a, const VARIANT& b) {
  if (IsNull(a) || IsNull(b))
    return IsNull(a) && IsNull(b);
  if (a.vt != b.vt)
    return false;
  if (a.vt == VT_BSTR) {
    return CompareText(a.bstrVal != nullptr ? a.bstrVal : u"",
                       b.bstrVal != nullptr ? b.bstrVal : u"") == 0;
  }
  return false;
}

}  // namespace

CXDTicketMergeBase::CXDTicketMergeBase(IXMLDOMDocument2* ticket)
    : CXDPrintSchemaDom(kPrintTicketElement, ticket) {
  xsiTypeName_ = Concat(XsiPrefix(), kTypeAttribute);
  optionStep_ = Concat(u"//", PsfPrefix(), kOptionElement);
  parameterRefStep_ = Concat(u"//", PsfPrefix(), kParameterRefElement);
  valueStep_ = Concat(u"//", PsfPrefix(), kValueElement);
  scoredPropertyHead_ = Concat(u"//", PsfPrefix(), u"ScoredProperty[@name=");
  nameAttribute_ = CXDBstr(kNameAttribute);
}

CXDTicketMergeBase::~CXDTicketMergeBase() = default;

HRESULT CXDTicketMergeBase::GetTicketRoot(IXMLDOMNode** root) {
  if (root == nullptr)
    return E_POINTER;
  *root = nullptr;
  CXDBstr path = Concat(u"/", PsfPrefix(), kPrintTicketElement);
  const HRESULT hr = SelectSingleNode(path.Text(), root);
  RETURN_IF_FAILED(hr);
  return *root != nullptr ? S_OK : E_FAIL;
}

void CXDTicketMergeBase::AppendXPathLiteral(const WCHAR* text, CXDWideString* query) {
  if (FindSubstring(text, u"\"", 0) < 0) {
    query->Append(u"\"");
    query->Append(text);
    query->Append(u"\"");
    return;
  }
  if (FindSubstring(text, u"'", 0) < 0) {
    query->Append(u"'");
    query->Append(text);
    query->Append(u"'");
    return;
  }
  // XPath 1.0 has no escape inside a literal: the double quotes are spliced in as literals
  // of their own.
  query->Append(u"concat(\"");
  for (const WCHAR* c = text; *c != 0; ++c) {
    if (*c == u'"') {
      query->Append(u"\", '\"', \"");
    } else {
      const WCHAR one[2] = {*c, 0};
      query->Append(one);
    }
  }
  query->Append(u"\")");
}

HRESULT CXDTicketMergeBase::AppendPathStep(const WCHAR* name,
                                           PrintSchemaNodeKind kind,
                                           CXDWideString* path) const {
  if (path == nullptr)
    return E_POINTER;
  const bool named = name != nullptr && name[0] != 0;
  CXDWideString step;
  switch (kind) {
    case kNodeFeature:
    case kNodeProperty:
    case kNodeParameterInit:
      if (!named)
        return E_INVALIDARG;
      step = u"//";
      step.Append(PsfPrefix());
      step.Append(PrintSchemaElementName(kind));
      step.Append(u"[@name = ");
      AppendXPathLiteral(name, &step);
      step.Append(u"]");
      break;
    case kNodeScoredProperty:
      if (!named)
        return E_INVALIDARG;
      step = scoredPropertyHead_.Text();
      AppendXPathLiteral(name, &step);
      step.Append(u"]");
      break;
    case kNodeOption:
    case kNodeParameterRef:
      step = kind == kNodeOption ? optionStep_.Text() : parameterRefStep_.Text();
      if (named) {
        step.Append(u"[@name=");
        AppendXPathLiteral(name, &step);
        step.Append(u"]");
      }
      break;
    case kNodeValue:
      step = valueStep_.Text();
      break;
    default:
      return E_INVALIDARG;
  }
  // The step texts are written as descendant steps; in a path each is a child step.
  const WCHAR* text = step.GetBuffer();
  if (path->GetLength() > 0 && text[0] == u'/' && text[1] == u'/')
    ++text;
  path->Append(text);
  return S_OK;
}

HRESULT CXDTicketMergeBase::FindNodeByPath(IXMLDOMNode** node, const WCHAR* path) {
  if (path == nullptr)
    return E_POINTER;
  if (node != nullptr)
    *node = nullptr;
  CXDComPtr<IXMLDOMNode> found;
  const HRESULT hr = SelectSingleNode(path, found.Put());
  // A failed selection is no find: the caller must not take a node from it.
  RETURN_IF_FAILED(hr);
  if (hr == S_FALSE || !found)
    return MERGE_NOT_FOUND;
  if (node != nullptr)
    *node = found.Detach();
  return MERGE_FOUND;
}

HRESULT CXDTicketMergeBase::GetNameAttribute(IXMLDOMNode* node, CXDBstr* name) {
  if (node == nullptr || name == nullptr)
    return E_POINTER;
  name->Attach(nullptr);
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(node, &element));
  CXDVariant value;
  CXDBstr attribute(kNameAttribute);
  RETURN_IF_FAILED(element->getAttribute(attribute.Get(), value.Put()));
  if (value.Get().vt == VT_BSTR)
    *name = CXDBstr(value.Get().bstrVal);
  return S_OK;
}

HRESULT CXDTicketMergeBase::GetValueTextAndType(IXMLDOMNode* node,
                                                CXDBstr* text,
                                                CXDVariant* type) {
  if (node == nullptr || text == nullptr || type == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(node->get_text(text->Put()));
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(node, &element));
  return element->getAttribute(xsiTypeName_.Get(), type->Put());
}

HRESULT CXDTicketMergeBase::CompareValueNodes(IXMLDOMNode* base,
                                              IXMLDOMNode* delta,
                                              CXDTicketMergeBase* deltaTicket) {
  if (base == nullptr || delta == nullptr || deltaTicket == nullptr)
    return E_POINTER;
  CXDBstr baseText;
  CXDBstr deltaText;
  CXDVariant baseType;
  CXDVariant deltaType;
  RETURN_IF_FAILED(GetValueTextAndType(base, &baseText, &baseType));
  RETURN_IF_FAILED(deltaTicket->GetValueTextAndType(delta, &deltaText, &deltaType));
  const bool same = CompareText(baseText.Text(), deltaText.Text()) == 0 &&
                    SameVariant(baseType.Get(), deltaType.Get());
  return same ? MERGE_SAME : MERGE_DIFFERENT;
}

HRESULT CXDTicketMergeBase::CopyNodeInto(IXMLDOMNode* delta, IXMLDOMNode* baseParent) {
  if (delta == nullptr)
    return S_OK;
  if (baseParent == nullptr)
    return E_POINTER;
  PrintSchemaNodeKind kind = kNodeOther;
  RETURN_IF_FAILED(GetPrintSchemaNodeKind(delta, &kind));
  if (kind == kNodeOther)
    return S_OK;

  CXDComPtr<IXMLDOMElement> source;
  RETURN_IF_FAILED(QueryElement(delta, &source));
  CXDBstr elementName = Concat(PsfPrefix(), PrintSchemaElementName(kind));
  CXDComPtr<IXMLDOMElement> copy;
  RETURN_IF_FAILED(CreateElement(elementName.Text(), kPsfNamespace, copy.Put()));
  if (!copy)
    return E_FAIL;

  // Attributes and children that cannot be copied are left out; the element itself counts.
  std::vector<CXDAttributeSnapshot> attributes;
  if (SUCCEEDED(SnapshotAttributes(delta, &attributes))) {
    for (const CXDAttributeSnapshot& attribute : attributes) {
      SetAttributeText(copy, attribute.qualifiedName.Text(), attribute.value.Text());
    }
  }
  if (kind == kNodeValue) {
    CXDBstr text;
    if (SUCCEEDED(delta->get_text(text.Put())) && !text.IsNull()) {
      RETURN_IF_FAILED(copy->put_text(text.Get()));
    }
  }
  CopyChildrenInto(delta, copy);
  return baseParent->appendChild(copy, nullptr);
}

HRESULT CXDTicketMergeBase::CopyChildrenInto(IXMLDOMNode* delta, IXMLDOMNode* element) {
  if (delta == nullptr || element == nullptr)
    return E_POINTER;
  CXDComPtr<IXMLDOMNodeList> children;
  RETURN_IF_FAILED(delta->get_childNodes(children.Put()));
  if (!children)
    return S_OK;
  LONG count = 0;
  RETURN_IF_FAILED(children->get_length(&count));
  for (LONG i = 0; i < count; ++i) {
    CXDComPtr<IXMLDOMNode> child;
    if (SUCCEEDED(children->get_item(i, child.Put())) && child)
      CopyNodeInto(child, element);
  }
  return S_OK;
}
