// CXDFormDictionaryRewriter: copies a remote resource dictionary of the form page into
// the form package, its image, font and colour-profile references pointed at the
// package's parts (a ResourceDictionary's Source stays as it is).
#pragma once

#include "xps/filter/filters/formc/form_markup_writer.h"

class CXDFormDictionaryRewriter : public CXDFormMarkupWriter {
 public:
  // baseUri: the page's URI, against which the dictionary's references are resolved.
  // Throws E_POINTER for a null archive or table.
  CXDFormDictionaryRewriter(CXDFormZipArchive* archive,
                            const CXDFormPartTable* table,
                            BSTR baseUri);

  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR* pwchQName,
                       int cchQName,
                       ISAXAttributes* pAttributes) override;
  HRESULT endElement(const WCHAR* pwchNamespaceUri,
                     int cchNamespaceUri,
                     const WCHAR* pwchLocalName,
                     int cchLocalName,
                     const WCHAR* pwchQName,
                     int cchQName) override;

 protected:
  ~CXDFormDictionaryRewriter() override = default;
};
