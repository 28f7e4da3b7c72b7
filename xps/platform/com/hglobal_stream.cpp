#include "xps/platform/com/hglobal_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "xps/platform/com/com_object_base.h"

namespace {

// Sizes and positions stay within 32 bits, as the platform's memory streams do; a write or
// resize beyond that is refused instead of wrapping a size.
constexpr ULONGLONG kMaxStreamBytes = 0xFFFFFFFFull;

// CopyTo moves data through a buffer of this size: the target may be a clone over the same
// block, whose write can move the bytes being copied.
constexpr ULONG kCopyChunkBytes = 64 * 1024;

// Answered only by the streams of this file, so that GetHGlobalFromStream can tell them apart.
constexpr IID kHGlobalStreamIid = {0x5d1c7a52,
                                   0x3b0e,
                                   0x4f6a,
                                   {0x9c, 0x41, 0x2e, 0x87, 0x0b, 0x6d, 0xa3, 0x15}};

// The block shared by a stream and its clones; freed with the last of them when asked.
struct SharedBlock {
  SharedBlock(HGLOBAL handle, bool deleteOnRelease)
      : handle(handle), deleteOnRelease(deleteOnRelease) {}
  ~SharedBlock() {
    if (deleteOnRelease)
      GlobalFree(handle);
  }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  HGLOBAL handle;
  bool deleteOnRelease;
};

class HGlobalStream final : public ComObjectBase<IStream> {
 public:
  HGlobalStream(std::shared_ptr<SharedBlock> block, ULONGLONG position)
      : block_(std::move(block)), position_(position) {}

