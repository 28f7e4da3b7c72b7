// CXDFormDictionaryRewriter: copies a remote resource dictionary of the form page into
// the form package, its image, font and colour-profile references pointed at the
// package's parts (a ResourceDictionary's Source stays as it is). The references are
// resolved against the dictionary's own part, as XPS resolves them.
#pragma once

#include "xps/filter/filters/formc/form_markup_writer.h"

class CXDFormDictionaryRewriter : public CXDFormMarkupWriter {
 public:
  // baseUri: the dictionary's part name, against which its references are resolved.
  // Throws E_POINTER for a null archive or table.
  CXDFormDictionaryRewriter(CXDFormZipArchive* archive,
                            const CXDFormPartTable* table,
                            BSTR baseUri);

 protected:
  ~CXDFormDictionaryRewriter() override = default;

  HRESULT StartElement(const XDFormElement& element, ISAXAttributes* attributes) override;
  HRESULT EndElement(const XDFormElement& element) override;
};
