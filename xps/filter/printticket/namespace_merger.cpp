/*
 * Makes the namespace prefixes of two print tickets agree, so that a prefix used in the delta
 * means the same under the root of the base. The declarations of both roots are collected, the
 * private prefixes are freed in each ticket, and a remap of the delta's prefixes is planned
 * against the base. The remap is then applied to the delta's declarations, names and values, and
 * the base root receives the declarations it lacks. Each step relies on the one before it, because
 * the trees and the collected lists change along the way.
 */
#include "xps/filter/printticket/namespace_merger.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/merge_dom_calls.h"
#include "xps/filter/printticket/merge_result_codes.h"
#include "xps/filter/printticket/print_schema_node_kind.h"
#include "xps/filter/printticket/ticket_merge.h"

namespace {

constexpr WCHAR kDeclarationHead[] = u"xmlns:";
constexpr int kDeclarationHeadLength = 6;
constexpr WCHAR kZoDeclaration[] = u"xmlns:zo";
constexpr WCHAR kZodmDeclaration[] = u"xmlns:zodm";

bool Contains(const WCHAR* text, const WCHAR* pattern) {
  return FindSubstring(text, pattern, 0) >= 0;
}

}  // namespace

HRESULT CXDNamespaceMerger::Reconcile(IXMLDOMDocument2* base, IXMLDOMDocument2* delta) {
  CXDComPtr<IXMLDOMNode> baseRoot;
  CXDComPtr<IXMLDOMNode> deltaRoot;
  RETURN_IF_FAILED(FindTicketRoot(base, baseRoot.Put()));
  RETURN_IF_FAILED(FindTicketRoot(delta, deltaRoot.Put()));

  CXDNamespaceDecls baseDecls;
  CXDNamespaceDecls deltaDecls;
  RETURN_IF_FAILED(baseDecls.CollectFromRoot(baseRoot));
  RETURN_IF_FAILED(deltaDecls.CollectFromRoot(deltaRoot));
  // Both tickets are settled before the remap is built: this step can rename prefixes in either,
  // and the remap must compare the names that are then in the trees.
  RETURN_IF_FAILED(ReservePrivatePrefixes(baseRoot, &baseDecls));
  RETURN_IF_FAILED(ReservePrivatePrefixes(deltaRoot, &deltaDecls));

  CXDPrefixRemap remap;
  RETURN_IF_FAILED(BuildPrefixRemap(baseDecls, &deltaDecls, &remap));
  // The delta is renamed before its declarations are copied, since DeclareDeltaNamespaces reads
  // them again from its root and would otherwise bring the old names to the base.
  RETURN_IF_FAILED(ApplyPrefixRemap(deltaRoot, remap));
  RETURN_IF_FAILED(DeclareRemappedPrefixes(baseRoot, remap));
  return DeclareDeltaNamespaces(baseRoot, deltaRoot);
}

// Frees the standard private prefixes without declaring them. If a ticket lacks the zo namespace
// but binds "xmlns:zo" to another URI, that declaration becomes, say, "xmlns:ns0000" and its uses
// follow.
HRESULT CXDNamespaceMerger::ReservePrivatePrefixes(IXMLDOMNode* root, CXDNamespaceDecls* list) {
  if (root == nullptr || list == nullptr)
    return E_POINTER;
  // The print-schema helper later declares "zo" and "zodm" for a private namespace that the
  // ticket lacks; the standard prefix must then be free, so only a missing namespace plans
  // its standard prefix. A namespace that is present keeps the prefix the ticket gave it.
  CXDNamespaceDecls planned;
  int unused = 0;
  if (list->FindByUri(kZoNamespace, &unused) != MERGE_FOUND) {
    RETURN_IF_FAILED(planned.Add(kZoDeclaration, kZoNamespace));
  }
  if (list->FindByUri(kZodmNamespace, &unused) != MERGE_FOUND) {
    RETURN_IF_FAILED(planned.Add(kZodmDeclaration, kZodmNamespace));
  }
  if (planned.GetCount() == 0)
    return S_OK;

  CXDPrefixRemap remap;
  // The planned list serves as the reference. It holds only URIs that the ticket lacks, so no URI
  // can match here and only a clash of names leads to a renaming.
  RETURN_IF_FAILED(BuildPrefixRemap(planned, list, &remap));
  RETURN_IF_FAILED(ApplyPrefixRemap(root, remap));
  // The renaming removed declarations and set new ones, so the list is read again to match the
  // root in names and order.
  return list->CollectFromRoot(root);
}

