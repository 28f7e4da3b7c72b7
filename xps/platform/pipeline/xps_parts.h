// The XPS parts that travel through the pipeline.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/pipeline/print_stream.h"

enum EXpsCompressionOptions {
  Compression_NotCompressed = 0,
  Compression_Normal = 1,
  Compression_Small = 2,
  Compression_Fast = 3,
};

enum EXpsFontOptions {
  Font_Normal = 0,
  Font_Obfusticate = 1,
};

// Every part: its URI (absolute part name) and its content.
struct IPartBase : IUnknown {
  virtual HRESULT GetUri(BSTR* uri) = 0;
  // A fresh stream at offset 0 on every call.
  virtual HRESULT GetStream(IPrintReadStream** ppStream) = 0;
  virtual HRESULT GetPartCompression(EXpsCompressionOptions* pCompression) = 0;
  virtual HRESULT SetPartCompression(EXpsCompressionOptions compression) = 0;

 protected:
  ~IPartBase() = default;
};
XPS_DEFINE_IID(IPartBase, 0x36d51e28, 0x369e, 0x43ba, 0xa6, 0x66, 0x95, 0x40, 0xc6, 0x2c, 0x02, 0x01);

struct IPartPrintTicket : IPartBase {
 protected:
  ~IPartPrintTicket() = default;
};
XPS_DEFINE_IID(IPartPrintTicket, 0x4a0f50f6, 0xf9a2, 0x41f0, 0x99, 0xe7, 0x5a, 0xe9, 0x55, 0xbe, 0x02, 0x02);

struct IPartFont : IPartBase {
  virtual HRESULT GetFontProperties(BSTR* pContentType, EXpsFontOptions* pFontOptions) = 0;
  virtual HRESULT SetFontContent(BSTR contentType) = 0;
  virtual HRESULT SetFontOptions(EXpsFontOptions options) = 0;

 protected:
  ~IPartFont() = default;
};
XPS_DEFINE_IID(IPartFont, 0xe07fe0ab, 0x1124, 0x43d0, 0xa8, 0x65, 0xe8, 0xff, 0xb6, 0xa3, 0x02, 0x03);

struct IPartImage : IPartBase {
  virtual HRESULT GetImageProperties(BSTR* pContentType) = 0;
  virtual HRESULT SetImageContent(BSTR contentType) = 0;

 protected:
  ~IPartImage() = default;
};
XPS_DEFINE_IID(IPartImage, 0x725f2e3c, 0x401a, 0x4705, 0x9d, 0xe0, 0xfe, 0x6f, 0x13, 0x53, 0x02, 0x04);

struct IPartColorProfile : IPartBase {
 protected:
  ~IPartColorProfile() = default;
};
XPS_DEFINE_IID(IPartColorProfile, 0x63cca95b, 0x7d18, 0x4762, 0xb1, 0x5e, 0x98, 0x65, 0x8d, 0x2a, 0x02, 0x05);

struct IPartResourceDictionary : IPartBase {
 protected:
  ~IPartResourceDictionary() = default;
};
XPS_DEFINE_IID(IPartResourceDictionary, 0x16cfce6d, 0xe744, 0x4fb3, 0xb4, 0x74, 0xf1, 0xd5, 0x4f, 0x02, 0x02, 0x06);

struct IPartThumbnail : IPartBase {
 protected:
  ~IPartThumbnail() = default;
};
XPS_DEFINE_IID(IPartThumbnail, 0x027ed1c9, 0xba39, 0x4cc5, 0xaa, 0x55, 0x7e, 0xc3, 0xa0, 0xde, 0x02, 0x07);

// Walks the resource parts a page requires.
struct IXpsPartIterator : IUnknown {
  virtual void Reset() = 0;
  // The current part's URI and the part itself (one reference each for the caller).
  virtual HRESULT Current(BSTR* pUri, IUnknown** ppXpsPart) = 0;
  virtual BOOL IsDone() = 0;
  virtual void Next() = 0;

 protected:
  ~IXpsPartIterator() = default;
};
XPS_DEFINE_IID(IXpsPartIterator, 0x0021d3cd, 0xaf6f, 0x42ab, 0x98, 0x99, 0x74, 0x95, 0x79, 0x38, 0x02, 0x08);

struct IFixedPage : IPartBase {
  // 0x80070490 when the page has no ticket.
  virtual HRESULT GetPrintTicket(IPartPrintTicket** ppPrintTicket) = 0;
  virtual HRESULT GetPagePart(LPCWSTR uri, IUnknown** ppUnk) = 0;
  // Replaces the page's markup when the stream is closed.
  virtual HRESULT GetWriteStream(IPrintWriteStream** ppWriteStream) = 0;
  virtual HRESULT SetPrintTicket(IPartPrintTicket* pPrintTicket) = 0;
  // Adds a resource part (font, image, colour profile, dictionary) the page requires.
  virtual HRESULT SetPagePart(IUnknown* pUnk) = 0;
  virtual HRESULT DeleteResource(LPCWSTR uri) = 0;
  virtual HRESULT GetXpsPartIterator(IXpsPartIterator** pXpsPartIt) = 0;

 protected:
  ~IFixedPage() = default;
};
XPS_DEFINE_IID(IFixedPage, 0x3d9f6448, 0x7e95, 0x4cb5, 0x94, 0xfb, 0x01, 0x80, 0xc2, 0x88, 0x02, 0x09);

struct IFixedDocument : IPartBase {
  virtual HRESULT GetPrintTicket(IPartPrintTicket** ppPrintTicket) = 0;
  virtual HRESULT SetPrintTicket(IPartPrintTicket* pPrintTicket) = 0;

 protected:
  ~IFixedDocument() = default;
};
XPS_DEFINE_IID(IFixedDocument, 0xf222ca9f, 0x9968, 0x4db9, 0x81, 0xbd, 0xab, 0xaa, 0xf9, 0x88, 0x02, 0x0a);

struct IFixedDocumentSequence : IPartBase {
  virtual HRESULT GetPrintTicket(IPartPrintTicket** ppPrintTicket) = 0;
  virtual HRESULT SetPrintTicket(IPartPrintTicket* pPrintTicket) = 0;

 protected:
  ~IFixedDocumentSequence() = default;
};
XPS_DEFINE_IID(IFixedDocumentSequence, 0x8028d181, 0x2c8e, 0x4f84, 0x91, 0x5c, 0xe2, 0xaa, 0xf0, 0xa7, 0x02, 0x0b);

// The package itself; the first part a provider hands out.
struct IXpsDocument : IUnknown {
  virtual HRESULT GetThumbnail(IPartThumbnail** ppThumbnail) = 0;
  virtual HRESULT SetThumbnail(IPartThumbnail* pThumbnail) = 0;

 protected:
  ~IXpsDocument() = default;
};
XPS_DEFINE_IID(IXpsDocument, 0xe8d907db, 0x62a9, 0x4a95, 0xab, 0xe7, 0xe0, 0x17, 0x63, 0xdd, 0x02, 0x0c);
