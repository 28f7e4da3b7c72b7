// The attribute list handed to startElement: filled by the reader for each start tag
// and valid until the next one. Its storage is reused, so a page's attributes never
// accumulate. Names and values are kept apart: the values of a tag, which may run to
// megabytes, are given their room once, before the first is decoded.
#pragma once

#include <string_view>
#include <vector>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/msxml/sax_utf16_text.h"

class SaxAttributes final : public ComObjectBase<ISAXAttributes> {
 public:
  SaxAttributes() = default;

  // Empties the list for a tag whose values have value_bytes bytes of UTF-8 in all.
  // Throws std::bad_alloc.
  void Clear(size_t value_bytes = 0);
  // Appends one attribute; the names are copied, and the value, count bytes of UTF-8, is
  // decoded straight into the list's storage. False, with the attribute left out, when
  // the value is not well-formed UTF-8. Throws std::bad_alloc.
  bool Add(std::u16string_view uri,
           std::u16string_view localName,
           std::u16string_view qName,
           const unsigned char* value,
           size_t count);
  // The same for a value already decoded. Throws std::bad_alloc.
  void Add(std::u16string_view uri,
           std::u16string_view localName,
           std::u16string_view qName,
           std::u16string_view value);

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
  // A piece of names_ or values_, by offset because names_ moves while a tag is filled in.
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

  Entry StoreNames(std::u16string_view uri,
                   std::u16string_view localName,
                   std::u16string_view qName);
  Piece Store(std::u16string_view text);
  std::u16string_view Name(const Piece& piece) const {
    return names_.View().substr(piece.offset, piece.length);
  }
  HRESULT Give(int index, Piece Entry::*field, const WCHAR** text, int* length) const;
  bool FindQName(const WCHAR* qName, int qNameLength, int* index) const;

  SaxUtf16Text names_;   // the URIs, local and qualified names
  SaxUtf16Text values_;  // the values, one after another
  std::vector<Entry> entries_;
};
