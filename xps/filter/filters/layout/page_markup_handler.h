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
// that nothing but a page is ever placed. Each element's text is built in full before
// it is written: a failed element writes nothing, and the reader stops the parse. One
// handler serves one parse.
#pragma once

#include <string>
#include <string_view>

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/sax_writer.h"

class CXDPage;

class CXDPageMarkupHandler : public CXDSaxWriter {
 public:
  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR* pwchQName,
                       int cchQName,
                       ISAXAttributes* pAttributes) final;
  HRESULT endElement(const WCHAR* pwchNamespaceUri,
                     int cchNamespaceUri,
                     const WCHAR* pwchLocalName,
                     int cchLocalName,
                     const WCHAR* pwchQName,
                     int cchQName) final;

 protected:
  // Holds stream (a reference is added; may be null); page is borrowed and must outlive
  // the handler.
  CXDPageMarkupHandler(IPrintWriteStream* stream, CXDPage* page);
  ~CXDPageMarkupHandler() override;

  // The text of a start tag and of an end tag, appended to *text; name is the name as
  // written, root tells the document element.
  virtual HRESULT BuildStartTag(std::u16string* text,
                                std::u16string_view name,
                                bool root,
                                ISAXAttributes* attributes) = 0;
  virtual HRESULT BuildEndTag(std::u16string* text, std::u16string_view name, bool root) = 0;

  // " name=\"value\"", the value escaped; throws std::bad_alloc.
  static void AppendAttribute(std::u16string* text,
                              std::u16string_view name,
                              std::u16string_view value);
  // ">" when a start tag is open, then "<name"; the tag stays open.
  void AppendStartTag(std::u16string* text, std::u16string_view name);
  // "/>" when name is the open start tag, else "</name>"; no tag stays open.
  void AppendEndTag(std::u16string* text, std::u16string_view name);
  // Appends one of the page's texts (a BSTR getter of CXDPage); its failure is the
  // result and nothing is appended.
  HRESULT AppendPageText(std::u16string* text, HRESULT (CXDPage::*getter)(BSTR*));
  HRESULT AppendCanvasOpen(std::u16string* text, int clipToContent);
  // Writes the XML declaration; E_FAIL without a stream.
  HRESULT EmitDeclaration();

  bool tagOpen_ = false;
  CXDPage* page_;

 private:
  CXDComPtr<IPrintWriteStream> stream_;
  // The name of the element whose start tag was written last, as written.
  std::u16string currentName_;
  // Depth of the element being started or ended: 0 for the document element.
  int depth_ = 0;
  // The markup of the current callback, reused from one to the next.
  std::u16string text_;
};
