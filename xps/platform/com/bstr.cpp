/*
 * Allocates strings as one block: a 4-byte length, the text, then zero bytes. Callers hold a
 * pointer to the text, so freeing and measuring step back 4 bytes to reach the block's start. The
 * length comes from the prefix, so text may contain zero characters.
 */
#include "xps/platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Largest byte length a BSTR prefix can carry, with room for the prefix and terminator.
constexpr size_t kMaxBstrBytes = std::numeric_limits<uint32_t>::max() - 16;

BSTR AllocateBytes(const void* source, size_t bytes) {
  if (bytes > kMaxBstrBytes) return nullptr;
  // Two characters take 4 + 4 + 2 + 1 = 11 bytes.
  auto* block = static_cast<uint8_t*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(WCHAR) + 1));
  if (block == nullptr) return nullptr;
  const uint32_t prefix = static_cast<uint32_t>(bytes);
  std::memcpy(block, &prefix, sizeof(prefix));
  uint8_t* text = block + sizeof(uint32_t);
  if (source != nullptr) {
    std::memcpy(text, source, bytes);
  } else {
    std::memset(text, 0, bytes);
  }
  // Two zero bytes after the text, plus one for an odd byte length.
  std::memset(text + bytes, 0, sizeof(WCHAR) + 1);
  return reinterpret_cast<BSTR>(text);
}

}  // namespace

size_t WideLength(const WCHAR* text) {
  if (text == nullptr) return 0;
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  return AllocateBytes(text, WideLength(text) * sizeof(WCHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // With a 64-bit size_t, 0x80000000 characters give 0x100000000 bytes instead of wrapping to 0,
  // and AllocateBytes refuses them.
  return AllocateBytes(text, static_cast<size_t>(length) * sizeof(WCHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length) { return AllocateBytes(bytes, length); }

void SysFreeString(BSTR text) {
  if (text == nullptr) return;
  std::free(reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t));
}

UINT SysStringByteLen(BSTR text) {
  if (text == nullptr) return 0;
  uint32_t prefix = 0;
  std::memcpy(&prefix, reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t), sizeof(prefix));
  return prefix;
}

// An odd trailing byte is dropped: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(WCHAR); }

BOOL SysReAllocString(BSTR* target, const OLECHAR* text) {
  if (target == nullptr) return FALSE;
  // Copied before the old string is freed, so text may point into *target, and a failed allocation
  // leaves *target intact.
  BSTR copy = SysAllocString(text);
  if (copy == nullptr && text != nullptr) return FALSE;
  SysFreeString(*target);
  *target = copy;
  return TRUE;
}
