// CXDNamespaceDecls: the namespace declarations of a ticket's root element, in the order of
// its attributes, as pairs of declaration name ("xmlns:psk") and namespace URI.
#pragma once

#include <vector>

#include "xps/filter/framework/wide_string.h"
#include "xps/platform/msxml/dom_interfaces.h"

class CXDNamespaceDecls {
 public:
  CXDNamespaceDecls() = default;
  CXDNamespaceDecls(const CXDNamespaceDecls&) = delete;
  CXDNamespaceDecls& operator=(const CXDNamespaceDecls&) = delete;
  virtual ~CXDNamespaceDecls() = default;

  // Empties the list and takes every prefixed declaration of the root's attributes; other
  // attributes (the default namespace "xmlns" among them) are left out. E_FAIL for a root
  // with more attributes than a ticket can reasonably declare.
  HRESULT CollectFromRoot(IXMLDOMNode* root);
  // Keeps the pair only when name begins with "xmlns:"; E_OUTOFMEMORY when it cannot.
  HRESULT Add(const WCHAR* name, const WCHAR* uri);

  int GetCount() const { return static_cast<int>(entries_.size()); }
  // An index past the end leaves the outputs as they are and answers S_OK.
  HRESULT GetAt(int index, CXDWideString* name, CXDWideString* uri) const;
  HRESULT SetNameAt(int index, const WCHAR* name);
  // MERGE_FOUND with the index of the first entry of that name (URI), else MERGE_NOT_FOUND.
  HRESULT FindByName(const WCHAR* name, int* index) const;
  HRESULT FindByUri(const WCHAR* uri, int* index) const;

  // Gives entry index the first name "xmlns:ns0000", "xmlns:ns0001", ... used by no entry of
  // this list or of other, so that a later clash in the same pass gets the next number.
  // E_FAIL when every candidate is taken.
  HRESULT MakeUniquePrefix(int index, const CXDNamespaceDecls& other, CXDWideString* newName);

 private:
  struct Entry {
    CXDWideString name;
    CXDWideString uri;
  };

  // MERGE_FOUND with the index of the first entry whose field holds text.
  HRESULT FindBy(CXDWideString Entry::*field, const WCHAR* text, int* index) const;
  // Marks the numbers of the names that have the form of a fresh name.
  void MarkFreshNamesUsed(std::vector<bool>* used) const;

  std::vector<Entry> entries_;
};