// Plans a new name for each subject declaration that disagrees with the reference. With "xmlns:a"
// bound to U1 in the reference, a subject's "xmlns:b" for U1 becomes "xmlns:a", and its "xmlns:a"
// for U2 becomes a fresh name such as "xmlns:ns0000". A declaration whose URI and name are both
// unknown to the reference gets no entry.
HRESULT CXDNamespaceMerger::BuildPrefixRemap(const CXDNamespaceDecls& reference,
                                             CXDNamespaceDecls* subject,
                                             CXDPrefixRemap* remap) {
  if (subject == nullptr || remap == nullptr)
    return E_POINTER;
  for (int i = 0; i < subject->GetCount(); ++i) {
    CXDWideString name;
    CXDWideString uri;
    RETURN_IF_FAILED(subject->GetAt(i, &name, &uri));
    // Declarations of this URI get no entry and keep their prefix.
    if (uri.Equals(kPsfNamespace))
      continue;

    int found = 0;
    if (reference.FindByUri(uri.GetBuffer(), &found) == MERGE_FOUND) {
      CXDWideString referenceName;
      RETURN_IF_FAILED(reference.GetAt(found, &referenceName, nullptr));
      // Equal names need no entry, so for tickets that already agree the remap stays empty and the
      // steps that use it return at once.
      if (!referenceName.Equals(name.GetBuffer())) {
        RETURN_IF_FAILED(remap->Add(name.GetBuffer(), referenceName.GetBuffer(), uri.GetBuffer()));
      }
    } else if (reference.FindByName(name.GetBuffer(), &found) == MERGE_FOUND) {
      CXDWideString fresh;
      // This changes the name in the subject's list; the local name is a copy taken earlier, so
      // the remap still receives the old one.
      RETURN_IF_FAILED(subject->MakeUniquePrefix(i, reference, &fresh));
      RETURN_IF_FAILED(remap->Add(name.GetBuffer(), fresh.GetBuffer(), uri.GetBuffer()));
    }
  }
  return S_OK;
}

HRESULT CXDNamespaceMerger::ApplyPrefixRemap(IXMLDOMNode* root, const CXDPrefixRemap& remap) {
  if (root == nullptr)
    return E_POINTER;
  if (remap.GetCount() == 0)
    return S_OK;
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(root, &element));

  // Every old declaration goes before any new one is set: with prefixes swapped between
  // two URIs, a new declaration may take the name of an old one still to be renamed.
  PrefixRenamings renamings;
  for (int i = 0; i < remap.GetCount(); ++i) {
    CXDWideString oldName;
    CXDWideString newName;
    RETURN_IF_FAILED(remap.GetAt(i, &oldName, &newName, nullptr));
    CXDBstr oldText(oldName.GetBuffer());
    RETURN_IF_FAILED(element->removeAttribute(oldText.Get()));
    PrefixRenaming renaming;
    RETURN_IF_FAILED(DeclarationToPrefix(oldName.GetBuffer(), &renaming.from));
    RETURN_IF_FAILED(DeclarationToPrefix(newName.GetBuffer(), &renaming.to));
    renamings.push_back(std::move(renaming));
  }
  for (int i = 0; i < remap.GetCount(); ++i) {
    CXDWideString newName;
    CXDWideString uri;
    RETURN_IF_FAILED(remap.GetAt(i, nullptr, &newName, &uri));
    RETURN_IF_FAILED(SetAttributeText(element, newName.GetBuffer(), uri.GetBuffer()));
  }
  // One pass over the names, so that a name renamed from "b:" to "a:" is not renamed again
  // by an entry from "a:" to "b:".
  return RePrefixChildren(root, renamings);
}

