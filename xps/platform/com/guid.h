// GUID, the 16-byte identifier of COM classes and interfaces.
#pragma once

#include <cstring>

#include "xps/platform/win32/types.h"

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

// GUIDs compare as their 16 bytes, as on Windows.
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// Maps an interface type to its IID, the stand-in for __uuidof.
template <class T>
struct InterfaceId;

template <class T>
constexpr const IID& IidOf() {
  return InterfaceId<T>::value;
}

// Declares IID_<Interface> and binds it to the interface type.
#define XPS_DEFINE_IID(Interface, d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7) \
  inline constexpr IID IID_##Interface = {d1, d2, d3, {b0, b1, b2, b3, b4, b5, b6, b7}}; \
  template <>                                                                \
  struct InterfaceId<Interface> {                                            \
    static constexpr const IID& value = IID_##Interface;                     \
  }

#define XPS_DEFINE_CLSID(Name, d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7) \
  inline constexpr CLSID Name = {d1, d2, d3, {b0, b1, b2, b3, b4, b5, b6, b7}}
