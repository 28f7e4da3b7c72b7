// The kinds of part that travel through the pipeline, and how content types map
// to them.
#pragma once

#include <string>

#include "xps/platform/com/guid.h"

enum class PartKind {
  kFixedDocumentSequence,
  kFixedDocument,
  kFixedPage,
  kPrintTicket,
  kFont,
  kImage,
  kColorProfile,
  kResourceDictionary,
  kThumbnail,  // a picture of the package or of a page
  kOther,      // a required resource of a type the pipeline has no interface for
};

namespace part_kind {

// The resource kind a content type stands for (media types ignore case and
// parameters); kOther when none.
PartKind OfResourceType(const std::string& contentType);
// Whether a content type is the one of kind (parameters and case ignored).
bool IsType(const std::string& contentType, const char* expected);

// The kind asked for by an interface ID in GetNewEmptyPart; false for none.
bool FromInterface(REFIID riid, PartKind* kind);
// The content type of a new part of kind named name, by its extension.
std::string DefaultContentType(PartKind kind, const std::string& name);

// "page", "font", ... for messages.
const char* Noun(PartKind kind);

}  // namespace part_kind
