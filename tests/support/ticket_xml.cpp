#include "tests/support/ticket_xml.h"

namespace xps_test {

std::string TicketXml(const std::string& features) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<psf:PrintTicket "
         "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
         "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:zodm=\"urn:xps-print-filters:printschema:device-settings\" "
         "xmlns:zo=\"urn:xps-print-filters:printschema:product\" version=\"1\">" +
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

}  // namespace xps_test
