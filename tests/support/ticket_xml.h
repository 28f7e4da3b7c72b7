// Print tickets as XML text, for fake parts and property bags.
#pragma once

#include <string>

namespace xps_test {

// The namespaces of a print ticket, as UTF-8.
inline constexpr char kPsfUri[] =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr char kPskUri[] =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
inline constexpr char kXsiUri[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char kXsdUri[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char kZodmUri[] = "urn:xps-print-filters:printschema:device-settings";
inline constexpr char kZoUri[] = "urn:xps-print-filters:printschema:product";

// A PrintTicket root declaring psf, psk, xsi, xsd, zodm and zo, around `features`.
std::string TicketXml(const std::string& features = {});
// One zodm Feature with its Option: <psf:Feature name="zodm:feature"><psf:Option
// name="zodm:option"/>.
std::string ZodmFeature(const std::string& feature, const std::string& option);
// One psk Feature with its Option.
std::string PskFeature(const std::string& feature, const std::string& option);
// count empty ParameterInit elements, named psk:<stem>0, psk:<stem>1, ...: one element each,
// for tickets of a given size.
std::string ParameterInits(int count, const std::string& stem = "P");

}  // namespace xps_test
