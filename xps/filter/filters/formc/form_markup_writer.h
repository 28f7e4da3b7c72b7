// CXDFormMarkupWriter: what the two form markup rewriters share. They write UTF-8 markup
// straight into the open entry of the form package; each element is written again with
// its attributes, and the references to images, fonts, colour profiles (and, in the page,
// remote dictionaries) are pointed at the package's own parts: "/Resource/Form/" followed
// by the part's entry name. References are resolved against the page's URI. Text content
// is dropped. One writer serves one parse.
#pragma once

#include <string>
#include <string_view>

#include "xps/filter/filters/formc/form_part_table.h"
#include "xps/filter/filters/formc/form_zip_archive.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/sax_strings.h"
#include "xps/filter/framework/sax_writer.h"

class CXDFormMarkupWriter : public CXDSaxWriter {
 public:
  // Writes the XML declaration.
  HRESULT startDocument() override;
  // Hand the element's qualified name to StartElement and EndElement; an exception
  // becomes its HRESULT, and the element's output is then not written.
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
  // archive and table are borrowed and must outlive the writer; a null one throws
  // E_POINTER. The base URI is copied. rewritesSource: a ResourceDictionary's Source is
  // a reference to rewrite (in the page, not inside a remote dictionary).
  CXDFormMarkupWriter(CXDFormZipArchive* archive,
                      const CXDFormPartTable* table,
                      BSTR baseUri,
                      bool rewritesSource);
  ~CXDFormMarkupWriter() override;

  // One element of the markup; attributes is never null.
  virtual HRESULT StartElement(std::u16string_view name, ISAXAttributes* attributes) = 0;
  virtual HRESULT EndElement(std::u16string_view name) = 0;

  // Writes text as UTF-8 into the open entry; an empty text writes nothing.
  HRESULT WriteToEntry(std::u16string_view text);
  // Ends the start tag left open by the element before ("<Name ..." gets its ">").
  HRESULT CloseOpenTag();
  // The output becomes "<" + name, and name the element whose start tag is open.
  void BeginStartTag(std::u16string_view name);
  // "/>" for the element whose start tag is still open, else "</" + name + ">".
  std::u16string EndTag(std::u16string_view name);

  // Appends ` name="value"` to the output, the value rewritten as the element and the
  // attribute ask and escaped. The failure of a rewrite is answered, and the caller
  // writes nothing of the element.
  HRESULT AppendAttribute(std::u16string_view element,
                          std::u16string_view name,
                          std::u16string_view value);

  std::u16string& Output() { return output_; }
  bool IsTagOpen() const { return tagOpen_; }
  void SetTagOpen(bool open) { tagOpen_ = open; }
  const CXDFormPartTable* Table() const { return table_; }

 private:
  HRESULT RewriteValue(std::u16string_view element,
                       std::u16string_view name,
                       std::u16string* value) const;
  HRESULT RewriteReference(std::u16string* value) const;
  HRESULT RewriteContextColor(std::u16string* value) const;
  // The new reference of the part that reference names.
  HRESULT NewReference(const WCHAR* reference, std::u16string* newReference) const;

  CXDComPtr<IPrintWriteStream> entry_;
  const CXDFormPartTable* table_;
  CXDBstr baseUri_;
  const bool rewritesSource_;
  std::u16string output_;
  // The qualified name of the element most recently started.
  std::u16string elementName_;
  // True while that element's start tag is written without its closing ">".
  bool tagOpen_ = false;
};
