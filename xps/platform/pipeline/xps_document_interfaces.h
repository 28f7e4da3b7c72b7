// The two ends a filter talks to: the provider it reads parts from and the
// consumer it sends parts to.
#pragma once

#include "xps/platform/pipeline/xps_parts.h"

struct IXpsDocumentProvider : IUnknown {
  // The next part: the document, the sequence, then each document and its pages.
  // S_OK with null at the end, and again on every later call.
  virtual HRESULT GetXpsPart(IUnknown** ppIUnknown) = 0;

 protected:
  ~IXpsDocumentProvider() = default;
};
XPS_DEFINE_IID(IXpsDocumentProvider, 0xb8cf8530, 0x5562, 0x47c4, 0xab, 0x67, 0xb1, 0xf6, 0x9e, 0xcf, 0x03, 0x01);

struct IXpsDocumentConsumer : IUnknown {
  virtual HRESULT SendXpsUnknown(IUnknown* pUnknown) = 0;
  virtual HRESULT SendXpsDocument(IXpsDocument* pIXpsDocument) = 0;
  virtual HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* pIFixedDocumentSequence) = 0;
  virtual HRESULT SendFixedDocument(IFixedDocument* pIFixedDocument) = 0;
  virtual HRESULT SendFixedPage(IFixedPage* pIFixedPage) = 0;
  virtual HRESULT CloseSender() = 0;
  // Creates a part of kind riid named uri and the stream that fills it. Fails for a
  // name already written downstream.
  virtual HRESULT GetNewEmptyPart(LPCWSTR uri, REFIID riid, void** ppNewObject,
                                  IPrintWriteStream** ppWriteStream) = 0;

 protected:
  ~IXpsDocumentConsumer() = default;
};
XPS_DEFINE_IID(IXpsDocumentConsumer, 0x4368d8a2, 0x4181, 0x4a9f, 0xb2, 0x95, 0x3d, 0x9a, 0x38, 0xbb, 0x03, 0x02);
