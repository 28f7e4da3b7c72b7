#include "xps/platform/msxml/xml_push_parser.h"

#include <mutex>

void InitializeXmlParser() {
  // libxml2's global set-up is not safe to race on; filters start on several threads.
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
}

xmlParserCtxtPtr NewPushParser(xmlSAXHandler* handler,
                               void* user_data,
                               const char* bytes,
                               size_t count,
                               int extra_options,
                               size_t* used) {
  InitializeXmlParser();
  *used = count < kEncodingProbeBytes ? count : kEncodingProbeBytes;
  xmlParserCtxtPtr context =
      xmlCreatePushParserCtxt(handler, user_data, *used > 0 ? bytes : nullptr,
                              static_cast<int>(*used), nullptr);
  if (context != nullptr)
    xmlCtxtUseOptions(context, kXmlParseOptions | extra_options);
  return context;
}