// Declares on the base root the prefixes the delta was renamed to. A name taken over from the base
// is there already and is left alone; a fresh one was chosen to clash with neither list, so it can
// be added.
HRESULT CXDNamespaceMerger::DeclareRemappedPrefixes(IXMLDOMNode* baseRoot,
                                                    const CXDPrefixRemap& remap) {
  if (baseRoot == nullptr)
    return E_POINTER;
  if (remap.GetCount() == 0)
    return S_OK;
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(baseRoot, &element));
  for (int i = 0; i < remap.GetCount(); ++i) {
    CXDWideString newName;
    CXDWideString uri;
    RETURN_IF_FAILED(remap.GetAt(i, nullptr, &newName, &uri));
    CXDBstr name(newName.GetBuffer());
    VARIANT existing;
    VariantInit(&existing);
    const HRESULT hr = element->getAttribute(name.Get(), &existing);
    VariantClear(&existing);
    // MSXML answers S_FALSE for a missing attribute, so a plain test for failure would miss the
    // case that needs the declaration. The value itself is not used.
    if (hr != S_OK)
      RETURN_IF_FAILED(SetAttributeText(element, name.Text(), uri.GetBuffer()));
  }
  return S_OK;
}

// Adds the delta's declarations that needed no renaming but are unknown to the base. Both lists
// are collected anew because the earlier steps changed the roots.
HRESULT CXDNamespaceMerger::DeclareDeltaNamespaces(IXMLDOMNode* baseRoot, IXMLDOMNode* deltaRoot) {
  if (baseRoot == nullptr || deltaRoot == nullptr)
    return E_POINTER;
  CXDNamespaceDecls baseDecls;
  CXDNamespaceDecls deltaDecls;
  RETURN_IF_FAILED(baseDecls.CollectFromRoot(baseRoot));
  RETURN_IF_FAILED(deltaDecls.CollectFromRoot(deltaRoot));
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(baseRoot, &element));
  for (int i = 0; i < deltaDecls.GetCount(); ++i) {
    CXDWideString name;
    CXDWideString uri;
    RETURN_IF_FAILED(deltaDecls.GetAt(i, &name, &uri));
    int found = 0;
    // Comparing names is enough once the remap has been applied: apart from the skipped URI, a
    // name found in both roots then stands for the same namespace.
    if (uri.Equals(kPsfNamespace) ||
        baseDecls.FindByName(name.GetBuffer(), &found) == MERGE_FOUND) {
      continue;
    }
    RETURN_IF_FAILED(SetAttributeText(element, name.GetBuffer(), uri.GetBuffer()));
  }
  return S_OK;
}

HRESULT CXDNamespaceMerger::RePrefixChildren(IXMLDOMNode* node, const PrefixRenamings& renamings) {
  if (node == nullptr)
    return E_POINTER;
  CXDComPtr<IXMLDOMNodeList> children;
  RETURN_IF_FAILED(node->get_childNodes(children.Put()));
  if (!children)
    return S_OK;
  LONG count = 0;
  // The count may be taken once, since the renaming changes attributes and the content of Value
  // elements but adds or removes no node of this list.
  RETURN_IF_FAILED(children->get_length(&count));
  for (LONG i = 0; i < count; ++i) {
    CXDComPtr<IXMLDOMNode> child;
    RETURN_IF_FAILED(children->get_item(i, child.Put()));
    if (child)
      RETURN_IF_FAILED(RePrefixNode(child, renamings));
  }
  return S_OK;
}

