#include "xps/filter/framework/part_namer.h"

#include <atomic>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/platform/win32/tick_count.h"

namespace {

constexpr int kKindCount = 5;
constexpr const WCHAR* kKindCodes[kKindCount] = {u"FD", u"FP", u"PT", u"RD", u"GP"};

// One counter per kind for the whole library, each starting at 1. Filters of one
// process may run on several threads, so a number is taken atomically and only once
// its name exists.
std::atomic<LONG> g_counters[kKindCount] = {1, 1, 1, 1, 1};

bool IsKind(int kind) {
  return kind >= 0 && kind < kKindCount;
}

// Formats the name with counter value number; throws CXDException.
BSTR FormatName(const CXDBstr& prefix, int kind, const WCHAR* extension, LONG number) {
  // Seconds and milliseconds are written as 32-bit values, as the names always were.
  const LONG seconds = static_cast<LONG>(CurrentTimeSeconds());
  const LONG ticks = static_cast<LONG>(GetTickCount());
  CXDWideString text;
  if (extension == nullptr) {
    text.Format(u"ZO%s_%s_%ld_%ld_%d", prefix.Text(), kKindCodes[kind], seconds, ticks, number);
  } else {
    text.Format(u"ZO%s_%s_%ld_%ld_%d.%s", prefix.Text(), kKindCodes[kind], seconds, ticks, number,
                extension);
  }
  BSTR name = SysAllocStringLen(text.GetBuffer(), static_cast<UINT>(text.GetLength()));
  if (name == nullptr)
    throw CXDException(E_OUTOFMEMORY);
  return name;
}

}  // namespace

CXDPartNamer::CXDPartNamer(const WCHAR* prefix) : prefix_(prefix) {}

HRESULT CXDPartNamer::MakePartName(int kind, BSTR* name) const {
  return MakeName(kind, u"xml", name);
}

HRESULT CXDPartNamer::MakePartNameWithExtension(int kind, BSTR extension, BSTR* name) const {
  if (!IsKind(kind) || SysStringLen(extension) == 0)
    return E_INVALIDARG;
  return MakeName(kind, extension, name);
}

HRESULT CXDPartNamer::MakePartNameWithoutExtension(int kind, BSTR* name) const {
  return MakeName(kind, nullptr, name);
}

HRESULT CXDPartNamer::MakeName(int kind, const WCHAR* extension, BSTR* name) const {
  if (!IsKind(kind))
    return E_INVALIDARG;
  if (name == nullptr)
    return E_POINTER;
  *name = nullptr;
  try {
    std::atomic<LONG>& counter = g_counters[kind];
    LONG number = counter.load();
    for (;;) {
      CXDBstr made;
      made.Attach(FormatName(prefix_, kind, extension, number));
      // Another thread may have taken this number meanwhile: then name again with the
      // number it left.
      if (counter.compare_exchange_strong(number,
                                          static_cast<LONG>(static_cast<ULONG>(number) + 1))) {
        *name = made.Detach();
        return S_OK;
      }
    }
  } catch (...) {
    return HresultFromCaughtException();
  }
}