  HGLOBAL Handle() const { return block_->handle; }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead != nullptr)
      *pcbRead = 0;
    if (pv == nullptr)
      return STG_E_INVALIDPOINTER;
    const ULONGLONG size = Size();
    const ULONG count =
        position_ >= size ? 0 : static_cast<ULONG>(std::min<ULONGLONG>(cb, size - position_));
    if (count > 0) {
      std::memcpy(pv, Bytes() + position_, count);
      position_ += count;
    }
    if (pcbRead != nullptr)
      *pcbRead = count;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten != nullptr)
      *pcbWritten = 0;
    if (pv == nullptr)
      return STG_E_INVALIDPOINTER;
    if (cb == 0)
      return S_OK;
    const ULONGLONG end = position_ + cb;
    if (end > kMaxStreamBytes)
      return STG_E_MEDIUMFULL;
    if (end > Size() && !Resize(end))
      return STG_E_MEDIUMFULL;
    std::memcpy(Bytes() + position_, pv, cb);
    position_ = end;
    if (pcbWritten != nullptr)
      *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
    LONGLONG origin = 0;
    switch (dwOrigin) {
      case STREAM_SEEK_SET:
        break;
      case STREAM_SEEK_CUR:
        origin = static_cast<LONGLONG>(position_);
        break;
      case STREAM_SEEK_END:
        origin = static_cast<LONGLONG>(Size());
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    LONGLONG target = 0;
    if (__builtin_add_overflow(origin, dlibMove.QuadPart, &target) || target < 0 ||
        static_cast<ULONGLONG>(target) > kMaxStreamBytes) {
      return STG_E_INVALIDFUNCTION;
    }
    // A position past the end is allowed; a write there fills the gap with zeros.
    position_ = static_cast<ULONGLONG>(target);
    if (plibNewPosition != nullptr)
      plibNewPosition->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER libNewSize) override {
    if (libNewSize.QuadPart > kMaxStreamBytes)
      return STG_E_MEDIUMFULL;
    return Resize(libNewSize.QuadPart) ? S_OK : STG_E_MEDIUMFULL;
  }

  HRESULT CopyTo(IStream* pstm,
                 ULARGE_INTEGER cb,
                 ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    if (pcbRead != nullptr)
      pcbRead->QuadPart = 0;
    if (pcbWritten != nullptr)
      pcbWritten->QuadPart = 0;
    if (pstm == nullptr)
      return STG_E_INVALIDPOINTER;
    std::unique_ptr<BYTE[]> chunk(new (std::nothrow) BYTE[kCopyChunkBytes]);
    if (!chunk)
      return E_OUTOFMEMORY;
    ULONGLONG left = cb.QuadPart;
    ULONGLONG read = 0;
    ULONGLONG written = 0;
    HRESULT hr = S_OK;
    while (left > 0) {
      ULONG got = 0;
      Read(chunk.get(), static_cast<ULONG>(std::min<ULONGLONG>(left, kCopyChunkBytes)), &got);
      if (got == 0)
        break;
      read += got;
      left -= got;
      ULONG put = 0;
      hr = pstm->Write(chunk.get(), got, &put);
      written += put;
      if (FAILED(hr))
        break;
    }
    if (pcbRead != nullptr)
      pcbRead->QuadPart = read;
    if (pcbWritten != nullptr)
      pcbWritten->QuadPart = written;
    return hr;
  }

  // Changes go straight to the block: there is nothing to commit or revert.
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }

  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }

  HRESULT Stat(STATSTG* pstatstg, DWORD) override {
    if (pstatstg == nullptr)
      return STG_E_INVALIDPOINTER;
    std::memset(pstatstg, 0, sizeof(*pstatstg));
    // A memory stream has no name, whatever the flag asks.
    pstatstg->type = STGTY_STREAM;
    pstatstg->cbSize.QuadPart = Size();
    pstatstg->grfMode = STGM_READWRITE;
    return S_OK;
  }

  HRESULT Clone(IStream** ppstm) override {
    if (ppstm == nullptr)
      return STG_E_INVALIDPOINTER;
    *ppstm = new (std::nothrow) HGlobalStream(block_, position_);
    return *ppstm == nullptr ? E_OUTOFMEMORY : S_OK;
  }

 private:
  ~HGlobalStream() override = default;

  void* Find(REFIID riid) override {
    if (riid != IID_ISequentialStream && riid != IID_IStream && riid != kHGlobalStreamIid)
      return nullptr;
    return static_cast<IStream*>(this);
  }

  ULONGLONG Size() const { return GlobalSize(block_->handle); }
  BYTE* Bytes() const { return static_cast<BYTE*>(GlobalLock(block_->handle)); }
  bool Resize(ULONGLONG bytes) {
    return GlobalReAlloc(block_->handle, static_cast<SIZE_T>(bytes), GMEM_ZEROINIT) != nullptr;
  }

  std::shared_ptr<SharedBlock> block_;
  ULONGLONG position_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (stream == nullptr)
    return E_INVALIDARG;
  *stream = nullptr;
  const bool ownBlock = block == nullptr;
  if (ownBlock) {
    block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (block == nullptr)
      return E_OUTOFMEMORY;
  }
  // The block is marked for freeing only once the stream exists, so that a failure here
  // never frees a block the caller still owns.
  std::shared_ptr<SharedBlock> shared;
  HGlobalStream* created = nullptr;
  try {
    shared = std::make_shared<SharedBlock>(block, false);
    created = new HGlobalStream(shared, 0);
  } catch (const std::bad_alloc&) {
    if (ownBlock)
      GlobalFree(block);
    return E_OUTOFMEMORY;
  }
  shared->deleteOnRelease = deleteOnRelease != FALSE;
  *stream = created;
  return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
  if (stream == nullptr || block == nullptr)
    return E_INVALIDARG;
  *block = nullptr;
  void* own = nullptr;
  if (FAILED(stream->QueryInterface(kHGlobalStreamIid, &own)))
    return E_INVALIDARG;
  auto* memory = static_cast<HGlobalStream*>(static_cast<IStream*>(own));
  *block = memory->Handle();
  memory->Release();
  return S_OK;
}
