// The attribute list handed to startElement: filled by the reader for each start tag
// and valid until the next one. Its storage is reused, so a page's attributes never
// accumulate.
#pragma once

#include <string_view>
#include <vector>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/msxml/sax_utf16_text.h"

class SaxAttributes final : public ComObjectBase<ISAXAttributes> {
 public:
  SaxAttributes() = default;

  void Clear();
  // Appends one attribute; the names are copied, and the value, count bytes of UTF-8, is
  // decoded straight into the list's storage. False, with the attribute left out, when
  // the value is not well-formed UTF-8. Throws std::bad_alloc.
  bool Add(std::u16string_view uri,
           std::u16string_view localName,
           std::u16string_view qName,
           const unsigned char* value,
           size_t count);

  // True when the list holds an attribute of that namespace and local name.
  bool Has(std::u16string_view uri, std::u16string_view localName) const;

  HRESULT getLength(int* pnLength) override;
  HRESULT getURI(int nIndex, const WCHAR** ppwchUri, int* pcchUri) override;
  HRESULT getLocalName(int nIndex, const WCHAR** ppwchLocalName, int* pcchLocalName) override;
  HRESULT getQName(int nIndex, const WCHAR** ppwchQName, int* pcchQName) override;
  HRESULT getName(int nIndex,
                  const WCHAR** ppwchUri,
                  int* pcchUri,
                  const WCHAR** ppwchLocalName,
                  int* pcchLocalName,
                  const WCHAR** ppwchQName,
                  int* pcchQName) override;
  HRESULT getIndexFromQName(const WCHAR* pwchQName, int cchQName, int* pnIndex) override;
  HRESULT getValue(int nIndex, const WCHAR** ppwchValue, int* pcchValue) override;
  HRESULT getValueFromQName(const WCHAR* pwchQName,
                            int cchQName,
                            const WCHAR** ppwchValue,
                            int* pcchValue) override;

 private:
  // A piece of text_, by offset because text_ moves while a tag is filled in.
  struct Piece {
    size_t offset;
    size_t length;
  };
  struct Entry {
    Piece uri;
    Piece local_name;
    Piece q_name;
    Piece value;
  };

  Piece Store(std::u16string_view text);
  std::u16string_view View(const Piece& piece) const {
    return text_.View().substr(piece.offset, piece.length);
  }
  HRESULT Give(int index, Piece Entry::*field, const WCHAR** text, int* length) const;
  bool FindQName(const WCHAR* qName, int qNameLength, int* index) const;

  SaxUtf16Text text_;
  std::vector<Entry> entries_;
};
