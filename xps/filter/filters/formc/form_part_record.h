// CXDFormPartRecord: one resource of the form page: where it came from, the name it has
// in the form package, its kind and content type.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"

// Kinds of form parts, as "parts.txt" lists them.
enum XDFormPartKind : int32_t {
  kFormPartImage = 0,
  kFormPartFont = 1,
  kFormPartObfuscatedFont = 2,
  kFormPartResourceDictionary = 3,
  kFormPartColorProfile = 4,
  // Any other part: left out of the package.
  kFormPartOther = 5,
};

class CXDFormPartRecord {
 public:
  CXDFormPartRecord() = default;

  // The part's URI, always beginning with "/".
  CXDBstrValue sourceUri;
  // Its entry name in the package, without a leading "/".
  CXDBstrValue newName;
  int32_t kind = kFormPartOther;
  CXDBstrValue contentType;
};