HRESULT CXDNamespaceMerger::RePrefixNode(IXMLDOMNode* node, const PrefixRenamings& renamings) {
  if (node == nullptr)
    return E_POINTER;
  PrintSchemaNodeKind kind = kNodeOther;
  RETURN_IF_FAILED(GetPrintSchemaNodeKind(node, &kind));
  // The walk ends at such a node, so nothing below it is renamed either.
  if (kind == kNodeOther)
    return S_OK;
  // Children come first because put_text below replaces the content of a Value element, which must
  // not happen before that content has been walked.
  RETURN_IF_FAILED(RePrefixChildren(node, renamings));

  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(node, &element));
  // The type attribute may be removed and set again below: walk a copy of the list.
  std::vector<CXDAttributeSnapshot> attributes;
  RETURN_IF_FAILED(SnapshotAttributes(node, &attributes));
  for (const CXDAttributeSnapshot& attribute : attributes) {
    CXDWideString renamed;
    if (kind == kNodeValue && SameText(attribute.localName.Text(), kTypeAttribute)) {
      // Only a value of this type has a prefixed name as its text. Text of another type may
      // contain a colon by chance and stays as it is.
      if (Contains(attribute.value.Text(), kQNameType)) {
        CXDBstr text;
        RETURN_IF_FAILED(element->get_text(text.Put()));
        CXDWideString renamedText;
        if (RenamePrefix(text.Text(), renamings, &renamedText)) {
          CXDBstr newText(renamedText.GetBuffer());
          RETURN_IF_FAILED(element->put_text(newText.Get()));
        }
      }
      // Holds the attribute's current value, because both the value and the attribute's own name
      // can need a new prefix. With "b:" to "a:" and "c:" to "d:", b:type="c:x" first becomes
      // b:type="d:x" and is then replaced by a:type="d:x".
      CXDWideString value(attribute.value.Text());
      if (RenamePrefix(attribute.value.Text(), renamings, &renamed)) {
        value = renamed;
        RETURN_IF_FAILED(
            SetAttributeText(element, attribute.qualifiedName.Text(), value.GetBuffer()));
      }
      CXDWideString renamedName;
      if (RenamePrefix(attribute.qualifiedName.Text(), renamings, &renamedName)) {
        RETURN_IF_FAILED(element->removeAttribute(attribute.qualifiedName.Get()));
        RETURN_IF_FAILED(SetAttributeText(element, renamedName.GetBuffer(), value.GetBuffer()));
      }
    } else if (SameText(attribute.localName.Text(), kNameAttribute)) {
      if (RenamePrefix(attribute.value.Text(), renamings, &renamed)) {
        RETURN_IF_FAILED(
            SetAttributeText(element, attribute.qualifiedName.Text(), renamed.GetBuffer()));
      }
    }
  }
  return S_OK;
}

// Turns "xmlns:ns0000" into "ns0000:". The colon stays on so that the result compares equal to the
// piece RenamePrefix cuts from a name.
HRESULT CXDNamespaceMerger::DeclarationToPrefix(const WCHAR* declaration, CXDWideString* prefix) {
  if (declaration == nullptr || prefix == nullptr)
    return E_POINTER;
  if (FindSubstring(declaration, kDeclarationHead, 0) != 0)
    return E_FAIL;
  *prefix = declaration + kDeclarationHeadLength;
  prefix->Append(u":");
  return S_OK;
}

bool CXDNamespaceMerger::RenamePrefix(const WCHAR* text,
                                      const PrefixRenamings& renamings,
                                      CXDWideString* renamed) {
  if (text == nullptr || renamed == nullptr)
    return false;
  const int colon = FindSubstring(text, u":", 0);
  // Text without a colon, or with one at the very start, has no prefix to rename.
  if (colon <= 0)
    return false;
  // The colon is part of the comparison, so "ns1:" cannot match a text that begins with "ns10:".
  // For "b:Duplex" the colon is at 1, the prefix is "b:" and "Duplex" is appended to the new
  // prefix.
  const CXDWideString prefix(text, colon + 1);
  for (const PrefixRenaming& renaming : renamings) {
    if (renaming.from.Equals(prefix.GetBuffer())) {
      CXDWideString result(renaming.to);
      result.Append(text + colon + 1);
      *renamed = result;
      return true;
    }
  }
  // An unlisted prefix leaves the output untouched, and the false answer spares the caller a write
  // to the DOM.
  return false;
}
