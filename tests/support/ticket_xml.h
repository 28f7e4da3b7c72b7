// Print tickets as XML text, for fake parts and property bags.
#pragma once

#include <string>

namespace xps_test {

// A PrintTicket root declaring psf, psk, xsi, xsd, zodm and zo, around `features`.
std::string TicketXml(const std::string& features = {});
// One zodm Feature with its Option: <psf:Feature name="zodm:feature"><psf:Option
// name="zodm:option"/>.
std::string ZodmFeature(const std::string& feature, const std::string& option);
// One psk Feature with its Option.
std::string PskFeature(const std::string& feature, const std::string& option);

}  // namespace xps_test
