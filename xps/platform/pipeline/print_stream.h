// The pipeline's part streams.
#pragma once

#include "xps/platform/com/unknown.h"

// Reads a part's content. The end shows as pbEndOfFile and as a read of 0 bytes.
struct IPrintReadStream : IUnknown {
  // dwOrigin is a STREAM_SEEK value.
  virtual HRESULT Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) = 0;
  virtual HRESULT ReadBytes(void* pvBuffer, ULONG cbRequested, ULONG* pcbRead, BOOL* pbEndOfFile) = 0;

 protected:
  ~IPrintReadStream() = default;
};
XPS_DEFINE_IID(IPrintReadStream, 0x4d47a67c, 0x66cc, 0x4430, 0x85, 0x0e, 0xda, 0xf4, 0x6e, 0x3f, 0x01, 0x01);

// Writes a new part's content; Close completes the part.
struct IPrintWriteStream : IUnknown {
  virtual HRESULT WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) = 0;
  virtual void Close() = 0;

 protected:
  ~IPrintWriteStream() = default;
};
XPS_DEFINE_IID(IPrintWriteStream, 0x65bb7f1b, 0x371e, 0x4571, 0x8a, 0xc7, 0x91, 0x2f, 0x51, 0x0b, 0x01, 0x02);

// Hands out a fresh read stream over one piece of content (the base print ticket).
struct IPrintReadStreamFactory : IUnknown {
  virtual HRESULT GetStream(IPrintReadStream** ppStream) = 0;

 protected:
  ~IPrintReadStreamFactory() = default;
};
XPS_DEFINE_IID(IPrintReadStreamFactory, 0xacb971e3, 0xdf8d, 0x4fc2, 0xbe, 0xe6, 0x0b, 0x22, 0xbb, 0x62, 0x01, 0x03);
