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

 protected:
  ~CXDFormDictionaryRewriter() override = default;

  HRESULT StartElement(std::u16string_view name, ISAXAttributes* attributes) override;
  HRESULT EndElement(std::u16string_view name) override;
};
