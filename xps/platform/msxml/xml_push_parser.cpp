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
  const size_t endsBefore = counter_.markup_ends();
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
  // The block that ends what libxml2 waits for goes to it on its own, after the blocks
  // gathered before it: those are handed over and let go first, so that libxml2 never
  // reports a long tag while a second copy of it is held here.
  const bool ends = counter_.markup_ends() != endsBefore;
  if (ends || (gathered_.empty() && count >= wanted_)) {
    HandOverGathered();
    Parse(bytes, count, false);
    return true;
  }
  // Room for all that is gathered before it goes, so that it is not moved on the way.
  if (gathered_.empty())
    gathered_.reserve(wanted_ + count);
  gathered_.append(bytes, count);
  if (gathered_.size() >= wanted_)
    HandOverGathered();
  return true;
}

void XmlPushParser::HandOverGathered() {
  if (gathered_.empty())
    return;
  Parse(gathered_.data(), gathered_.size(), false);
  // Only a long tag is gathered: its room is given back.
  std::string().swap(gathered_);
}

bool XmlPushParser::Finish() {
  if (refusal() != XmlAttributeCounter::Verdict::kGoOn)
    return true;
  if (context_ == nullptr && !Start())
    return false;
  HandOverGathered();
  Parse(nullptr, 0, true);
  return true;
}
