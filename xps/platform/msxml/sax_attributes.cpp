/*
 * Stores one tag's attributes as offsets into two shared text buffers, one for names and one for
 * values, and answers the SAX attribute queries from them. Clear starts a tag, Add appends to it,
 * and the getters then hand out pointers straight into the buffers. Those pointers hold only until
 * the list is cleared or added to again. Lookups by qualified name find an index first and then
 * read it as the indexed getters do.
 */
#include "xps/platform/msxml/sax_attributes.h"

void SaxAttributes::Clear(size_t value_bytes) {
  names_.Clear();
  values_.Clear();
  entries_.clear();
  // A UTF-8 text never has more UTF-16 units than bytes.
  values_.Reserve(value_bytes);
}

bool SaxAttributes::Add(std::u16string_view uri,
                        std::u16string_view localName,
                        std::u16string_view qName,
                        const unsigned char* value,
                        size_t count) {
  // Remembered before any name is stored, so that a value that fails to decode can be undone in
  // full. The entry itself is pushed only after the value has succeeded.
  const size_t start = names_.Length();
  Entry entry = StoreNames(uri, localName, qName);
  const size_t valueStart = values_.Length();
  if (!values_.AppendUtf8(value, count)) {
    names_.Truncate(start);  // the names stored for it go too: the list is as it was
    return false;
  }
  entry.value = Piece{valueStart, values_.Length() - valueStart};
  entries_.push_back(entry);
  return true;
}

void SaxAttributes::Add(std::u16string_view uri,
                        std::u16string_view localName,
                        std::u16string_view qName,
                        std::u16string_view value) {
  Entry entry = StoreNames(uri, localName, qName);
  entry.value = Piece{values_.Length(), value.size()};
  values_.Append(value);
  entries_.push_back(entry);
}

// The three names go in back to back. In an empty buffer, "u", "a" and "p:a" become the pieces
// (0,1), (1,1) and (2,3) of "uap:a".
SaxAttributes::Entry SaxAttributes::StoreNames(std::u16string_view uri,
                                               std::u16string_view localName,
                                               std::u16string_view qName) {
  Entry entry;
  entry.uri = Store(uri);
  entry.local_name = Store(localName);
  entry.q_name = Store(qName);
  return entry;
}

SaxAttributes::Piece SaxAttributes::Store(std::u16string_view text) {
  const Piece piece{names_.Length(), text.size()};
  names_.Append(text);
  return piece;
}

// Both parts must match exactly; an empty uri matches only entries stored with an empty one.
bool SaxAttributes::Has(std::u16string_view uri, std::u16string_view localName) const {
  for (const Entry& entry : entries_) {
    if (Name(entry.local_name) == localName && Name(entry.uri) == uri)
      return true;
  }
  return false;
}

HRESULT SaxAttributes::getLength(int* pnLength) {
  if (pnLength == nullptr)
    return E_POINTER;
  *pnLength = static_cast<int>(entries_.size());
  return S_OK;
}

// Shared by the getters: the member pointer picks the piece, and also the buffer, since only value
// lies in values_. The text has no terminator of its own and runs on into the next piece, so
// callers must go by the length.
HRESULT SaxAttributes::Give(int index, Piece Entry::*field, const WCHAR** text, int* length) const {
  if (text == nullptr || length == nullptr)
    return E_POINTER;
  if (index < 0 || static_cast<size_t>(index) >= entries_.size())
    return E_INVALIDARG;
  const Piece& piece = entries_[static_cast<size_t>(index)].*field;
  *text = (field == &Entry::value ? values_ : names_).Data() + piece.offset;
  *length = static_cast<int>(piece.length);
  return S_OK;
}

HRESULT SaxAttributes::getURI(int nIndex, const WCHAR** ppwchUri, int* pcchUri) {
  return Give(nIndex, &Entry::uri, ppwchUri, pcchUri);
}

HRESULT SaxAttributes::getLocalName(int nIndex, const WCHAR** ppwchLocalName, int* pcchLocalName) {
  return Give(nIndex, &Entry::local_name, ppwchLocalName, pcchLocalName);
}

HRESULT SaxAttributes::getQName(int nIndex, const WCHAR** ppwchQName, int* pcchQName) {
  return Give(nIndex, &Entry::q_name, ppwchQName, pcchQName);
}

HRESULT SaxAttributes::getName(int nIndex,
                               const WCHAR** ppwchUri,
                               int* pcchUri,
                               const WCHAR** ppwchLocalName,
                               int* pcchLocalName,
                               const WCHAR** ppwchQName,
                               int* pcchQName) {
  // Each pair is checked and written in turn, so a null pointer in a later pair fails after the
  // earlier ones have been set.
  RETURN_IF_FAILED(Give(nIndex, &Entry::uri, ppwchUri, pcchUri));
  RETURN_IF_FAILED(Give(nIndex, &Entry::local_name, ppwchLocalName, pcchLocalName));
  return Give(nIndex, &Entry::q_name, ppwchQName, pcchQName);
}

// A linear search that takes the first match and leaves index untouched when there is none. The
// length must not be negative, because the cast would turn -1 into a huge size.
bool SaxAttributes::FindQName(const WCHAR* qName, int qNameLength, int* index) const {
  const std::u16string_view wanted(qName, static_cast<size_t>(qNameLength));
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (Name(entries_[i].q_name) == wanted) {
      *index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

HRESULT SaxAttributes::getIndexFromQName(const WCHAR* pwchQName, int cchQName, int* pnIndex) {
  if (pwchQName == nullptr || pnIndex == nullptr)
    return E_POINTER;
  if (cchQName < 0)
    return E_INVALIDARG;
  return FindQName(pwchQName, cchQName, pnIndex) ? S_OK : E_INVALIDARG;
}

HRESULT SaxAttributes::getValue(int nIndex, const WCHAR** ppwchValue, int* pcchValue) {
  return Give(nIndex, &Entry::value, ppwchValue, pcchValue);
}

HRESULT SaxAttributes::getValueFromQName(const WCHAR* pwchQName,
                                         int cchQName,
                                         const WCHAR** ppwchValue,
                                         int* pcchValue) {
  if (pwchQName == nullptr)
    return E_POINTER;
  if (cchQName < 0)
    return E_INVALIDARG;
  // The output pointers are checked by Give, after the search, so an unknown name gives
  // E_INVALIDARG even when they are null.
  int index = 0;
  if (!FindQName(pwchQName, cchQName, &index))
    return E_INVALIDARG;
  return Give(index, &Entry::value, ppwchValue, pcchValue);
}
