// The Print Schema vocabulary: namespace URIs, element and attribute names.
#pragma once

#include "xps/platform/win32/types.h"

// Namespaces of a print ticket.
inline constexpr WCHAR kPsfNamespace[] =
    u"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr WCHAR kPskNamespace[] =
    u"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
inline constexpr WCHAR kXsiNamespace[] = u"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr WCHAR kXsdNamespace[] = u"http://www.w3.org/2001/XMLSchema";
// The device's own keywords (prefix zodm) and the product's (prefix zo).
inline constexpr WCHAR kZodmNamespace[] = u"urn:xps-print-filters:printschema:device-settings";
inline constexpr WCHAR kZoNamespace[] = u"urn:xps-print-filters:printschema:product";

// The namespace of FixedPage markup.
inline constexpr WCHAR kXpsNamespace[] = u"http://schemas.microsoft.com/xps/2005/06";
// The namespace of the markup-compatibility attributes (Ignorable, ProcessContent,
// MustUnderstand) that FixedPage markup may carry.
inline constexpr WCHAR kMarkupCompatibilityNamespace[] =
    u"http://schemas.openxmlformats.org/markup-compatibility/2006";

// Element local names.
inline constexpr WCHAR kPrintTicketElement[] = u"PrintTicket";
inline constexpr WCHAR kFeatureElement[] = u"Feature";
inline constexpr WCHAR kOptionElement[] = u"Option";
inline constexpr WCHAR kParameterInitElement[] = u"ParameterInit";
inline constexpr WCHAR kParameterRefElement[] = u"ParameterRef";
inline constexpr WCHAR kScoredPropertyElement[] = u"ScoredProperty";
inline constexpr WCHAR kPropertyElement[] = u"Property";
inline constexpr WCHAR kValueElement[] = u"Value";

// Attribute local names and type names.
inline constexpr WCHAR kNameAttribute[] = u"name";
inline constexpr WCHAR kTypeAttribute[] = u"type";
inline constexpr WCHAR kIntegerType[] = u"integer";
inline constexpr WCHAR kQNameType[] = u"QName";

// Option texts of on/off features.
inline constexpr WCHAR kOptionOff[] = u"OFF";
inline constexpr WCHAR kOptionOn[] = u"ON";
