// CXDPartNamer: names for the parts a filter creates, unique in the job. A name is the
// filter's prefix, the kind's code, the clock in seconds and in milliseconds since the
// system started, and a counter per kind shared by every namer of the library:
// "ZOLayout_FP_1700000000_123456_1.xml". The names carry no folder; the consumer
// places the part.
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/platform/com/hresult.h"

// Kinds of part names, with their codes.
enum XDPartKind {
  kPartKindFixedDocument = 0,       // "FD"
  kPartKindFixedPage = 1,           // "FP"
  kPartKindPrintTicket = 2,         // "PT"
  kPartKindResourceDictionary = 3,  // "RD"
  kPartKindFormResource = 4,        // "GP"
};

class CXDPartNamer {
 public:
  // Copies the prefix ("Layout", "Pattern", ...). Out of memory throws E_OUTOFMEMORY.
  explicit CXDPartNamer(const WCHAR* prefix);

  // kind outside 0..4: E_INVALIDARG (tested first); name null: E_POINTER. On success
  // *name is a new BSTR the caller frees and the kind's counter has gone up by one; on
  // failure the counter is unchanged.
  HRESULT MakePartName(int kind, BSTR* name) const;
  // As MakePartName with the extension in place of "xml"; an empty extension:
  // E_INVALIDARG.
  HRESULT MakePartNameWithExtension(int kind, BSTR extension, BSTR* name) const;
  // As MakePartName without any extension.
  HRESULT MakePartNameWithoutExtension(int kind, BSTR* name) const;

 private:
  HRESULT MakeName(int kind, const WCHAR* extension, BSTR* name) const;

  CXDBstr prefix_;
};
