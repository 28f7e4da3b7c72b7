// HRESULT values and the tests on them.
#pragma once

#include "xps/platform/win32/types.h"

// Codes are written as unsigned hex and cast, because those with the top bit set are too large for
// a positive 32-bit HRESULT. The cast makes them negative, which is what FAILED tests.
constexpr HRESULT MakeHresult(uint32_t value) { return static_cast<HRESULT>(value); }

#define S_OK ((HRESULT)0)
// Being 1, this passes SUCCEEDED just as S_OK does; a caller that must tell the two apart compares
// the value itself.
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL MakeHresult(0x80004001u)
#define E_NOINTERFACE MakeHresult(0x80004002u)
#define E_POINTER MakeHresult(0x80004003u)
#define E_ABORT MakeHresult(0x80004004u)
#define E_FAIL MakeHresult(0x80004005u)
#define E_UNEXPECTED MakeHresult(0x8000FFFFu)
#define E_PENDING MakeHresult(0x8000000Au)
#define E_ACCESSDENIED MakeHresult(0x80070005u)
#define E_HANDLE MakeHresult(0x80070006u)
#define E_OUTOFMEMORY MakeHresult(0x8007000Eu)
#define E_INVALIDARG MakeHresult(0x80070057u)
#define CLASS_E_CLASSNOTAVAILABLE MakeHresult(0x80040111u)
#define REGDB_E_CLASSNOTREG MakeHresult(0x80040154u)
#define CO_E_NOTINITIALIZED MakeHresult(0x800401F0u)
#define RPC_E_CHANGED_MODE MakeHresult(0x80010106u)
#define STG_E_INVALIDFUNCTION MakeHresult(0x80030001u)
#define STG_E_INVALIDPOINTER MakeHresult(0x80030009u)
#define STG_E_READFAULT MakeHresult(0x8003001Eu)
#define STG_E_MEDIUMFULL MakeHresult(0x80030070u)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define FACILITY_WIN32 7
// Zero and values already negative as an HRESULT pass through unchanged, so converting twice does
// no harm. A positive code keeps its low 16 bits and gains facility 7 and the failure bit: 5
// becomes 0x80070005 (E_ACCESSDENIED) and 87, which is 0x57, becomes 0x80070057 (E_INVALIDARG).
constexpr HRESULT HRESULT_FROM_WIN32(uint32_t error) {
  return static_cast<HRESULT>(error) <= 0
             ? static_cast<HRESULT>(error)
             : static_cast<HRESULT>((error & 0x0000FFFFu) | (FACILITY_WIN32 << 16) | 0x80000000u);
}

// Win32 error codes the system uses.
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
// HRESULT_FROM_WIN32 turns this into 0x80070008, which does not equal E_OUTOFMEMORY;
// ERROR_OUTOFMEMORY (14, or 0xE) is the code that does.
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_DATA 13u
#define ERROR_OUTOFMEMORY 14u
#define ERROR_PRINT_CANCELLED 63u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_BAD_EXE_FORMAT 193u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_ARITHMETIC_OVERFLOW 534u
#define ERROR_NO_TOKEN 1008u
#define ERROR_NOT_FOUND 1168u
#define ERROR_NO_UNICODE_TRANSLATION 1113u
#define ERROR_INVALID_PRINTER_COMMAND 1803u

// Returns from the enclosing function when hr is a failure.
#define RETURN_IF_FAILED(expr)     \
  do {                             \
    const HRESULT hr_ = (expr);    \
    if (FAILED(hr_)) return hr_;   \
  } while (0)
