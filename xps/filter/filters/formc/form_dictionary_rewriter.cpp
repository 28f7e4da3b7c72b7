#include "xps/filter/filters/formc/form_dictionary_rewriter.h"

#include "xps/filter/framework/exception.h"

CXDFormDictionaryRewriter::CXDFormDictionaryRewriter(CXDFormZipArchive* archive,
                                                     const CXDFormPartTable* table,
                                                     BSTR baseUri)
    : CXDFormMarkupWriter(archive, table, baseUri, false) {}

HRESULT CXDFormDictionaryRewriter::startElement(const WCHAR*,
                                                int,
                                                const WCHAR*,
                                                int,
                                                const WCHAR* pwchQName,
                                                int cchQName,
                                                ISAXAttributes* pAttributes) {
  if (pAttributes == nullptr)
    return E_POINTER;
  try {
    const std::u16string_view name = SaxView(pwchQName, cchQName);
    RETURN_IF_FAILED(CloseOpenTag());
    BeginStartTag(name);
    int count = 0;
    RETURN_IF_FAILED(
        ForEachAttribute(pAttributes, &count,
                         [this, name](std::u16string_view attribute, std::u16string_view value) {
                           return AppendAttribute(name, attribute, value);
                         }));
    return WriteToEntry(Output());
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDFormDictionaryRewriter::endElement(const WCHAR*,
                                              int,
                                              const WCHAR*,
                                              int,
                                              const WCHAR* pwchQName,
                                              int cchQName) {
  try {
    const std::u16string_view name = SaxView(pwchQName, cchQName);
    return WriteToEntry(EndTag(name));
  } catch (...) {
    return HresultFromCaughtException();
  }
}
