#include "xps/filter/printticket/namespace_decls.h"

#include <new>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/merge_result_codes.h"

namespace {

constexpr WCHAR kDeclarationHead[] = u"xmlns:";

// Fresh prefixes are numbered "ns0000" to "nsFFFE".
constexpr int kUniquePrefixCandidates = 0xFFFF;
constexpr WCHAR kFreshHead[] = u"xmlns:ns";
constexpr int kFreshHeadLength = 8;

// A print ticket root carries a handful of attributes, its namespace declarations. Reconciling
// two tickets compares every declaration of one with those of the other, so the count bounds
// the cost of a merge on hostile input; a root with more is refused.
constexpr LONG kMaxRootAttributes = 1024;

}  // namespace

HRESULT CXDNamespaceDecls::CollectFromRoot(IXMLDOMNode* root) {
  if (root == nullptr)
    return E_POINTER;
  entries_.clear();
  CXDComPtr<IXMLDOMNamedNodeMap> attributes;
  RETURN_IF_FAILED(root->get_attributes(attributes.Put()));
  if (!attributes)
    return S_OK;
  LONG count = 0;
  RETURN_IF_FAILED(attributes->get_length(&count));
  if (count > kMaxRootAttributes)
    return E_FAIL;
  for (LONG i = 0; i < count; ++i) {
    CXDComPtr<IXMLDOMNode> attribute;
    RETURN_IF_FAILED(attributes->get_item(i, attribute.Put()));
    if (!attribute)
      continue;
    CXDBstr name;
    CXDBstr uri;
    RETURN_IF_FAILED(attribute->get_nodeName(name.Put()));
    RETURN_IF_FAILED(attribute->get_text(uri.Put()));
    RETURN_IF_FAILED(Add(name.Text(), uri.Text()));
  }
  return S_OK;
}

HRESULT CXDNamespaceDecls::Add(const WCHAR* name, const WCHAR* uri) {
  if (name == nullptr || uri == nullptr)
    return E_POINTER;
  if (FindSubstring(name, kDeclarationHead, 0) != 0)
    return S_OK;
  try {
    entries_.push_back(Entry{CXDWideString(name), CXDWideString(uri)});
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CXDNamespaceDecls::GetAt(int index, CXDWideString* name, CXDWideString* uri) const {
  if (index < 0 || index >= GetCount())
    return S_OK;
  if (name != nullptr)
    *name = entries_[index].name;
  if (uri != nullptr)
    *uri = entries_[index].uri;
  return S_OK;
}

HRESULT CXDNamespaceDecls::SetNameAt(int index, const WCHAR* name) {
  if (name == nullptr)
    return E_POINTER;
  if (index < 0 || index >= GetCount())
    return S_OK;
  entries_[index].name = name;
  return S_OK;
}

HRESULT CXDNamespaceDecls::FindBy(CXDWideString Entry::*field,
                                  const WCHAR* text,
                                  int* index) const {
  if (text == nullptr || index == nullptr)
    return E_POINTER;
  for (int i = 0; i < GetCount(); ++i) {
    if ((entries_[i].*field).Equals(text)) {
      *index = i;
      return MERGE_FOUND;
    }
  }
  return MERGE_NOT_FOUND;
}

HRESULT CXDNamespaceDecls::FindByName(const WCHAR* name, int* index) const {
  return FindBy(&Entry::name, name, index);
}

HRESULT CXDNamespaceDecls::FindByUri(const WCHAR* uri, int* index) const {
  return FindBy(&Entry::uri, uri, index);
}

void CXDNamespaceDecls::MarkFreshNamesUsed(std::vector<bool>* used) const {
  for (const Entry& entry : entries_) {
    const WCHAR* name = entry.name.GetBuffer();
    if (FindSubstring(name, kFreshHead, 0) != 0)
      continue;
    const WCHAR* digits = name + kFreshHeadLength;
    int number = 0;
    int count = 0;
    for (; digits[count] != 0 && count < 4; ++count) {
      const WCHAR c = digits[count];
      int value = -1;
      if (c >= u'0' && c <= u'9')
        value = c - u'0';
      if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
      if (value < 0)
        break;
      number = number * 16 + value;
    }
    // Only names of the form the candidates take can clash with one.
    if (count == 4 && digits[4] == 0 && number < kUniquePrefixCandidates)
      (*used)[number] = true;
  }
}

HRESULT CXDNamespaceDecls::MakeUniquePrefix(int index,
                                            const CXDNamespaceDecls& other,
                                            CXDWideString* newName) {
  if (newName == nullptr)
    return E_POINTER;
  // One pass over both lists marks the taken numbers, so a ticket with many clashing
  // declarations costs time in proportion to their count, not to its square.
  std::vector<bool> used(kUniquePrefixCandidates, false);
  MarkFreshNamesUsed(&used);
  other.MarkFreshNamesUsed(&used);
  for (int n = 0; n < kUniquePrefixCandidates; ++n) {
    if (used[n])
      continue;
    CXDWideString candidate;
    candidate.Format(u"xmlns:ns%.4X", n);
    RETURN_IF_FAILED(SetNameAt(index, candidate.GetBuffer()));
    *newName = candidate;
    return S_OK;
  }
  return E_FAIL;
}
