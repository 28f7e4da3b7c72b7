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
// Elements are told as an XML reader tells them, by namespace URI and local name: the
// document element must be the XPS FixedPage (under any prefix, or none), and other
// markup fails the parse (E_FAIL), so that nothing but a page is ever placed. A
// prefixed "p:FixedPage.Resources" becomes "p:Canvas.Resources"; an element of another
// namespace keeps its name.
//
// Markup written into another part than the page's own names the same parts as before:
// given the page's part name, the handler writes every relative part reference it copies
// resolved against it (AbsolutePartReference).
//
// Each element's text is built in full before it is written: a failed element writes
// nothing, and the reader stops the parse. One handler serves one parse.
#pragma once

#include <string>
#include <string_view>

#include "xps/filter/filters/layout/markup/page_texts.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/sax_writer.h"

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
  // the handler. referenceBase is the part name of the page the markup comes from when the
  // markup goes into another part; null or empty when it stays in its own, and its
  // references are copied as they stand.
  CXDPageMarkupHandler(IPrintWriteStream* stream, CXDPageTexts* page, BSTR referenceBase);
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
  // An attribute of the page's markup, as AppendAttribute writes it, its relative part
  // references resolved against the reference base when there is one; throws
  // CXDException or std::bad_alloc.
  void AppendCopiedAttribute(std::u16string* text,
                             std::u16string_view name,
                             std::u16string_view value);
  // ">" when a start tag is open, then "<name"; the tag stays open.
  void AppendStartTag(std::u16string* text, std::u16string_view name);
  // "/>" when name is the open start tag, else "</name>"; no tag stays open.
  void AppendEndTag(std::u16string* text, std::u16string_view name);
  // Appends one of the page's texts (a BSTR getter of CXDPageTexts); its failure is the
  // result and nothing is appended.
  HRESULT AppendPageText(std::u16string* text, HRESULT (CXDPageTexts::*getter)(BSTR*));
  HRESULT AppendCanvasOpen(std::u16string* text, int clipToContent);
  // Writes the XML declaration; E_FAIL without a stream.
  HRESULT EmitDeclaration();

  bool tagOpen_ = false;
  CXDPageTexts* page_;
  // The qualified name of the document element, as the page spells it.
  std::u16string rootName_;

 private:
  // The name an element is written with: its own, or the Canvas's resources property
  // (with the element's prefix) in place of the page's; held in renamed_ when renamed.
  std::u16string_view WrittenName(const WCHAR* namespaceUri,
                                  int namespaceUriLength,
                                  const WCHAR* localName,
                                  int localNameLength,
                                  std::u16string_view qName);

  CXDComPtr<IPrintWriteStream> stream_;
  CXDBstr referenceBase_;
  // The element being started is an XPS ResourceDictionary, whose Source is a reference.
  bool resourceDictionary_ = false;
  std::u16string renamed_;
  // The name of the element whose start tag was written last, as written.
  std::u16string currentName_;
  // Depth of the element being started or ended: 0 for the document element.
  int depth_ = 0;
  // The markup of the current callback, reused from one to the next.
  std::u16string text_;
};
