// CXDNamespaceMerger: brings the namespace prefixes of a delta ticket in line with those of
// its base ticket before their features are merged, so that every name copied from the
// delta means in the base what it meant in the delta.
#pragma once

#include <vector>

#include "xps/filter/framework/wide_string.h"
#include "xps/filter/printticket/namespace_decls.h"
#include "xps/filter/printticket/prefix_remap.h"
#include "xps/platform/msxml/dom_interfaces.h"

class CXDNamespaceMerger {
 public:
  // One prefix renaming, "p:" to "q:", as it applies to qualified names.
  struct PrefixRenaming {
    CXDWideString from;
    CXDWideString to;
  };
  using PrefixRenamings = std::vector<PrefixRenaming>;

  CXDNamespaceMerger() = default;
  CXDNamespaceMerger(const CXDNamespaceMerger&) = delete;
  CXDNamespaceMerger& operator=(const CXDNamespaceMerger&) = delete;
  virtual ~CXDNamespaceMerger() = default;

  // Frees the standard private prefixes in both tickets, renames the delta's declarations
  // (and every name using them) to the base's prefix of the same URI or to a fresh prefix
  // where the base uses the delta's prefix for another URI, and declares on the base root
  // the delta's namespaces that the base lacks.
  HRESULT Reconcile(IXMLDOMDocument2* base, IXMLDOMDocument2* delta);

  // Makes sure that "zo" and "zodm" can be declared for the private namespaces: a ticket
  // that lacks one of those namespaces but uses its standard prefix for another URI has
  // that declaration moved to a fresh prefix. list is collected again afterwards.
  HRESULT ReservePrivatePrefixes(IXMLDOMNode* root, CXDNamespaceDecls* list);

  // The renamings that make subject use reference's prefixes (the framework namespace is
  // never renamed). subject's entries that get fresh names take them, so that the names
  // stay unique within one pass.
  HRESULT BuildPrefixRemap(const CXDNamespaceDecls& reference,
                           CXDNamespaceDecls* subject,
                           CXDPrefixRemap* remap);

  // Renames the root's declarations and the prefixes of the names below it. All renamings
  // apply at once, so that two declarations that swap prefixes keep their URIs apart.
  HRESULT ApplyPrefixRemap(IXMLDOMNode* root, const CXDPrefixRemap& remap);

  // Declares on the base root every new name of remap that it lacks.
  HRESULT DeclareRemappedPrefixes(IXMLDOMNode* baseRoot, const CXDPrefixRemap& remap);

  // Declares on the base root each declaration of the delta root whose name it lacks (the
  // framework's excepted), so that names copied from the delta keep a bound prefix.
  HRESULT DeclareDeltaNamespaces(IXMLDOMNode* baseRoot, IXMLDOMNode* deltaRoot);

  // Renames prefixes in the "name" values, Value types and QName Value texts of the Print
  // Schema elements below node.
  HRESULT RePrefixChildren(IXMLDOMNode* node, const PrefixRenamings& renamings);
  HRESULT RePrefixNode(IXMLDOMNode* node, const PrefixRenamings& renamings);

  // "xmlns:p" gives "p:"; a name without the leading "xmlns:" gives E_FAIL.
  static HRESULT DeclarationToPrefix(const WCHAR* declaration, CXDWideString* prefix);
  // The text with its leading prefix renamed ("p:Foo" to "q:Foo"); false, and renamed
  // untouched, when the text has no prefix that renamings holds. Only the text before the
  // first colon is a prefix: "ap:Foo" is not renamed by "p:".
  static bool RenamePrefix(const WCHAR* text,
                           const PrefixRenamings& renamings,
                           CXDWideString* renamed);
};
