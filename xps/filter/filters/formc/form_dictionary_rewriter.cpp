#include "xps/filter/filters/formc/form_dictionary_rewriter.h"

CXDFormDictionaryRewriter::CXDFormDictionaryRewriter(CXDFormZipArchive* archive,
                                                     const CXDFormPartTable* table,
                                                     BSTR baseUri)
    : CXDFormMarkupWriter(archive, table, baseUri, false) {}

HRESULT CXDFormDictionaryRewriter::StartElement(std::u16string_view name,
                                                ISAXAttributes* attributes) {
  RETURN_IF_FAILED(CloseOpenTag());
  BeginStartTag(name);
  int count = 0;
  RETURN_IF_FAILED(ForEachAttribute(
      attributes, &count, [this, name](std::u16string_view attribute, std::u16string_view value) {
        return AppendAttribute(name, attribute, value);
      }));
  return WriteToEntry(Output());
}

HRESULT CXDFormDictionaryRewriter::EndElement(std::u16string_view name) {
  return WriteToEntry(EndTag(name));
}
