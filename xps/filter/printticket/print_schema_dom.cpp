/*
 * Works on one print ticket document: it learns the prefixes the ticket binds, builds queries with
 * them, reads values and option names, and creates or removes elements. Construction must finish
 * first, because the prefixes it stores, colon included, go into later queries and new names. A
 * read goes from a query to a node, then to its name attribute or typed value. Created elements
 * stand outside the tree until they are appended, for instance by AppendToRoot. The constructor
 * reports failure by throwing, whereas reading and editing methods answer with an HRESULT.
 */
#include "xps/filter/printticket/print_schema_dom.h"

#include <cstdint>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/framework/variant.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/printticket/namespace_decls.h"
#include "xps/filter/printticket/xpath_query.h"

namespace {

// The prefix under which construction selects the framework root, before it knows the
// ticket's own one.
constexpr WCHAR kSelectionPrefix[] = u"psf";
// Takes a prefix and a URI; the quotes around the URI are part of the form that
// SelectionNamespaces expects.
constexpr WCHAR kSelectionNamespacesFormat[] = u"xmlns:%s='%s'";
// The double slash finds the element at any depth: prefix psf and root name R give //psf:R.
constexpr WCHAR kAnywhereFormat[] = u"//%s:%s";
constexpr WCHAR kDeclarationStart[] = u"xmlns:";
// Must stay equal to the length of kDeclarationStart: skipping 6 characters of "xmlns:zo" leaves
// "zo".
constexpr int kDeclarationStartLength = 6;

bool IsEmpty(const WCHAR* text) {
  return text == nullptr || text[0] == 0;
}

// The DOM reports a query without a match as S_FALSE, which counts as success. Turning it into
// kNotFound lets RETURN_IF_FAILED and similar tests catch an absent setting.
HRESULT NotFoundIfFalse(HRESULT hr) {
  return hr == S_FALSE ? kNotFound : hr;
}

// The element names the engine puts into queries are constants; anything but name
// characters would change the query.
bool IsLocalName(const WCHAR* text) {
  if (IsEmpty(text))
    return false;
  for (; *text != 0; ++text) {
    const WCHAR c = *text;
    // The colon is refused, so a name that already carries a prefix fails, as do quotes, slashes
    // and brackets, which have a meaning in a query. Characters from 0x80 up pass without a closer
    // look.
    const bool name_character = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                                (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.' ||
                                c >= 0x80;
    if (!name_character)
      return false;
  }
  return true;
}

// Replaces *out (which the caller owns) by value.
void ReplaceOut(BSTR* out, CXDBstr& value) {
  // Null is fine here, but an uninitialized *out would be freed as if it were a string, so it must
  // be null or an owned BSTR on entry. Detach passes ownership on and leaves value nothing to
  // free.
  SysFreeString(*out);
  *out = value.Detach();
}

// The pointer is null afterwards, so a later early return leaves the caller neither stale text nor
// a freed pointer.
void ClearOut(BSTR* out) {
  SysFreeString(*out);
  *out = nullptr;
}

// Replaces a non-empty *text (which the caller owns) by its copy with cut applied.
template <class Cut>
HRESULT ReplaceWithCut(BSTR* text, Cut cut) {
  if (text == nullptr)
    return E_POINTER;
  // A null *text counts as empty, since SysStringLen gives 0 for it. ReadOptionName passes this
  // E_INVALIDARG on when an option's name is empty.
  if (SysStringLen(*text) == 0)
    return E_INVALIDARG;
  try {
    CXDWideString stripped(*text);
    cut(stripped);
    // The new string is complete before the old one is freed, so an exception while copying or
    // cutting leaves *text as it was.
    CXDBstr result(stripped.GetBuffer());
    ReplaceOut(text, result);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// A borrowed BSTR as a VT_BSTR value; the holder keeps the string.
VARIANT BstrValue(const CXDBstr& text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  // The string is shared, not copied: this VARIANT must not be cleared, and text has to outlive
  // the call that receives it.
  value.bstrVal = text.Get();
  return value;
}

// createNode takes the node type as a VARIANT. The number is held directly, so there is nothing to
// clear afterwards.
VARIANT NodeTypeValue(DOMNodeType type) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = type;
  return value;
}

// The node's typed value as text; empty for a value that is no string.
HRESULT TypedValueText(IXMLDOMNode* node, CXDBstr* text) {
  CXDVariant value;
  RETURN_IF_FAILED(node->get_nodeTypedValue(value.Put()));
  VARIANT* raw = value.GetAddress();
  if (raw->vt == VT_BSTR) {
    // Ownership of the string moves to text. Marking the VARIANT empty keeps its holder from
    // freeing the same string a second time.
    text->Attach(raw->bstrVal);
    raw->vt = VT_EMPTY;
  } else {
    text->Attach(nullptr);
  }
  return S_OK;
}

// Both pointers are checked before either is written. Old values are overwritten without a
// Release, so the caller must not pass pointers that still hold a reference.
HRESULT ClearFeatureOuts(IXMLDOMElement** featureElement, IXMLDOMElement** optionElement) {
  if (featureElement == nullptr || optionElement == nullptr)
    return E_POINTER;
  *featureElement = nullptr;
  *optionElement = nullptr;
  return S_OK;
}

// The text of an integer value.
CXDWideString IntegerText(int number) {
  CXDWideString text;
  text.Format(u"%i", number);
  return text;
}

}  // namespace

// A null root name is kept as an empty one, which FindRootElement refuses, so the first prefix
// search in Construct then throws E_FAIL. A null document throws before any DOM call is made.
CXDPrintSchemaDom::CXDPrintSchemaDom(const WCHAR* rootName, IXMLDOMDocument2* document)
    : document_(document), rootName_(rootName != nullptr ? rootName : u"") {
  if (document == nullptr)
    throw CXDException(E_PENDING);
  Construct();
}

// The order matters. FindRootElement queries with "psf", so the searches and the declarations must
// run before the last step binds the ticket's own prefix instead. That step replaces the earlier
// binding: if the ticket uses "ns1:", later queries know ns1 and no longer psf.
void CXDPrintSchemaDom::Construct() {
  const CXDBstr language(u"SelectionLanguage");
  const CXDBstr xpath(u"XPath");
  // The queries built here are XPath, so the language is set before the first selection runs.
  ThrowIfFailed(document_->setProperty(language.Get(), BstrValue(xpath)));
  ThrowIfFailed(SetSelectionNamespace(kSelectionPrefix));

  const struct {
    const WCHAR* uri;
    CXDBstr* prefix;
  } kSearchOrder[] = {
      {kPsfNamespace, &psfPrefix_}, {kZodmNamespace, &zodmPrefix_}, {kXsiNamespace, &xsiPrefix_},
      {kXsdNamespace, &xsdPrefix_}, {kZoNamespace, &zoPrefix_},     {kPskNamespace, &pskPrefix_},
  };
  // A namespace that the root does not declare is no failure: the search answers S_FALSE and its
  // prefix stays empty. A failure code, such as E_FAIL for a URI bound as the default namespace,
  // throws.
  for (const auto& entry : kSearchOrder)
    ThrowIfFailed(FindNamespacePrefix(entry.uri, entry.prefix));

  // The private namespaces are declared when the ticket lacks them, zo first.
  if (zoPrefix_.Length() == 0)
    ThrowIfFailed(DeclarePrivateNamespace(u"zo", kZoNamespace, &zoPrefix_));
  // The zo declaration is already on the root at this point, so a fresh prefix that was made for
  // it counts as taken when one is needed here.
  if (zodmPrefix_.Length() == 0)
    ThrowIfFailed(DeclarePrivateNamespace(u"zodm", kZodmNamespace, &zodmPrefix_));

  // From here on queries name framework elements with the ticket's own prefix.
  CXDWideString bare(psfPrefix_.Text());
  // Stored prefixes end in a colon, but a declaration needs the bare word, so "psf:" becomes
  // "psf". A ticket whose root was not found also ends here, because its prefix is still empty and
  // has no colon.
  const int colon = bare.Find(u":", 0);
  if (colon < 0)
    throw CXDException(E_FAIL);
  bare.Delete(colon, 1);
  if (bare.GetLength() == 0)
    throw CXDException(E_FAIL);
  ThrowIfFailed(SetSelectionNamespace(bare.GetBuffer()));
}

// The prefix is put into the declaration as it stands, hence the check for name characters.
// Setting the property replaces the previous declarations, so one prefix is bound to the framework
// namespace at a time.
HRESULT CXDPrintSchemaDom::SetSelectionNamespace(const WCHAR* prefix) {
  if (!IsLocalName(prefix))
    return E_FAIL;
  CXDWideString declaration;
  declaration.Format(kSelectionNamespacesFormat, prefix, kPsfNamespace);
  const CXDBstr name(u"SelectionNamespaces");
  const CXDBstr value(declaration.GetBuffer());
  return document_->setProperty(name.Get(), BstrValue(value));
}

HRESULT CXDPrintSchemaDom::FindRootElement(IXMLDOMNode** root) {
  if (!IsLocalName(rootName_.Text()))
    return E_FAIL;
  CXDWideString query;
  // Uses kSelectionPrefix and not the ticket's prefix, so it depends on the binding that Construct
  // sets up first. Without a match the result is S_FALSE and *root is null.
  query.Format(kAnywhereFormat, kSelectionPrefix, rootName_.Text());
  const CXDBstr xpath(query.GetBuffer());
  return document_->selectSingleNode(xpath.Get(), root);
}

// Walks the root's attributes and compares their text with the URI: "xmlns:ns1" holding it yields
// "ns1:". Without a match the S_FALSE of nextNode is returned and *prefix is left alone.
// Declarations on inner elements are not looked at.
HRESULT CXDPrintSchemaDom::FindNamespacePrefix(const WCHAR* uri, CXDBstr* prefix) {
  if (prefix == nullptr)
    return E_POINTER;
  if (IsEmpty(uri))
    return E_INVALIDARG;
  CXDComPtr<IXMLDOMNode> root;
  HRESULT hr = FindRootElement(root.Put());
  if (hr != S_OK)
    return hr;
  CXDComPtr<IXMLDOMNamedNodeMap> attributes;
  hr = root->get_attributes(attributes.Put());
  if (hr != S_OK)
    return hr;
  // The map keeps an enumeration position, so it is put back to the start before nextNode is used.
  RETURN_IF_FAILED(attributes->reset());
  for (;;) {
    CXDComPtr<IXMLDOMNode> attribute;
    hr = attributes->nextNode(attribute.Put());
    if (hr != S_OK || !attribute)
      return hr;
    CXDBstr value;
    RETURN_IF_FAILED(attribute->get_text(value.Put()));
    if (!SameText(value.Text(), uri))
      continue;
    // The first attribute that holds the URI must be a prefixed declaration.
    CXDBstr name;
    RETURN_IF_FAILED(attribute->get_nodeName(name.Put()));
    // Refuses a plain "xmlns", which offers no prefix to build names with, and a name that ends
    // right after the colon.
    if (FindSubstring(name.Text(), kDeclarationStart, 0) != 0 ||
        name.Length() <= static_cast<UINT>(kDeclarationStartLength)) {
      return E_FAIL;
    }
    *prefix = CXDBstr::Concat(name.Text() + kDeclarationStartLength, u":");
    return S_OK;
  }
}

// The caller must have found that the root does not declare the URI. The prefix is first made from
// the word, "zo" giving "zo:", and is replaced below when the ticket already uses that word.
HRESULT CXDPrintSchemaDom::DeclarePrivateNamespace(const WCHAR* word,
                                                   const WCHAR* uri,
                                                   CXDBstr* prefix) {
  *prefix = CXDBstr::Concat(word, u":");
  CXDComPtr<IXMLDOMNode> root;
  HRESULT hr = FindRootElement(root.Put());
  if (hr != S_OK)
    return hr;
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(root.QueryInterface(element));
  CXDBstr name = CXDBstr::Concat(kDeclarationStart, word);
  CXDVariant declared;
  // Two success codes are told apart: S_OK means that the attribute exists, S_FALSE that the word
  // is free.
  hr = element->getAttribute(name.Get(), declared.Put());
  RETURN_IF_FAILED(hr);
  if (hr == S_OK) {
    // The word is the ticket's own for another namespace: redeclaring it would change the
    // meaning of the ticket's names. The fresh name is the one a merge would give.
    CXDNamespaceDecls taken;
    // One list holds the root's present declarations, the other just the new one, which is why
    // index 0 is passed below. A result such as "xmlns:ns0000" becomes the attribute name and
    // gives the prefix "ns0000:".
    RETURN_IF_FAILED(taken.CollectFromRoot(root));
    CXDNamespaceDecls wanted;
    RETURN_IF_FAILED(wanted.Add(name.Text(), uri));
    CXDWideString fresh;
    RETURN_IF_FAILED(wanted.MakeUniquePrefix(0, taken, &fresh));
    name = CXDBstr(fresh.GetBuffer());
    *prefix = CXDBstr::Concat(name.Text() + kDeclarationStartLength, u":");
  }
  return AddAttribute(element, name.Get(), nullptr, uri);
}

// Null marks a number outside the four cases; GetPrefix screens such numbers out before it calls
// this.
const WCHAR* CXDPrintSchemaDom::PrefixOfKind(int kind) const {
  switch (kind) {
    case kNamespacePsf:
      return PsfPrefix();
    case kNamespacePsk:
      return PskPrefix();
    case kNamespaceZodm:
      return ZodmPrefix();
    case kNamespaceZo:
      return ZoPrefix();
    default:
      return nullptr;
  }
}

HRESULT CXDPrintSchemaDom::GetPrefix(int kind, BSTR* prefix) {
  if (prefix == nullptr)
    return E_POINTER;
  // 4 is within range but names no namespace.
  if (kind < 0 || kind > 4)
    return E_INVALIDARG;
  if (kind == 4)
    return E_FAIL;
  try {
    // The caller gets a copy of its own, so freeing it does not touch the stored prefix. A prefix
    // the ticket lacks is handed out empty, with S_OK.
    CXDBstr copy(PrefixOfKind(kind));
    ReplaceOut(prefix, copy);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Tests which stored prefix the name starts with. The colon is part of the comparison, so "zodm:X"
// does not match "zo:". A name that matches nothing, one without a prefix included, is reported as
// psk with S_OK; that answer is therefore no proof of a psk prefix.
HRESULT CXDPrintSchemaDom::GetNamespaceKind(const WCHAR* qualifiedName, int* kind) {
  if (kind == nullptr)
    return E_POINTER;
  if (IsEmpty(qualifiedName))
    return E_INVALIDARG;
  for (int candidate = kNamespacePsf; candidate <= kNamespaceZo; ++candidate) {
    const WCHAR* prefix = PrefixOfKind(candidate);
    // An empty prefix (a ticket without that namespace) matches no name.
    if (IsEmpty(prefix))
      continue;
    if (FindSubstring(qualifiedName, prefix, 0) == 0) {
      *kind = candidate;
      return S_OK;
    }
  }
  *kind = kNamespacePsk;
  return S_OK;
}

// When nothing matches, the DOM's S_FALSE is passed on with a null node, so callers compare with
// S_OK and do not just test for failure. The old *node is overwritten without a Release.
HRESULT CXDPrintSchemaDom::SelectSingleNode(const WCHAR* xpath, IXMLDOMNode** node) {
  if (node == nullptr)
    return E_POINTER;
  if (!document_)
    return E_PENDING;
  *node = nullptr;
  if (IsEmpty(xpath))
    return E_INVALIDARG;
  try {
    const CXDBstr query(xpath);
    return document_->selectSingleNode(query.Get(), node);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Searches the whole document with the ticket's own framework prefix: "ns1:" and the name X give
// //ns1:X. An empty name gives E_FAIL with *list untouched, whereas one with other than name
// characters gives E_INVALIDARG with *list null.
HRESULT CXDPrintSchemaDom::SelectNodes(const WCHAR* localName, IXMLDOMNodeList** list) {
  if (list == nullptr)
    return E_POINTER;
  if (IsEmpty(localName))
    return E_FAIL;
  *list = nullptr;
  if (!IsLocalName(localName))
    return E_INVALIDARG;
  try {
    CXDWideString query(u"//");
    query.Append(PsfPrefix());
    query.Append(localName);
    const CXDBstr xpath(query.GetBuffer());
    return document_->selectNodes(xpath.Get(), list);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Callers rely on three outcomes: S_OK with the text, S_FALSE when the node has no attributes or
// lacks this one, and a failure. *text is replaced only on S_OK, so a default held there survives
// an absent attribute.
HRESULT CXDPrintSchemaDom::GetAttributeText(IXMLDOMNode* node,
                                            const WCHAR* attributeName,
                                            BSTR* text) {
  if (node == nullptr || text == nullptr)
    return E_POINTER;
  if (IsEmpty(attributeName))
    return E_INVALIDARG;
  try {
    CXDComPtr<IXMLDOMNamedNodeMap> attributes;
    HRESULT hr = node->get_attributes(attributes.Put());
    if (hr != S_OK || !attributes)
      return FAILED(hr) ? hr : S_FALSE;
    const CXDBstr name(attributeName);
    CXDComPtr<IXMLDOMNode> attribute;
    hr = attributes->getNamedItem(name.Get(), attribute.Put());
    if (hr != S_OK || !attribute)
      return FAILED(hr) ? hr : S_FALSE;
    CXDBstr value;
    RETURN_IF_FAILED(attribute->get_text(value.Put()));
    ReplaceOut(text, value);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Follows a reference: the property's ParameterRef child names a parameter, and its value stands
// in the ParameterInit of the same name elsewhere in the ticket. The names are compared with their
// prefixes on. S_FALSE means that there is no reference, that it has no name, or that no init
// matches it.
HRESULT CXDPrintSchemaDom::ReadParameterValue(IXMLDOMNode* scoredProperty, CXDBstr* value) {
  const CXDBstr refStep = CXDBstr::Concat(PsfPrefix(), kParameterRefElement);
  CXDComPtr<IXMLDOMNode> reference;
  HRESULT hr = scoredProperty->selectSingleNode(refStep.Get(), reference.Put());
  if (hr != S_OK)
    return hr;
  CXDBstr refName;
  hr = GetAttributeText(reference, kNameAttribute, refName.Put());
  if (hr != S_OK)
    return hr;

  CXDComPtr<IXMLDOMNodeList> inits;
  // The inits are looked up from the document and not below the scored property, because they are
  // not its children.
  RETURN_IF_FAILED(SelectNodes(kParameterInitElement, inits.Put()));
  RETURN_IF_FAILED(inits->reset());
  for (;;) {
    CXDComPtr<IXMLDOMNode> init;
    hr = inits->nextNode(init.Put());
    if (hr != S_OK || !init)
      return FAILED(hr) ? hr : S_FALSE;
    CXDBstr initName;
    hr = GetAttributeText(init, kNameAttribute, initName.Put());
    // An init without a name gives S_FALSE and is passed over, while a failure ends the search.
    // The first init that matches decides, even if its value is empty.
    RETURN_IF_FAILED(hr);
    if (hr == S_OK && SameText(initName.Text(), refName.Text())) {
      return TypedValueText(init, value);
    }
  }
}

// The property's own Value child comes first, and a parameter reference is followed only when
// there is none. *value is freed before the other checks, so it is null whenever no text was read.
HRESULT CXDPrintSchemaDom::GetNodeValue(const WCHAR* xpath, BSTR* value) {
  if (value == nullptr)
    return E_POINTER;
  ClearOut(value);
  if (IsEmpty(xpath))
    return E_INVALIDARG;
  try {
    CXDComPtr<IXMLDOMNode> property;
    HRESULT hr = SelectSingleNode(xpath, property.Put());
    if (hr != S_OK)
      return hr;
    const CXDBstr valueStep = CXDBstr::Concat(PsfPrefix(), kValueElement);
    CXDComPtr<IXMLDOMNode> valueNode;
    hr = property->selectSingleNode(valueStep.Get(), valueNode.Put());
    RETURN_IF_FAILED(hr);
    CXDBstr text;
    // Only S_OK and S_FALSE get this far. S_FALSE means that the property has no Value child and
    // leads to the parameter.
    hr = hr == S_OK ? TypedValueText(valueNode, &text) : ReadParameterValue(property, &text);
    if (hr != S_OK)
      return hr;
    // An empty value reads as S_OK and no string.
    if (text.Length() > 0)
      *value = text.Detach();
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Feature and property are both looked up under the ticket's zodm prefix. A missing feature, a
// missing property and a reference that leads nowhere all come back as kNotFound, so callers
// cannot tell them apart.
HRESULT CXDPrintSchemaDom::ReadScoredPropertyText(const WCHAR* feature,
                                                  const WCHAR* scoredProperty,
                                                  CXDBstr* value) {
  if (IsEmpty(feature) || IsEmpty(scoredProperty))
    return E_INVALIDARG;
  try {
    CXDXPathQuery query(PsfPrefix());
    RETURN_IF_FAILED(query.AppendFeature(ZodmPrefix(), feature));
    RETURN_IF_FAILED(query.AppendScoredProperty(ZodmPrefix(), scoredProperty));
    return NotFoundIfFalse(GetNodeValue(query.Text(), value->Put()));
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPrintSchemaDom::GetScoredPropertyValue(const WCHAR* feature,
                                                  const WCHAR* scoredProperty,
                                                  BSTR* value) {
  if (value == nullptr)
    return E_POINTER;
  // What the caller held (a default text) is freed, not lost.
  ClearOut(value);
  CXDBstr text;
  const HRESULT hr = ReadScoredPropertyText(feature, scoredProperty, &text);
  if (hr != S_OK)
    return hr;
  *value = text.Detach();
  return S_OK;
}

// On failure *value keeps what it held, so a caller can set a default beforehand.
// GetScoredPropertyValue differs in this: it clears its output first.
HRESULT CXDPrintSchemaDom::GetScoredPropertyInt(const WCHAR* feature,
                                                const WCHAR* scoredProperty,
                                                int* value) {
  if (value == nullptr)
    return E_POINTER;
  CXDBstr text;
  const HRESULT hr = ReadScoredPropertyText(feature, scoredProperty, &text);
  if (hr != S_OK)
    return hr;
  *value = ParseWideLong(text.Text());
  return S_OK;
}

// The kind chooses the prefix of the property's name, while the query itself is set up with the
// framework prefix. A bad kind fails in GetPrefix, after *value was already cleared.
HRESULT CXDPrintSchemaDom::GetPropertyValueOfKind(int kind, const WCHAR* property, BSTR* value) {
  if (value == nullptr)
    return E_POINTER;
  ClearOut(value);
  if (IsEmpty(property))
    return E_INVALIDARG;
  try {
    CXDBstr prefix;
    RETURN_IF_FAILED(GetPrefix(kind, prefix.Put()));
    CXDXPathQuery query(PsfPrefix());
    RETURN_IF_FAILED(query.AppendProperty(prefix.Text(), property));
    return NotFoundIfFalse(GetNodeValue(query.Text(), value));
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPrintSchemaDom::GetPropertyValue(const WCHAR* property, BSTR* value) {
  if (value == nullptr)
    return E_POINTER;
  ClearOut(value);
  if (IsEmpty(property))
    return E_INVALIDARG;
  return GetPropertyValueOfKind(kNamespaceZodm, property, value);
}

// The query can end at an Option, whose name attribute is the answer, or at a Value, whose text
// is. With stripZodm, "zodm:On" becomes "On" and "psk:On" stays as it is; without it, both lose
// their prefix. *option is replaced only on success.
HRESULT CXDPrintSchemaDom::ReadOptionName(const WCHAR* query, bool stripZodm, BSTR* option) {
  CXDComPtr<IXMLDOMNode> node;
  HRESULT hr = SelectSingleNode(query, node.Put());
  if (hr != S_OK)
    return NotFoundIfFalse(hr);
  CXDBstr text;
  hr = GetAttributeText(node, kNameAttribute, text.Put());
  RETURN_IF_FAILED(hr);
  // The Value of the option-name property, or an Option without a name.
  if (hr == S_FALSE)
    RETURN_IF_FAILED(TypedValueText(node, &text));
  // The strip methods swap the string in place, so it is held as a raw BSTR meanwhile. It goes
  // back into a holder before hr is tested, since a failed strip would otherwise leak it.
  BSTR name = text.Detach();
  hr = stripZodm ? StripZodmPrefix(&name) : StripPrefix(&name);
  CXDBstr result;
  result.Attach(name);
  RETURN_IF_FAILED(hr);
  ReplaceOut(option, result);
  return S_OK;
}

HRESULT CXDPrintSchemaDom::ReadZodmOptionName(const WCHAR* feature,
                                              const WCHAR* subFeature,
                                              BSTR* option) {
  try {
    CXDXPathQuery query(PsfPrefix());
    RETURN_IF_FAILED(query.AppendFeature(ZodmPrefix(), feature));
    // The second feature step makes the query look for the option inside the nested feature. A
    // null subFeature reads the outer feature's own option.
    if (subFeature != nullptr)
      RETURN_IF_FAILED(query.AppendFeature(ZodmPrefix(), subFeature));
    RETURN_IF_FAILED(query.AppendOptionName(ZodmPrefix()));
    return ReadOptionName(query.Text(), true, option);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// A failed read leaves the caller's text in *option, so it can serve as a default.
// GetSubFeatureOptionName clears its output before it reads.
HRESULT CXDPrintSchemaDom::GetOptionName(const WCHAR* feature, BSTR* option) {
  if (option == nullptr)
    return E_POINTER;
  if (IsEmpty(feature))
    return E_INVALIDARG;
  return ReadZodmOptionName(feature, nullptr, option);
}

// Cuts whatever prefix the option name carries, because an option can belong to another namespace
// than its feature.
HRESULT CXDPrintSchemaDom::GetOptionNameOfKind(int kind, const WCHAR* feature, BSTR* option) {
  if (option == nullptr)
    return E_POINTER;
  if (IsEmpty(feature))
    return E_INVALIDARG;
  try {
    CXDBstr prefix;
    RETURN_IF_FAILED(GetPrefix(kind, prefix.Put()));
    CXDXPathQuery query(PsfPrefix());
    RETURN_IF_FAILED(query.AppendFeature(prefix.Text(), feature));
    // The option-name property of these features is named plainly "OptionName".
    RETURN_IF_FAILED(query.AppendOptionName(u""));
    return ReadOptionName(query.Text(), false, option);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPrintSchemaDom::GetSubFeatureOptionName(const WCHAR* feature,
                                                   const WCHAR* subFeature,
                                                   BSTR* option) {
  if (option == nullptr)
    return E_POINTER;
  ClearOut(option);
  if (IsEmpty(feature) || IsEmpty(subFeature))
    return E_INVALIDARG;
  return ReadZodmOptionName(feature, subFeature, option);
}

// Cuts the first occurrence of the ticket's zodm prefix and leaves other prefixes in place: where
// that prefix is "zodm:", "zodm:A4" becomes "A4" and "psk:A4" is kept. Text without the prefix
// still answers S_OK.
HRESULT CXDPrintSchemaDom::StripZodmPrefix(BSTR* text) {
  return ReplaceWithCut(text, [this](CXDWideString& stripped) {
    const int at = IsEmpty(ZodmPrefix()) ? -1 : stripped.Find(ZodmPrefix(), 0);
    if (at >= 0)
      stripped.Delete(at, static_cast<int>(zodmPrefix_.Length()));
  });
}

// Cuts through the first colon, so "psk:A4" becomes "A4" and "a:b:c" becomes "b:c". Text without a
// colon is kept, also with S_OK.
HRESULT CXDPrintSchemaDom::StripPrefix(BSTR* text) {
  return ReplaceWithCut(text, [](CXDWideString& stripped) {
    const int colon = stripped.Find(u":", 0);
    if (colon >= 0)
      stripped.Delete(0, colon + 1);
  });
}

// The new node belongs to the document but has no parent until it is appended. The namespace URI
// may be empty but not null. With a null element the node is created and dropped again, and the
// answer is S_OK.
HRESULT CXDPrintSchemaDom::CreateElement(const WCHAR* qualifiedName,
                                         const WCHAR* namespaceUri,
                                         IXMLDOMElement** element) {
  if (element != nullptr)
    *element = nullptr;
  if (IsEmpty(qualifiedName) || namespaceUri == nullptr)
    return E_INVALIDARG;
  try {
    const CXDBstr name(qualifiedName);
    const CXDBstr uri(namespaceUri);
    CXDComPtr<IXMLDOMNode> node;
    RETURN_IF_FAILED(
        document_->createNode(NodeTypeValue(NODE_ELEMENT), name.Get(), uri.Get(), node.Put()));
    if (element == nullptr)
      return S_OK;
    return node.QueryInterface(element);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// The attribute is made through createNode because that call takes a namespace URI. A null URI is
// accepted here, unlike in CreateElement, and so is an empty value. setAttributeNode replaces an
// attribute of the same name that the element already has.
HRESULT CXDPrintSchemaDom::AddAttribute(IXMLDOMElement* element,
                                        const WCHAR* qualifiedName,
                                        const WCHAR* namespaceUri,
                                        const WCHAR* value) {
  if (element == nullptr || IsEmpty(qualifiedName) || value == nullptr)
    return E_INVALIDARG;
  try {
    const CXDBstr name(qualifiedName);
    const CXDBstr uri(namespaceUri);
    CXDComPtr<IXMLDOMNode> node;
    RETURN_IF_FAILED(
        document_->createNode(NodeTypeValue(NODE_ATTRIBUTE), name.Get(), uri.Get(), node.Put()));
    CXDComPtr<IXMLDOMAttribute> attribute;
    RETURN_IF_FAILED(node.QueryInterface(attribute));
    const CXDBstr text(value);
    RETURN_IF_FAILED(attribute->put_value(BstrValue(text)));
    return element->setAttributeNode(attribute, nullptr);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Builds a feature with one option child, each name being prefix plus word: "zodm:" and X give
// "zodm:X". The arguments must have been checked, and exceptions are left to the caller. Both
// references belong to the caller, and after a failure they may already hold elements.
HRESULT CXDPrintSchemaDom::CreateFeature(const WCHAR* featurePrefix,
                                         const WCHAR* feature,
                                         const WCHAR* optionPrefix,
                                         const WCHAR* option,
                                         IXMLDOMElement** featureElement,
                                         IXMLDOMElement** optionElement) {
  const CXDBstr featureTag = CXDBstr::Concat(PsfPrefix(), kFeatureElement);
  const CXDBstr featureName = CXDBstr::Concat(featurePrefix, feature);
  const CXDBstr optionTag = CXDBstr::Concat(PsfPrefix(), kOptionElement);
  RETURN_IF_FAILED(CreateElement(featureTag.Get(), kPsfNamespace, featureElement));
  RETURN_IF_FAILED(CreateElement(optionTag.Get(), kPsfNamespace, optionElement));
  RETURN_IF_FAILED(AddAttribute(*featureElement, kNameAttribute, nullptr, featureName.Get()));
  CXDComPtr<IXMLDOMNode> appended;
  // The option is attached before it gets its name. *optionElement still refers to the attached
  // node, so the attribute set below appears in the tree.
  RETURN_IF_FAILED((*featureElement)->appendChild(*optionElement, appended.Put()));
  if (option == nullptr)
    return S_OK;
  const CXDBstr optionName = CXDBstr::Concat(optionPrefix, option);
  return AddAttribute(*optionElement, kNameAttribute, nullptr, optionName.Get());
}

// A null optionPrefix lifts the demand for an option name, and a null option then gives an unnamed
// Option. A prefix that is not null brings the demand back, even if it is empty.
HRESULT CXDPrintSchemaDom::CreateCheckedFeature(const WCHAR* featurePrefix,
                                                const WCHAR* feature,
                                                const WCHAR* optionPrefix,
                                                const WCHAR* option,
                                                IXMLDOMElement** featureElement,
                                                IXMLDOMElement** optionElement) {
  RETURN_IF_FAILED(ClearFeatureOuts(featureElement, optionElement));
  // A named option is asked for by its prefix; its name must then not be empty.
  if (IsEmpty(feature) || (optionPrefix != nullptr && IsEmpty(option)))
    return E_INVALIDARG;
  try {
    return CreateFeature(featurePrefix, feature, optionPrefix, option, featureElement,
                         optionElement);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// The two nulls leave the Option unnamed; a caller that needs a name later can add it through
// *optionElement.
HRESULT CXDPrintSchemaDom::CreateZodmFeature(const WCHAR* feature,
                                             IXMLDOMElement** featureElement,
                                             IXMLDOMElement** optionElement) {
  return CreateCheckedFeature(ZodmPrefix(), feature, nullptr, nullptr, featureElement,
                              optionElement);
}

HRESULT CXDPrintSchemaDom::CreateZodmFeatureWithOption(const WCHAR* feature,
                                                       const WCHAR* option,
                                                       IXMLDOMElement** featureElement,
                                                       IXMLDOMElement** optionElement) {
  return CreateCheckedFeature(ZodmPrefix(), feature, ZodmPrefix(), option, featureElement,
                              optionElement);
}

HRESULT CXDPrintSchemaDom::CreateZoFeature(const WCHAR* feature,
                                           IXMLDOMElement** featureElement,
                                           IXMLDOMElement** optionElement) {
  return CreateCheckedFeature(ZoPrefix(), feature, nullptr, nullptr, featureElement, optionElement);
}

HRESULT CXDPrintSchemaDom::CreateZoFeatureWithOption(const WCHAR* feature,
                                                     const WCHAR* option,
                                                     IXMLDOMElement** featureElement,
                                                     IXMLDOMElement** optionElement) {
  return CreateCheckedFeature(ZoPrefix(), feature, ZoPrefix(), option, featureElement,
                              optionElement);
}

// Construction declares zo and zodm when the ticket lacks them, but not psk. In a ticket without
// psk that prefix is empty, and the names made here are then written bare.
HRESULT CXDPrintSchemaDom::CreatePskFeature(const WCHAR* feature,
                                            IXMLDOMElement** featureElement,
                                            IXMLDOMElement** optionElement) {
  return CreateCheckedFeature(PskPrefix(), feature, nullptr, nullptr, featureElement,
                              optionElement);
}

HRESULT CXDPrintSchemaDom::CreatePskFeatureWithOption(const WCHAR* feature,
                                                      const WCHAR* option,
                                                      int optionKind,
                                                      IXMLDOMElement** featureElement,
                                                      IXMLDOMElement** optionElement) {
  // The arguments are checked before the option's prefix is looked up.
  RETURN_IF_FAILED(ClearFeatureOuts(featureElement, optionElement));
  if (IsEmpty(feature) || IsEmpty(option))
    return E_INVALIDARG;
  // A psk feature can carry an option of another namespace.
  CXDBstr optionPrefix;
  RETURN_IF_FAILED(GetPrefix(optionKind, optionPrefix.Put()));
  // The outputs are cleared a second time in this call, which loses nothing because no element has
  // been created yet.
  return CreateCheckedFeature(PskPrefix(), feature, optionPrefix.Text(), option, featureElement,
                              optionElement);
}

// Shared step behind scored properties, parameter references and parameter inits: a framework
// element whose name attribute is namePrefix followed by name. Exceptions are left to those
// callers, which catch them.
HRESULT CXDPrintSchemaDom::CreateNamedElement(const WCHAR* localName,
                                              const WCHAR* namePrefix,
                                              const WCHAR* name,
                                              IXMLDOMElement** element) {
  const CXDBstr tag = CXDBstr::Concat(PsfPrefix(), localName);
  const CXDBstr fullName = CXDBstr::Concat(namePrefix, name);
  RETURN_IF_FAILED(CreateElement(tag.Get(), kPsfNamespace, element));
  if (*element == nullptr)
    return E_FAIL;
  return AddAttribute(*element, kNameAttribute, nullptr, fullName.Get());
}

// The type attribute's value is the schema prefix plus typeName, so "xsd:" and "string" give
// "xsd:string". The text goes in unescaped, because the DOM escapes special characters when it
// writes the document.
HRESULT CXDPrintSchemaDom::CreateValue(const WCHAR* typeName,
                                       const WCHAR* text,
                                       IXMLDOMElement** value) {
  const CXDBstr tag = CXDBstr::Concat(PsfPrefix(), kValueElement);
  const CXDBstr typeAttribute = CXDBstr::Concat(XsiPrefix(), kTypeAttribute);
  const CXDBstr typeValue = CXDBstr::Concat(XsdPrefix(), typeName);
  RETURN_IF_FAILED(CreateElement(tag.Get(), kPsfNamespace, value));
  // An attribute is in a namespace only through a prefix: a ticket that binds none for
  // the XML Schema instance gets a plain "type".
  const WCHAR* typeNamespace = IsEmpty(XsiPrefix()) ? nullptr : kXsiNamespace;
  RETURN_IF_FAILED(AddAttribute(*value, typeAttribute.Get(), typeNamespace, typeValue.Get()));
  const CXDBstr content(text);
  return (*value)->put_text(content.Get());
}

// The property has no Value yet. The caller can append a ParameterRef to it instead, which is the
// form that ReadParameterValue follows.
HRESULT CXDPrintSchemaDom::CreateScoredProperty(const WCHAR* namePrefix,
                                                const WCHAR* name,
                                                IXMLDOMElement** element) {
  if (element == nullptr)
    return E_POINTER;
  *element = nullptr;
  if (IsEmpty(name))
    return E_INVALIDARG;
  try {
    return CreateNamedElement(kScoredPropertyElement, namePrefix, name, element);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Empty text is refused here, although GetNodeValue accepts an empty value when reading. The
// property is created before its Value, so *element may be set even when a later step fails, and
// the caller then still has to release it.
HRESULT CXDPrintSchemaDom::CreateScoredPropertyValue(const WCHAR* namePrefix,
                                                     const WCHAR* name,
                                                     const WCHAR* typeName,
                                                     const WCHAR* text,
                                                     IXMLDOMElement** element) {
  if (element == nullptr)
    return E_POINTER;
  *element = nullptr;
  if (IsEmpty(name) || IsEmpty(typeName) || IsEmpty(text))
    return E_INVALIDARG;
  try {
    RETURN_IF_FAILED(CreateScoredProperty(namePrefix, name, element));
    CXDComPtr<IXMLDOMElement> value;
    RETURN_IF_FAILED(CreateValue(typeName, text, value.Put()));
    CXDComPtr<IXMLDOMNode> appended;
    return (*element)->appendChild(value, appended.Put());
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// The reference resolves when a ParameterInit carries the same prefixed name, which is what
// CreatePskParameterInit writes for an equal name.
HRESULT CXDPrintSchemaDom::CreatePskParameterRef(const WCHAR* name, IXMLDOMElement** element) {
  if (element == nullptr)
    return E_POINTER;
  *element = nullptr;
  if (IsEmpty(name))
    return E_INVALIDARG;
  try {
    return CreateNamedElement(kParameterRefElement, PskPrefix(), name, element);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPrintSchemaDom::CreatePskScoredProperty(const WCHAR* name, IXMLDOMElement** element) {
  return CreateScoredProperty(PskPrefix(), name, element);
}

HRESULT CXDPrintSchemaDom::CreateZodmScoredProperty(const WCHAR* name, IXMLDOMElement** element) {
  return CreateScoredProperty(ZodmPrefix(), name, element);
}

HRESULT CXDPrintSchemaDom::CreatePskScoredPropertyValue(const WCHAR* name,
                                                        const WCHAR* typeName,
                                                        const WCHAR* text,
                                                        IXMLDOMElement** element) {
  return CreateScoredPropertyValue(PskPrefix(), name, typeName, text, element);
}

HRESULT CXDPrintSchemaDom::CreateZodmScoredPropertyValue(const WCHAR* name,
                                                         const WCHAR* typeName,
                                                         const WCHAR* text,
                                                         IXMLDOMElement** element) {
  return CreateScoredPropertyValue(ZodmPrefix(), name, typeName, text, element);
}

// The number is stored as decimal text with the integer type, so -12 is written as "-12".
// GetScoredPropertyInt parses such text back when the property stands under the zodm prefix.
HRESULT CXDPrintSchemaDom::CreateScoredPropertyInt(const WCHAR* namePrefix,
                                                   const WCHAR* name,
                                                   int number,
                                                   IXMLDOMElement** element) {
  if (element == nullptr)
    return E_POINTER;
  if (IsEmpty(name))
    return E_INVALIDARG;
  try {
    const CXDWideString text = IntegerText(number);
    return CreateScoredPropertyValue(namePrefix, name, kIntegerType, text.GetBuffer(), element);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPrintSchemaDom::CreatePskScoredPropertyInt(const WCHAR* name,
                                                      int number,
                                                      IXMLDOMElement** element) {
  return CreateScoredPropertyInt(PskPrefix(), name, number, element);
}

HRESULT CXDPrintSchemaDom::CreateZodmScoredPropertyInt(const WCHAR* name,
                                                       int number,
                                                       IXMLDOMElement** element) {
  return CreateScoredPropertyInt(ZodmPrefix(), name, number, element);
}

// The init is put together in a local and handed out only when its Value is attached. A failure on
// the way releases the partial element and leaves *element null.
HRESULT CXDPrintSchemaDom::CreatePskParameterInit(const WCHAR* name,
                                                  const WCHAR* typeName,
                                                  const WCHAR* text,
                                                  IXMLDOMElement** element) {
  if (element == nullptr)
    return E_POINTER;
  *element = nullptr;
  if (IsEmpty(name) || IsEmpty(typeName) || IsEmpty(text))
    return E_INVALIDARG;
  try {
    CXDComPtr<IXMLDOMElement> init;
    RETURN_IF_FAILED(CreateNamedElement(kParameterInitElement, PskPrefix(), name, init.Put()));
    CXDComPtr<IXMLDOMElement> value;
    RETURN_IF_FAILED(CreateValue(typeName, text, value.Put()));
    CXDComPtr<IXMLDOMNode> appended;
    RETURN_IF_FAILED(init->appendChild(value, appended.Put()));
    *element = init.Detach();
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Writes the number in the same form as CreateScoredPropertyInt, so a value reads alike whether it
// stands in the property or behind a reference.
HRESULT CXDPrintSchemaDom::CreatePskParameterInitInt(const WCHAR* name,
                                                     int number,
                                                     IXMLDOMElement** element) {
  if (element == nullptr)
    return E_POINTER;
  if (IsEmpty(name))
    return E_INVALIDARG;
  try {
    const CXDWideString text = IntegerText(number);
    return CreatePskParameterInit(name, kIntegerType, text.GetBuffer(), element);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// The query has no leading slashes, so it looks just at the document's own element; a root of
// another name gives E_FAIL. A node that already stands in a tree is moved here and not copied, as
// appendChild does.
HRESULT CXDPrintSchemaDom::AppendToRoot(const WCHAR* rootName, IXMLDOMNode* node) {
  if (node == nullptr)
    return E_POINTER;
  if (IsEmpty(rootName))
    return E_INVALIDARG;
  if (!IsLocalName(rootName))
    return E_INVALIDARG;
  try {
    // Relative to the document: its element, when it is that one.
    const CXDBstr query = CXDBstr::Concat(PsfPrefix(), rootName);
    CXDComPtr<IXMLDOMNode> root;
    const HRESULT hr = document_->selectSingleNode(query.Get(), root.Put());
    RETURN_IF_FAILED(hr);
    // Nothing appended is no success.
    if (hr == S_FALSE || !root)
      return E_FAIL;
    CXDComPtr<IXMLDOMNode> appended;
    return root->appendChild(node, appended.Put());
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// The DOM removes a node through its parent. S_FALSE means that there is none, as with a created
// element that was not appended yet. The caller's own reference to the node stays valid after the
// removal.
HRESULT CXDPrintSchemaDom::RemoveNode(IXMLDOMNode* node) {
  if (node == nullptr)
    return E_POINTER;
  CXDComPtr<IXMLDOMNode> parent;
  const HRESULT hr = node->get_parentNode(parent.Put());
  RETURN_IF_FAILED(hr);
  if (!parent)
    return S_FALSE;
  CXDComPtr<IXMLDOMNode> removed;
  RETURN_IF_FAILED(parent->removeChild(node, removed.Put()));
  return removed ? S_OK : E_FAIL;
}

// Takes out one match per round and selects again, so duplicates go as well: two copies need three
// selections. The last one finds nothing, and its S_FALSE is what a completed removal returns, the
// same as for a feature that was never there. Callers must therefore test for failure and not for
// S_OK.
HRESULT CXDPrintSchemaDom::RemoveFeatures(const WCHAR* keywordPrefix, const WCHAR* feature) {
  if (IsEmpty(keywordPrefix) || IsEmpty(feature))
    return E_INVALIDARG;
  try {
    CXDXPathQuery query(PsfPrefix());
    RETURN_IF_FAILED(query.AppendFeature(keywordPrefix, feature));
    for (;;) {
      CXDComPtr<IXMLDOMNode> node;
      HRESULT hr = SelectSingleNode(query.Text(), node.Put());
      if (hr != S_OK)
        return hr;
      hr = RemoveNode(node);
      // A selected node that cannot be taken out would be selected again forever.
      if (hr != S_OK)
        return FAILED(hr) ? hr : E_FAIL;
    }
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// RemoveFeatures refuses an empty prefix, so a ticket that does not bind the psk namespace answers
// E_INVALIDARG here. The zo and zodm variants do not meet this case, because construction declares
// those two when they are missing.
HRESULT CXDPrintSchemaDom::RemovePskFeature(const WCHAR* feature) {
  return RemoveFeatures(PskPrefix(), feature);
}

HRESULT CXDPrintSchemaDom::RemoveZodmFeature(const WCHAR* feature) {
  return RemoveFeatures(ZodmPrefix(), feature);
}

HRESULT CXDPrintSchemaDom::RemoveZoFeature(const WCHAR* feature) {
  return RemoveFeatures(ZoPrefix(), feature);
}

// Removes the first match only, unlike RemoveFeatures, and so answers S_OK when an init was taken
// out and S_FALSE when there was none. A second init of the same name would need another call.
HRESULT CXDPrintSchemaDom::RemoveParameterInit(int kind, const WCHAR* name) {
  if (IsEmpty(name))
    return E_INVALIDARG;
  try {
    CXDBstr prefix;
    RETURN_IF_FAILED(GetPrefix(kind, prefix.Put()));
    CXDXPathQuery query(PsfPrefix());
    RETURN_IF_FAILED(query.AppendParameterInit(prefix.Text(), name));
    CXDComPtr<IXMLDOMNode> node;
    const HRESULT hr = SelectSingleNode(query.Text(), node.Put());
    if (hr != S_OK)
      return hr;
    return RemoveNode(node);
  } catch (...) {
    return HresultFromCaughtException();
  }
}
