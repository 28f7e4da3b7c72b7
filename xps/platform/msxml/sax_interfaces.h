// The MSXML 6 SAX interfaces the filters parse page markup with: the reader
// (SAXXMLReader60), the content handler it calls back, the attribute list of one
// start tag and the document locator.
//
// Strings cross as pointers to UTF-16 characters with a length in characters; they
// are not zero-terminated and stay valid only for the duration of the callback.
#pragma once

#include "xps/platform/com/unknown.h"
#include "xps/platform/com/variant.h"

// The reader's answer for markup that is not well-formed XML 1.0 with namespaces
// (including a reference to an entity other than the five predefined ones).
#define SAX_E_MALFORMED MakeHresult(0xC00CE500u)
// The reader's answer for a document type declaration: DTDs are prohibited.
#define SAX_E_DTD_PROHIBITED MakeHresult(0xC00CE501u)

// Where the parse currently is, for a handler's messages.
struct ISAXLocator : IUnknown {
  virtual HRESULT getColumnNumber(int* pnColumn) = 0;
  virtual HRESULT getLineNumber(int* pnLine) = 0;
  virtual HRESULT getPublicId(const WCHAR** ppwchPublicId) = 0;
  virtual HRESULT getSystemId(const WCHAR** ppwchSystemId) = 0;

 protected:
  ~ISAXLocator() = default;
};
XPS_DEFINE_IID(ISAXLocator,
               0x7a3d5c10,
               0x4b6e,
               0x4f21,
               0x9c,
               0x5a,
               0x1e,
               0x8b,
               0x2d,
               0x7f,
               0x06,
               0x01);

// The attributes of one start tag, in document order. Namespace declarations (xmlns,
// xmlns:p) are listed with the others. Values have their character and predefined
// entity references resolved. Names are qualified names; an unprefixed attribute has
// no namespace URI. Indices outside [0, getLength) give E_INVALIDARG.
struct ISAXAttributes : IUnknown {
  virtual HRESULT getLength(int* pnLength) = 0;
  virtual HRESULT getURI(int nIndex, const WCHAR** ppwchUri, int* pcchUri) = 0;
  virtual HRESULT getLocalName(int nIndex, const WCHAR** ppwchLocalName, int* pcchLocalName) = 0;
  virtual HRESULT getQName(int nIndex, const WCHAR** ppwchQName, int* pcchQName) = 0;
  // URI, local name and qualified name of one attribute in one call.
  virtual HRESULT getName(int nIndex,
                          const WCHAR** ppwchUri,
                          int* pcchUri,
                          const WCHAR** ppwchLocalName,
                          int* pcchLocalName,
                          const WCHAR** ppwchQName,
                          int* pcchQName) = 0;
  // The index of the attribute with this whole qualified name; E_INVALIDARG when absent.
  virtual HRESULT getIndexFromQName(const WCHAR* pwchQName, int cchQName, int* pnIndex) = 0;
  virtual HRESULT getValue(int nIndex, const WCHAR** ppwchValue, int* pcchValue) = 0;
  // The value of the attribute with this whole qualified name; E_INVALIDARG when absent.
  virtual HRESULT getValueFromQName(const WCHAR* pwchQName,
                                    int cchQName,
                                    const WCHAR** ppwchValue,
                                    int* pcchValue) = 0;

 protected:
  ~ISAXAttributes() = default;
};
XPS_DEFINE_IID(ISAXAttributes,
               0x7a3d5c11,
               0x4b6e,
               0x4f21,
               0x9c,
               0x5a,
               0x1e,
               0x8b,
               0x2d,
               0x7f,
               0x06,
               0x02);

// The callbacks of one parse, in document order. A failure from any of them stops the
// parse, and parse returns that HRESULT. Element names are given as namespace URI,
// local name and qualified name.
struct ISAXContentHandler : IUnknown {
  virtual HRESULT putDocumentLocator(ISAXLocator* pLocator) = 0;
  virtual HRESULT startDocument() = 0;
  virtual HRESULT endDocument() = 0;
  virtual HRESULT startPrefixMapping(const WCHAR* pwchPrefix,
                                     int cchPrefix,
                                     const WCHAR* pwchUri,
                                     int cchUri) = 0;
  virtual HRESULT endPrefixMapping(const WCHAR* pwchPrefix, int cchPrefix) = 0;
  virtual HRESULT startElement(const WCHAR* pwchNamespaceUri,
                               int cchNamespaceUri,
                               const WCHAR* pwchLocalName,
                               int cchLocalName,
                               const WCHAR* pwchQName,
                               int cchQName,
                               ISAXAttributes* pAttributes) = 0;
  virtual HRESULT endElement(const WCHAR* pwchNamespaceUri,
                             int cchNamespaceUri,
                             const WCHAR* pwchLocalName,
                             int cchLocalName,
                             const WCHAR* pwchQName,
                             int cchQName) = 0;
  virtual HRESULT characters(const WCHAR* pwchChars, int cchChars) = 0;
  virtual HRESULT ignorableWhitespace(const WCHAR* pwchChars, int cchChars) = 0;
  virtual HRESULT processingInstruction(const WCHAR* pwchTarget,
                                        int cchTarget,
                                        const WCHAR* pwchData,
                                        int cchData) = 0;
  virtual HRESULT skippedEntity(const WCHAR* pwchName, int cchName) = 0;

 protected:
  ~ISAXContentHandler() = default;
};
XPS_DEFINE_IID(ISAXContentHandler,
               0x7a3d5c12,
               0x4b6e,
               0x4f21,
               0x9c,
               0x5a,
               0x1e,
               0x8b,
               0x2d,
               0x7f,
               0x06,
               0x03);

// A SAX parser. parse takes a VARIANT of type VT_UNKNOWN holding an ISequentialStream or
// an IStream, read from its current position to its end. Without a content handler the
// document is still checked. Malformed markup gives SAX_E_MALFORMED, a DOCTYPE
// SAX_E_DTD_PROHIBITED, a failed read the stream's HRESULT.
struct ISAXXMLReader : IUnknown {
  virtual HRESULT putContentHandler(ISAXContentHandler* pHandler) = 0;
  virtual HRESULT parse(VARIANT varInput) = 0;

 protected:
  ~ISAXXMLReader() = default;
};
XPS_DEFINE_IID(ISAXXMLReader,
               0x7a3d5c13,
               0x4b6e,
               0x4f21,
               0x9c,
               0x5a,
               0x1e,
               0x8b,
               0x2d,
               0x7f,
               0x06,
               0x04);

XPS_DEFINE_CLSID(CLSID_SAXXMLReader60,
                 0x7a3d5c20,
                 0x4b6e,
                 0x4f21,
                 0x9c,
                 0x5a,
                 0x1e,
                 0x8b,
                 0x2d,
                 0x7f,
                 0x06,
                 0x10);

// The class-table entry of SAXXMLReader60: makes a reader and queries it for riid.
HRESULT CreateSaxXmlReader(REFIID riid, void** ppv);
