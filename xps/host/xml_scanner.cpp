#include "xps/host/xml_scanner.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <memory>

#include "xps/host/host_limits.h"

namespace {

// Bytes handed to the push parser at a time.
constexpr size_t kChunkBytes = 64 * 1024;

struct ScanState {
  xmlParserCtxtPtr context = nullptr;
  const XmlScanner::StartHandler* onStart = nullptr;
  int depth = 0;
  std::optional<std::string> failure;

  void Stop(std::string message) {
    if (!failure)
      failure = std::move(message);
    xmlStopParser(context);
  }
};

std::string Text(const xmlChar* value) {
  return value == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(value));
}

void OnInternalSubset(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
  static_cast<ScanState*>(user)->Stop("a DOCTYPE declaration is not allowed");
}

void StartElement(void* user,
                  const xmlChar* localName,
                  const xmlChar* prefix,
                  const xmlChar* uri,
                  int,
                  const xmlChar**,
                  int attributeCount,
                  int,
                  const xmlChar** attributes) {
  auto* state = static_cast<ScanState*>(user);
  if (state->failure)
    return;
  if (state->depth >= host_limits::kMaxMarkupDepth) {
    state->Stop("elements nest deeper than " + std::to_string(host_limits::kMaxMarkupDepth));
    return;
  }
  (void)prefix;
  XmlElement element;
  element.depth = state->depth++;
  element.localName = Text(localName);
  element.namespaceUri = Text(uri);
  // Five pointers per attribute: local name, prefix, URI, value start and end.
  for (int i = 0; i < attributeCount; ++i) {
    const xmlChar** attribute = attributes + 5 * i;
    std::string name = Text(attribute[0]);
    if (attribute[1] != nullptr)
      name = Text(attribute[1]) + ":" + name;
    element.attributes.emplace_back(std::move(name),
                                    std::string(reinterpret_cast<const char*>(attribute[3]),
                                                static_cast<size_t>(attribute[4] - attribute[3])));
  }
  if (std::optional<std::string> refused = (*state->onStart)(element)) {
    state->Stop(std::move(*refused));
  }
}

// No exception may unwind through the parser's C frames.
void OnStartElement(void* user,
                    const xmlChar* localName,
                    const xmlChar* prefix,
                    const xmlChar* uri,
                    int namespaceCount,
                    const xmlChar** namespaces,
                    int attributeCount,
                    int defaultedCount,
                    const xmlChar** attributes) {
  auto* state = static_cast<ScanState*>(user);
  try {
    StartElement(user, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                 defaultedCount, attributes);
  } catch (const std::bad_alloc&) {
    state->Stop("out of memory");
  } catch (...) {
    state->Stop("the markup could not be read");
  }
}

void OnEndElement(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
  --static_cast<ScanState*>(user)->depth;
}

struct ContextDeleter {
  void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};

std::string ParserFailure(xmlParserCtxtPtr context) {
  const xmlError* error = xmlCtxtGetLastError(context);
  if (error == nullptr || error->message == nullptr)
    return "the markup is not well-formed";
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  return "the markup is not well-formed (line " + std::to_string(error->line) + ": " + message +
         ")";
}

}  // namespace

const std::string* XmlElement::Attribute(const std::string& name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name)
      return &value;
  }
  return nullptr;
}

struct XmlScanner::State {
  StartHandler onStart;
  ScanState scan;
  std::unique_ptr<xmlParserCtxt, ContextDeleter> context;
  uint64_t size = 0;
  bool stopped = false;
};

XmlScanner::XmlScanner(StartHandler onStart) : state_(std::make_unique<State>()) {
  xmlSAXHandler handler = {};
  handler.initialized = XML_SAX2_MAGIC;
  handler.internalSubset = OnInternalSubset;
  handler.startElementNs = OnStartElement;
  handler.endElementNs = OnEndElement;

  state_->onStart = std::move(onStart);
  state_->scan.onStart = &state_->onStart;
  state_->context.reset(xmlCreatePushParserCtxt(&handler, &state_->scan, nullptr, 0, nullptr));
  if (!state_->context) {
    state_->scan.failure = "out of memory";
    state_->stopped = true;
    return;
  }
  state_->scan.context = state_->context.get();
  // The DOCTYPE is refused before any declaration in it is read, so entity
  // substitution can only ever meet the predefined entities.
  xmlCtxtUseOptions(state_->context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR |
                                               XML_PARSE_NOWARNING | XML_PARSE_NOENT |
                                               XML_PARSE_NOCDATA);
}

XmlScanner::~XmlScanner() = default;

bool XmlScanner::Feed(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  for (size_t offset = 0; offset < size && !state_->stopped;) {
    const size_t chunk = std::min(kChunkBytes, size - offset);
    xmlParseChunk(state_->context.get(), bytes + offset, static_cast<int>(chunk), 0);
    offset += chunk;
    state_->size += chunk;
    state_->stopped = state_->scan.failure || !state_->context->wellFormed;
  }
  return !state_->stopped;
}

std::optional<std::string> XmlScanner::Finish() {
  if (!state_->stopped) {
    xmlParseChunk(state_->context.get(), nullptr, 0, 1);
    state_->stopped = true;
  }
  if (state_->scan.failure)
    return state_->scan.failure;
  if (!state_->context->wellFormed)
    return ParserFailure(state_->context.get());
  if (state_->size == 0)
    return std::string("the part is empty");
  return std::nullopt;
}

std::optional<std::string> XmlScanner::Scan(const uint8_t* data,
                                            size_t size,
                                            const StartHandler& onStart) {
  XmlScanner scanner(onStart);
  scanner.Feed(data, size);
  return scanner.Finish();
}
