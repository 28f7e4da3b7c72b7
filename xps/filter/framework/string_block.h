// CXDStringBlock: the heap block behind the framework's strings. One block on the process
// heap holds a 32-bit capacity word (in characters, counting the terminator) followed by
// the text; the text pointer points just past the capacity word.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/printf_format.h"
#include "xps/platform/win32/heap.h"

template <class Char>
class CXDStringBlock {
 public:
  static constexpr UINT kFirstCapacity = 128;
  // Beyond this the capacity word and the block size (capacity x character size + 4)
  // would no longer fit their 32-bit and 31-bit ranges; nothing the filters build comes
  // near it, so a larger request is treated as an allocation failure.
  static constexpr size_t kMaxCapacity = size_t{1} << 30;

  CXDStringBlock() = default;
  CXDStringBlock(const CXDStringBlock&) = delete;
  CXDStringBlock& operator=(const CXDStringBlock&) = delete;
  CXDStringBlock(CXDStringBlock&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  CXDStringBlock& operator=(CXDStringBlock&& other) noexcept {
    if (this != &other) {
      Free();
      text_ = other.text_;
      other.text_ = nullptr;
    }
    return *this;
  }
  ~CXDStringBlock() { Free(); }

  // The text, or null when no block was made yet.
  Char* Text() const { return text_; }

  // The text; makes the first (empty) block when there is none yet.
  Char* EnsureText() {
    if (text_ == nullptr)
      Reserve(1);
    return text_;
  }

  UINT Capacity() const {
    if (text_ == nullptr)
      throw CXDException(E_PENDING);
    UINT capacity = 0;
    std::memcpy(&capacity, Block(), sizeof(capacity));
    return capacity;
  }

  // Makes the capacity greater than n: the first block starts at 128 characters, and a
  // block is doubled (at least once) until it is. The text is kept; a failed allocation
  // throws E_OUTOFMEMORY and leaves the old block as it was.
  void Reserve(size_t n) {
    if (n >= kMaxCapacity)
      throw CXDException(E_OUTOFMEMORY);
    if (text_ == nullptr) {
      const UINT capacity = GrownCapacity(kFirstCapacity / 2, n);
      void* block = HeapAlloc(GetProcessHeap(), 0, BlockBytes(capacity));
      if (block == nullptr)
        throw CXDException(E_OUTOFMEMORY);
      Adopt(block, capacity);
      text_[0] = 0;
      return;
    }
    const UINT old = Capacity();
    if (old > n)
      return;
    const UINT capacity = GrownCapacity(old, n);
    void* block = HeapReAlloc(GetProcessHeap(), 0, Block(), BlockBytes(capacity));
    if (block == nullptr)
      throw CXDException(E_OUTOFMEMORY);
    Adopt(block, capacity);
  }

  // Replaces the text by the output of a printf-style format (see printf_format.h). A null
  // format or one that cannot be formatted throws E_INVALIDARG.
  void Format(const Char* format, va_list args) {
    if (format == nullptr)
      throw CXDException(E_INVALIDARG);
    // Formatting into a separate text first keeps arguments that point into this block
    // intact, and leaves the text unchanged when the format fails.
    std::basic_string<Char> text;
    if (!FormatPrintfV(text, format, args))
      throw CXDException(E_INVALIDARG);
    // A text of kMaxCapacity or more throws E_OUTOFMEMORY here.
    Reserve(text.size());
    // A %c of character 0 ends the text there, as it would in the C library's buffer.
    std::copy(text.begin(), text.end(), text_);
    text_[text.size()] = 0;
  }

  // Whether p points into this block's text area: such a text must be copied before an
  // operation that may move or overwrite the block.
  bool Contains(const Char* p) const {
    if (text_ == nullptr || p == nullptr)
      return false;
    return p >= text_ && p < text_ + Capacity();
  }

 private:
  static UINT GrownCapacity(UINT capacity, size_t n) {
    do {
      capacity *= 2;
    } while (capacity <= n);
    return capacity;
  }
  static SIZE_T BlockBytes(UINT capacity) {
    return static_cast<SIZE_T>(capacity) * sizeof(Char) + sizeof(UINT);
  }
  void* Block() const { return reinterpret_cast<BYTE*>(text_) - sizeof(UINT); }
  void Adopt(void* block, UINT capacity) {
    std::memcpy(block, &capacity, sizeof(capacity));
    text_ = reinterpret_cast<Char*>(static_cast<BYTE*>(block) + sizeof(UINT));
  }
  void Free() {
    if (text_ != nullptr)
      HeapFree(GetProcessHeap(), 0, Block());
    text_ = nullptr;
  }

  Char* text_ = nullptr;
};
