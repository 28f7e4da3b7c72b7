// ISequentialStream and IStream, the COM stream interfaces MSXML reads from.
#pragma once

#include "xps/platform/com/unknown.h"

enum STREAM_SEEK : DWORD {
  STREAM_SEEK_SET = 0,
  STREAM_SEEK_CUR = 1,
  STREAM_SEEK_END = 2,
};

#define STATFLAG_DEFAULT 0
#define STATFLAG_NONAME 1
#define STGTY_STORAGE 1
#define STGTY_STREAM 2
#define STGM_READ 0x0
#define STGM_READWRITE 0x2
#define STGM_SHARE_DENY_WRITE 0x20
#define LOCK_WRITE 1

// HGlobalStream::Stat zeroes the whole structure and then sets type, cbSize and grfMode, so
// pwcsName is null there and needs no freeing.
struct STATSTG {
  LPOLESTR pwcsName;
  DWORD type;
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
};

struct ISequentialStream : IUnknown {
  // Reads up to cb bytes; the end of the stream is a read of fewer (finally 0) bytes.
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;

 protected:
  // Protected and not virtual: an object cannot be deleted through an interface pointer, it is
  // given up with Release.
  ~ISequentialStream() = default;
};
XPS_DEFINE_IID(ISequentialStream, 0x0c733a30, 0x2a1c, 0x11ce, 0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d);

// The order of declaration fixes the vtable slots, so methods must not be reordered or inserted
// between others.
struct IStream : ISequentialStream {
  // dlibMove is signed and counts from the place dwOrigin names; 0 from STREAM_SEEK_CUR reports
  // the position without moving it.
  virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
  // HGlobalStream returns S_OK even when its data ends before cb bytes, so a caller that needs
  // them all checks pcbRead.
  virtual HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                         ULARGE_INTEGER* pcbWritten) = 0;
  virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
  // A clone of an HGlobalStream shares the data and starts at the same position, but moves on its
  // own afterwards.
  virtual HRESULT Clone(IStream** ppstm) = 0;

 protected:
  ~IStream() = default;
};
XPS_DEFINE_IID(IStream, 0x0000000c, 0x0000, 0x0000, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
