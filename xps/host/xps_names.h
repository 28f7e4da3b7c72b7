// The names XPS packages use: namespaces, relationship types and content types.
#pragma once

namespace xps_names {

// An XML namespace name is matched character by character and never fetched, so any change to the
// text makes it a different namespace.
inline constexpr char kXpsNamespace[] = "http://schemas.microsoft.com/xps/2005/06";
// The namespace of the Print Schema framework, whose PrintTicket is the root of
// every print ticket.
inline constexpr char kPrintSchemaFrameworkNamespace[] =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";

// Leads from the package itself to its fixed document sequence, the part where reading of the
// content starts.
inline constexpr char kFixedRepresentation[] =
    "http://schemas.microsoft.com/xps/2005/06/fixedrepresentation";
// Links a sequence, a document or a page to the print ticket that applies at that level.
inline constexpr char kPrintTicketRelationship[] =
    "http://schemas.microsoft.com/xps/2005/06/printticket";
// Links a page to each part it needs in order to render, such as fonts, images and shared resource
// dictionaries.
inline constexpr char kRequiredResource[] =
    "http://schemas.microsoft.com/xps/2005/06/required-resource";
// Runs from a document, not a page, to a font whose licence limits embedding to preview and print.
inline constexpr char kRestrictedFont[] =
    "http://schemas.microsoft.com/xps/2005/06/restricted-font";

// Parts that travel with the package, a document or a page.
inline constexpr char kCorePropertiesRelationship[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr char kThumbnailRelationship[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail";
// Has a document as its source, while the story fragments relationship below has a page.
inline constexpr char kDocumentStructureRelationship[] =
    "http://schemas.microsoft.com/xps/2005/06/documentstructure";
inline constexpr char kStoryFragmentsRelationship[] =
    "http://schemas.microsoft.com/xps/2005/06/storyfragments";
// The digital signatures of the package, which no rewritten package can keep.
inline constexpr char kSignatureOriginRelationship[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/origin";
// Starts at the signature origin part, not at the package: the origin is found first, then each
// signature from it.
inline constexpr char kSignatureRelationship[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/signature";

// Content types are compared without regard to ASCII case, unlike the namespace and relationship
// names above.
inline constexpr char kSequenceType[] = "application/vnd.ms-package.xps-fixeddocumentsequence+xml";
inline constexpr char kDocumentType[] = "application/vnd.ms-package.xps-fixeddocument+xml";
inline constexpr char kPageType[] = "application/vnd.ms-package.xps-fixedpage+xml";
inline constexpr char kPrintTicketType[] = "application/vnd.ms-printing.printticket+xml";
inline constexpr char kResourceDictionaryType[] =
    "application/vnd.ms-package.xps-resourcedictionary+xml";
inline constexpr char kFontType[] = "application/vnd.ms-opentype";
// Marks a font whose leading bytes are masked with a GUID taken from its part name, so it cannot
// be loaded as OpenType until that is undone.
inline constexpr char kObfuscatedFontType[] = "application/vnd.ms-package.obfuscated-opentype";
inline constexpr char kColorProfileType[] = "application/vnd.ms-color.iccprofile";
inline constexpr char kRelationshipsType[] =
    "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr char kCorePropertiesType[] =
    "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr char kDocumentStructureType[] =
    "application/vnd.ms-package.xps-documentstructure+xml";
inline constexpr char kStoryFragmentsType[] = "application/vnd.ms-package.xps-storyfragments+xml";
inline constexpr char kPngType[] = "image/png";
inline constexpr char kJpegType[] = "image/jpeg";
inline constexpr char kTiffType[] = "image/tiff";
inline constexpr char kWindowsMediaPhotoType[] = "image/vnd.ms-photo";
// The generic MIME type for bytes of no stated kind.
inline constexpr char kUnknownType[] = "application/octet-stream";

}  // namespace xps_names
