// How a fuzz target judges what the code under test wrote.
#pragma once

#include <libxml/parser.h>

#include <string>

namespace fuzz_output {

// True when the markup parses as XML. The code under test nests as deeply as its input,
// which its own reader allows up to its limit; XML_PARSE_HUGE lifts libxml2's default
// limit of the same size.
inline bool WellFormed(const std::string& markup) {
  xmlDocPtr doc =
      xmlReadMemory(markup.data(), static_cast<int>(markup.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  if (doc == nullptr)
    return false;
  xmlFreeDoc(doc);
  return true;
}

}  // namespace fuzz_output
