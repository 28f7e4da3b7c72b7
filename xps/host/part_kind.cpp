/*
 * Translates between part kinds and the content types, interface IDs and words used for them.
 * Incoming content types are first cut to the bare lower-case type by Essence, then compared with
 * the names in xps_names. In the other direction, a new part's type comes from its kind, and for
 * fonts, images and thumbnails from its name's extension too. The functions keep no state between
 * calls.
 */
#include "xps/host/part_kind.h"

#include "xps/host/part_name.h"
#include "xps/host/text.h"
#include "xps/host/xps_names.h"
#include "xps/platform/pipeline/xps_parts.h"

namespace part_kind {
namespace {

// The media type without parameters and blanks, in lower case.
std::string Essence(const std::string& contentType) {
  // Without a ';', find gives npos and substr takes the whole string. Parameters go first, as
  // blanks before the ';' are at the end only then: " Image/PNG ; a=1" becomes " Image/PNG " and
  // finally "image/png".
  std::string type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
    type.pop_back();
  size_t start = 0;
  while (start < type.size() && (type[start] == ' ' || type[start] == '\t'))
    ++start;
  return text::AsciiLower(type.substr(start));
}

}  // namespace

// expected is compared as it stands, so it has to be in lower case, without parameters or blanks;
// otherwise nothing matches.
bool IsType(const std::string& contentType, const char* expected) {
  return Essence(contentType) == expected;
}

PartKind OfResourceType(const std::string& contentType) {
  const std::string type = Essence(contentType);
  if (type == xps_names::kFontType || type == xps_names::kObfuscatedFontType) {
    return PartKind::kFont;
  }
  // rfind from position 0 can match only at the start, so each image subtype passes, even one
  // DefaultContentType has no extension for.
  if (type.rfind("image/", 0) == 0)
    return PartKind::kImage;
  if (type == xps_names::kColorProfileType)
    return PartKind::kColorProfile;
  if (type == xps_names::kResourceDictionaryType)
    return PartKind::kResourceDictionary;
  return PartKind::kOther;
}

// *kind is written only on a match; after false it holds what the caller put there.
bool FromInterface(REFIID riid, PartKind* kind) {
  struct Entry {
    const IID* iid;
    PartKind kind;
  };
  static const Entry kEntries[] = {
      {&IID_IFixedPage, PartKind::kFixedPage},
      {&IID_IPartPrintTicket, PartKind::kPrintTicket},
      {&IID_IPartFont, PartKind::kFont},
      {&IID_IPartImage, PartKind::kImage},
      {&IID_IPartColorProfile, PartKind::kColorProfile},
      {&IID_IPartResourceDictionary, PartKind::kResourceDictionary},
      {&IID_IPartThumbnail, PartKind::kThumbnail},
      {&IID_IFixedDocument, PartKind::kFixedDocument},
      {&IID_IFixedDocumentSequence, PartKind::kFixedDocumentSequence},
  };
  for (const Entry& entry : kEntries) {
    if (IsEqualIID(riid, *entry.iid)) {
      *kind = entry.kind;
      return true;
    }
  }
  return false;
}

std::string DefaultContentType(PartKind kind, const std::string& name) {
  const std::string extension = part_name::Extension(name);
  switch (kind) {
    case PartKind::kFixedDocumentSequence:
      return xps_names::kSequenceType;
    case PartKind::kFixedDocument:
      return xps_names::kDocumentType;
    case PartKind::kFixedPage:
      return xps_names::kPageType;
    case PartKind::kPrintTicket:
      return xps_names::kPrintTicketType;
    case PartKind::kFont:
      // Extension gives lower case, so "/Fonts/A.ODTTF" also takes the first branch; a font with
      // another extension or none is given kFontType.
      return extension == "odttf" ? xps_names::kObfuscatedFontType : xps_names::kFontType;
    case PartKind::kImage:
    case PartKind::kThumbnail:
      if (extension == "png")
        return xps_names::kPngType;
      if (extension == "jpg" || extension == "jpeg")
        return xps_names::kJpegType;
      if (extension == "tif" || extension == "tiff")
        return xps_names::kTiffType;
      if (extension == "wdp" || extension == "jxr")
        return xps_names::kWindowsMediaPhotoType;
      // Reached with another extension, such as "gif", or with none.
      return xps_names::kUnknownType;
    case PartKind::kColorProfile:
      return xps_names::kColorProfileType;
    case PartKind::kResourceDictionary:
      return xps_names::kResourceDictionaryType;
    case PartKind::kOther:
      break;
  }
  return xps_names::kUnknownType;
}

const char* Noun(PartKind kind) {
  switch (kind) {
    case PartKind::kFixedDocumentSequence:
      return "FixedDocumentSequence";
    case PartKind::kFixedDocument:
      return "FixedDocument";
    case PartKind::kFixedPage:
      return "FixedPage";
    case PartKind::kPrintTicket:
      return "print ticket";
    case PartKind::kFont:
      return "font";
    case PartKind::kImage:
      return "image";
    case PartKind::kColorProfile:
      return "colour profile";
    case PartKind::kResourceDictionary:
      return "resource dictionary";
    case PartKind::kThumbnail:
      return "thumbnail";
    case PartKind::kOther:
      break;
  }
  return "part";
}

}  // namespace part_kind
