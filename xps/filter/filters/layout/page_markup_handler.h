// CXDPageMarkupHandler: what the two handlers that re-emit a page's markup for a page
// object share. A page is never copied: the SAX reader parses it and the handler writes
// every element again, with its attributes in their received order and their values
// escaped (the reader gives them with their references resolved). Character data,
// white space and processing instructions are not copied. The property element
// "FixedPage.Resources" becomes "Canvas.Resources", so that the page's resources stay
// valid inside the Canvas that takes the page's place.
//
// A start tag is written without its closing ">": whatever comes next closes it, ">"
// before a child, "/>" when the element ends at once.
//
// The document element must be a FixedPage: other markup fails the parse (E_FAIL), so
// that nothing but a page is ever placed. One handler serves one parse.
#pragma once

#include <string>
#include <string_view>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/sax_writer.h"

class CXDPage;

class CXDPageMarkupHandler : public CXDSaxWriter {
 protected:
  // Holds stream (a reference is added; may be null); page is borrowed and must outlive
  // the handler.
  CXDPageMarkupHandler(IPrintWriteStream* stream, CXDPage* page);
  ~CXDPageMarkupHandler() override;

  // A SAX string as a view, up to its first NUL character.
  static std::u16string_view SaxView(const WCHAR* text, int length);
  // The name an element is written with.
  static std::u16string_view WrittenName(std::u16string_view qName);
  // " name=\"value\"", the value escaped; throws std::bad_alloc.
  static void AppendAttribute(std::u16string* text,
                              std::u16string_view name,
                              std::u16string_view value);

  // Whether a start tag at this point is the document element; E_FAIL when that
  // element is not a FixedPage.
  HRESULT CheckRoot(std::u16string_view name, bool* root) const;
  // ">" when a start tag is open, then "<name"; the tag stays open.
  void AppendStartTag(std::u16string* text, std::u16string_view name);
  // "/>" when name is the open start tag, else "</name>"; no tag stays open.
  void AppendEndTag(std::u16string* text, std::u16string_view name);
  // Calls visit(name, value) for every attribute in order; a name or value that cannot
  // be read fails the element, as does the first failure of visit.
  template <class Visit>
  HRESULT ForEachAttribute(ISAXAttributes* attributes, Visit visit);
  // Appends one of the page's texts (a BSTR getter of CXDPage); its failure is the
  // result and nothing is appended.
  HRESULT AppendPageText(std::u16string* text, HRESULT (CXDPage::*getter)(BSTR*));
  HRESULT AppendCanvasOpen(std::u16string* text, int clipToContent);
  // Writes text to the stream; an empty text writes nothing.
  HRESULT Emit(const std::u16string& text);
  // Writes the XML declaration; E_FAIL without a stream.
  HRESULT EmitDeclaration();

  // Depth of the element being started or ended: 0 for the document element.
  int depth_ = 0;
  bool tagOpen_ = false;
  CXDPage* page_;

 private:
  CXDComPtr<IPrintWriteStream> stream_;
  // The name of the element whose start tag was written last, as written.
  std::u16string currentName_;
};

template <class Visit>
HRESULT CXDPageMarkupHandler::ForEachAttribute(ISAXAttributes* attributes, Visit visit) {
  if (attributes == nullptr)
    return E_POINTER;
  int count = 0;
  RETURN_IF_FAILED(attributes->getLength(&count));
  for (int i = 0; i < count; ++i) {
    const WCHAR* uri = nullptr;
    const WCHAR* localName = nullptr;
    const WCHAR* qName = nullptr;
    const WCHAR* value = nullptr;
    int uriLength = 0;
    int localLength = 0;
    int qLength = 0;
    int valueLength = 0;
    RETURN_IF_FAILED(
        attributes->getName(i, &uri, &uriLength, &localName, &localLength, &qName, &qLength));
    RETURN_IF_FAILED(attributes->getValue(i, &value, &valueLength));
    RETURN_IF_FAILED(visit(SaxView(qName, qLength), SaxView(value, valueLength)));
  }
  return S_OK;
}
