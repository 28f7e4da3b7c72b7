// CXDFormMarkupWriter: what the two form markup rewriters share. They write UTF-8 markup
// straight into the open entry of the form package; each element is written again with
// its attributes, and the references to images, fonts, colour profiles (and, in the page,
// remote dictionaries) are pointed at the package's own parts: "/Resource/Form/" followed
// by the part's entry name. References are resolved against the part the markup comes
// from. Elements are told by their namespace and local name, so that a page that spells
// the XPS namespace with a prefix is read as the XPS markup it is, and an element of
// another namespace is copied as it stands. Text content is dropped. One writer serves
// one parse.
//
// An attribute value goes into the entry piece by piece, as it is escaped, so that a long
// value is never copied whole; only a value that is rewritten is built anew.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "xps/filter/filters/formc/form_failure_reason.h"
#include "xps/filter/filters/formc/form_part_table.h"
#include "xps/filter/filters/formc/form_zip_archive.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/part_reference_syntax.h"
#include "xps/filter/framework/sax_strings.h"
#include "xps/filter/framework/sax_writer.h"

// An element as the SAX reader reports it.
struct XDFormElement {
  std::u16string_view uri;
  std::u16string_view localName;
  std::u16string_view qName;

  // True for the XPS element of this local name.
  bool Is(std::u16string_view xpsLocalName) const;
  // True for an element of the XPS namespace.
  bool IsXps() const;
};

class CXDFormMarkupWriter : public CXDSaxWriter {
 public:
  // Writes the XML declaration.
  HRESULT startDocument() override;
  // Hand the element to StartElement and EndElement; an exception becomes its HRESULT.
  // Once the stop check answers true, every element ends the parse with E_ABORT.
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

  // Asked at each element: true when the work is to be given up (the filter is shutting
  // down).
  void SetStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }
  // Why the writer ended the parse, when the markup was the cause.
  const CXDFormFailureReason& FailureReason() const { return reason_; }

 protected:
  // archive and table are borrowed and must outlive the writer; a null one throws
  // E_POINTER. baseUri, copied, is the part the markup comes from. rewritesSource: a
  // ResourceDictionary's Source is a reference to rewrite (in the page, not inside a
  // remote dictionary).
  CXDFormMarkupWriter(CXDFormZipArchive* archive,
                      const CXDFormPartTable* table,
                      BSTR baseUri,
                      bool rewritesSource);
  ~CXDFormMarkupWriter() override;

  // One element of the markup; attributes is never null.
  virtual HRESULT StartElement(const XDFormElement& element, ISAXAttributes* attributes) = 0;
  virtual HRESULT EndElement(const XDFormElement& element) = 0;

  // Writes text as UTF-8 into the open entry; an empty text writes nothing.
  HRESULT WriteToEntry(std::u16string_view text);
  // Writes text escaped for an attribute value, piece by piece.
  HRESULT WriteEscaped(std::u16string_view text);
  // Ends the start tag left open by the element before ("<Name ..." gets its ">").
  HRESULT CloseOpenTag();
  // Writes "<" + name; name is the element whose start tag is open from now on.
  HRESULT BeginStartTag(std::u16string_view name);
  // "/>" for the element whose start tag is still open, else "</" + name + ">".
  HRESULT WriteEndTag(std::u16string_view name);
  // Writes ` name="value"`, the value rewritten as the element and the attribute ask and
  // escaped. A value that cannot be rewritten fails, with its reason noted, and the parse
  // then ends.
  HRESULT WriteAttribute(const XDFormElement& element, const CXDSaxAttribute& attribute);

  bool IsTagOpen() const { return tagOpen_; }
  void SetTagOpen(bool open) { tagOpen_ = open; }
  const CXDFormPartTable* Table() const { return table_; }
  // The part the markup comes from, for messages.
  std::u16string_view BaseUri() const;
  CXDFormFailureReason& Reason() { return reason_; }

 private:
  // How the attribute holds part references that the form points at its own parts.
  XDReferenceForm FormOf(const XDFormElement& element, const CXDSaxAttribute& attribute) const;
  // A Fill, Stroke or Color that is no colour, or a context colour without its profile,
  // fails, with its reason noted.
  HRESULT CheckColour(const CXDSaxAttribute& attribute);
  // The new reference of the part that reference names, a font's face index kept; what
  // names no part is noted as the reason, with the attribute that holds it.
  HRESULT NewReference(const XDPartReference& reference,
                       const CXDSaxAttribute& attribute,
                       std::u16string* newReference);

  CXDComPtr<IPrintWriteStream> entry_;
  const CXDFormPartTable* table_;
  CXDBstr baseUri_;
  const bool rewritesSource_;
  std::function<bool()> stop_;
  CXDFormFailureReason reason_;
  // The qualified name of the element most recently started.
  std::u16string elementName_;
  // True while that element's start tag is written without its closing ">".
  bool tagOpen_ = false;
};
