#include "xps/platform/msxml/xml_push_parser.h"

#include <mutex>

namespace {

// libxml2 takes a chunk's length as an int.
constexpr size_t kMaxChunkBytes = 1u << 30;

}  // namespace

void InitializeXmlParser() {
  // libxml2's global set-up is not safe to race on; filters start on several threads.
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
}

XmlPushParser::XmlPushParser(const xmlSAXHandler& handler,
                             void* user_data,
                             void* context_private,
                             int extra_options,
                             size_t max_attributes)
    : handler_(handler),
      user_data_(user_data),
      context_private_(context_private),
      options_(kXmlParseOptions | extra_options),
      counter_(max_attributes, (options_ & XML_PARSE_IGNORE_ENC) != 0) {
  InitializeXmlParser();
}

XmlPushParser::~XmlPushParser() {
  if (context_ == nullptr)
    return;
  xmlFreeDoc(context_->myDoc);
  context_->myDoc = nullptr;
  xmlFreeParserCtxt(context_);
}

bool XmlPushParser::Start() {
  // The handler is copied into the context.
  context_ =
      xmlCreatePushParserCtxt(&handler_, user_data_, probe_.empty() ? nullptr : probe_.data(),
                              static_cast<int>(probe_.size()), nullptr);
  if (context_ == nullptr)
    return false;
  context_->_private = context_private_;
  xmlCtxtUseOptions(context_, options_);
  probe_.clear();
  return true;
}

void XmlPushParser::Parse(const char* bytes, size_t count, bool last) {
  do {
    const size_t piece = count < kMaxChunkBytes ? count : kMaxChunkBytes;
    count -= piece;
    xmlParseChunk(context_, bytes, static_cast<int>(piece), last && count == 0 ? 1 : 0);
    bytes += piece;
  } while (count > 0);
  const xmlParserInputPtr input = context_->input;
  wanted_ = input != nullptr && input->cur != nullptr && input->end > input->cur
                ? static_cast<size_t>(input->end - input->cur)
                : 0;
}

bool XmlPushParser::Push(const char* bytes, size_t count) {
  if (counter_.Scan(bytes, count) != XmlAttributeCounter::Verdict::kGoOn)
    return true;
  if (context_ == nullptr) {
    const size_t wanted = kEncodingProbeBytes - probe_.size();
    const size_t taken = count < wanted ? count : wanted;
    probe_.append(bytes, taken);
    bytes += taken;
    count -= taken;
    if (probe_.size() < kEncodingProbeBytes)
      return true;
    if (!Start())
      return false;
  }
  if (count == 0)
    return true;
  if (gathered_.empty() && count >= wanted_) {
    Parse(bytes, count, false);
    return true;
  }
  gathered_.append(bytes, count);
  if (gathered_.size() >= wanted_) {
    Parse(gathered_.data(), gathered_.size(), false);
    // Only a long tag is gathered: its room is given back.
    std::string().swap(gathered_);
  }
  return true;
}

bool XmlPushParser::Finish() {
  if (refusal() != XmlAttributeCounter::Verdict::kGoOn)
    return true;
  if (context_ == nullptr && !Start())
    return false;
  Parse(gathered_.data(), gathered_.size(), true);
  gathered_.clear();
  return true;
}
