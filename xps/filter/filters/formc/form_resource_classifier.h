// ClassifyFormResource: the record of one resource part of the form page: its kind by the
// interface it answers (font, image, resource dictionary, colour profile; anything else is
// left out of the package), its content type, and its new entry name, unique in the job:
//   image, font, dictionary, profile   ZOForm_GP_<seconds>_<ticks>_<n><extension>
//   obfuscated font                    ZOForm_GP_<seconds>_<ticks>_<n>/<own name><extension>
// An obfuscated font keeps its own file name, on which its de-obfuscation depends.
#pragma once

#include <string>

#include "xps/filter/filters/formc/form_part_record.h"
#include "xps/filter/framework/part_namer.h"
#include "xps/platform/com/unknown.h"

// Content types of the kinds whose parts do not carry one.
inline constexpr WCHAR kResourceDictionaryContentType[] =
    u"application/vnd.ms-package.xps-resourcedictionary+xml";
inline constexpr WCHAR kColorProfileContentType[] = u"application/vnd.ms-color.iccprofile";

// Fills record (kind kFormPartOther, nothing else, for a part of no known kind).
// E_POINTER for a null part or record; E_INVALIDARG for an empty URI, for a new name that
// is no safe entry name or a content type that cannot stand in "parts.txt"
// (form_entry_name.h); E_FAIL for a URI whose pieces are too long; the part's failures.
HRESULT ClassifyFormResource(const CXDPartNamer& namer,
                             const WCHAR* uri,
                             IUnknown* part,
                             CXDFormPartRecord* record);

// The URI in its pieces, as a Windows path is split: drive ("X:"), folder (up to its last
// "/" or "\"), file name and extension (from the last "."). E_FAIL when the drive takes
// more than 2 characters or another piece more than 255.
struct XDUriPieces {
  std::u16string drive;
  std::u16string folder;
  std::u16string name;
  std::u16string extension;
};
HRESULT SplitPartUri(const WCHAR* uri, XDUriPieces* pieces);
