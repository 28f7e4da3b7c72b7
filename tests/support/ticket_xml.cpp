/*
 * Builds print tickets by plain concatenation: the feature and init functions return fragments,
 * which go into TicketXml, whose root declares the prefixes they use. Nothing is escaped, so a
 * quote or an ampersand in a name would break the markup.
 */
#include "tests/support/ticket_xml.h"

namespace xps_test {

std::string TicketXml(const std::string& features) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<psf:PrintTicket xmlns:psf=\"") +
         kPsfUri + "\" xmlns:psk=\"" + kPskUri + "\" xmlns:xsi=\"" + kXsiUri + "\" xmlns:xsd=\"" +
         kXsdUri + "\" xmlns:zodm=\"" + kZodmUri + "\" xmlns:zo=\"" + kZoUri + "\" version=\"1\">" +
         features + "</psf:PrintTicket>";
}

std::string ZodmFeature(const std::string& feature, const std::string& option) {
  return "<psf:Feature name=\"zodm:" + feature + "\"><psf:Option name=\"zodm:" + option +
         "\"/></psf:Feature>";
}

std::string PskFeature(const std::string& feature, const std::string& option) {
  return "<psf:Feature name=\"psk:" + feature + "\"><psf:Option name=\"psk:" + option +
         "\"/></psf:Feature>";
}

std::string ParameterInits(int count, const std::string& stem) {
  std::string text;
  // A count of 0 or less gives an empty text.
  for (int i = 0; i < count; ++i)
    text += "<psf:ParameterInit name=\"psk:" + stem + std::to_string(i) + "\"/>";
  return text;
}

}  // namespace xps_test
