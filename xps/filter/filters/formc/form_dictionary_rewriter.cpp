#include "xps/filter/filters/formc/form_dictionary_rewriter.h"

CXDFormDictionaryRewriter::CXDFormDictionaryRewriter(CXDFormZipArchive* archive,
                                                     const CXDFormPartTable* table,
                                                     BSTR baseUri)
    : CXDFormMarkupWriter(archive, table, baseUri, false) {}

HRESULT CXDFormDictionaryRewriter::StartElement(const XDFormElement& element,
                                                ISAXAttributes* attributes) {
  RETURN_IF_FAILED(CloseOpenTag());
  RETURN_IF_FAILED(BeginStartTag(element.qName));
  // The first attribute that cannot be read or rewritten ends the parse: a reference
  // left pointing at a part the form does not hold would make a broken form.
  return ForEachSaxAttributeOf(attributes, [this, &element](const CXDSaxAttribute& attribute) {
    return WriteAttribute(element, attribute);
  });
}

HRESULT CXDFormDictionaryRewriter::EndElement(const XDFormElement& element) {
  return WriteEndTag(element.qName);
}
