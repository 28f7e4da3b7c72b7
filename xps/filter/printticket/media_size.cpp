/*
 * Turns a paper description into the name, namespace and micrometre size of a media size value.
 * The value is built in a local object and moved to the caller last, so neither an overflow nor an
 * exception leaves it half filled.
 */
#include "xps/filter/printticket/media_size.h"

#include <cstdint>
#include <utility>

#include "xps/filter/framework/exception.h"
#include "xps/filter/printticket/namespace_kind.h"
#include "xps/filter/printticket/ticket_keywords.h"

namespace {

constexpr WCHAR kUserPaperPrefix[] = u"UserPaper";
constexpr int64_t kMicrometresPerHundredthMillimetre = 10;

// The first nine characters only: "UserPaper" itself is a custom size here.
bool BeginsWithUserPaper(const CXDBstrValue& name) {
  const WCHAR* text = name.Text();
  for (const WCHAR* prefix = kUserPaperPrefix; *prefix != 0; ++prefix, ++text) {
    // A shorter name stops the walk at its own terminator, which equals no prefix character, so
    // nothing past its end is read.
    if (*text != *prefix)
      return false;
  }
  return true;
}

bool ToMicrometres(int32_t hundredths, int32_t* micrometres) {
  // Multiplied in 64 bits so that the range test sees the true product: 21000 gives 210000, while
  // 214748365 gives 2147483650 and is refused.
  const int64_t value = hundredths * kMicrometresPerHundredthMillimetre;
  if (value < INT32_MIN || value > INT32_MAX)
    return false;
  *micrometres = static_cast<int32_t>(value);
  return true;
}

}  // namespace

HRESULT MakeMediaSize(CXDMediaSize* media, const CXDPaperSize& paper) {
  if (media == nullptr)
    return E_POINTER;
  try {
    CXDMediaSize made;
    if (!paper.deviceName.IsEmpty()) {
      made.mediaName = paper.deviceName;
      made.nameKind = paper.deviceNameKind;
    } else {
      made.mediaName = paper.name;
      made.nameKind = paper.IsTabPaper() ? kNamespaceZo : kNamespacePsk;
    }
    if (!ToMicrometres(paper.width, &made.width) || !ToMicrometres(paper.height, &made.height))
      return HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW);
    // Tested on the chosen name, so a device name with this prefix also gives up its own
    // namespace.
    if (BeginsWithUserPaper(made.mediaName)) {
      made.mediaName.Assign(kCustomMediaSize);
      made.nameKind = kNamespacePsk;
    }
    *media = std::move(made);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
