#include "xps/filter/filters/formc/form_dictionary_rewriter.h"

CXDFormDictionaryRewriter::CXDFormDictionaryRewriter(CXDFormZipArchive* archive,
                                                     const CXDFormPartTable* table,
                                                     BSTR baseUri)
    : CXDFormMarkupWriter(archive, table, baseUri, false) {}

HRESULT CXDFormDictionaryRewriter::StartElement(std::u16string_view name,
                                                ISAXAttributes* attributes) {
  RETURN_IF_FAILED(CloseOpenTag());
  BeginStartTag(name);
  // The first attribute that cannot be read or rewritten ends the element: a reference
  // left pointing at a part the form does not hold would make a broken form.
  RETURN_IF_FAILED(ForEachSaxAttribute(
      attributes, [this, name](std::u16string_view attribute, std::u16string_view value) {
        return AppendAttribute(name, attribute, value);
      }));
  return WriteToEntry(Output());
}

HRESULT CXDFormDictionaryRewriter::EndElement(std::u16string_view name) {
  return WriteToEntry(EndTag(name));
}
