#include "xps/host/xml_scanner.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <memory>

#include "xps/host/host_limits.h"
#include "xps/platform/msxml/xml_error_scope.h"
#include "xps/platform/msxml/xml_limits.h"
#include "xps/platform/msxml/xml_push_parser.h"

// What the host passes on, the filters' readers must be able to read.
static_assert(host_limits::kMaxMarkupAttributes <= xml_limits::kMaxAttributes);
static_assert(host_limits::kMaxMarkupValueBytes <= xml_limits::kMaxValueBytes);
static_assert(host_limits::kMaxMarkupDepth <= xml_limits::kMaxElementDepth);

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

// The callbacks receive the parser context, whose _private holds the scan state.
ScanState* StateOf(void* context) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  auto* state = static_cast<ScanState*>(parser->_private);
  state->context = parser;
  return state;
}

void OnInternalSubset(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
  StateOf(user)->Stop("a DOCTYPE declaration is not allowed");
}

void StartElement(ScanState* state,
                  const xmlChar* localName,
                  const xmlChar* prefix,
                  const xmlChar* uri,
                  int,
                  const xmlChar**,
                  int attributeCount,
                  int,
                  const xmlChar** attributes) {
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
    if (static_cast<size_t>(attribute[4] - attribute[3]) > host_limits::kMaxMarkupValueBytes) {
      state->Stop("an attribute value is longer than " +
                  std::to_string(host_limits::kMaxMarkupValueBytes) + " bytes");
      return;
    }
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
  ScanState* state = StateOf(user);
  try {
    StartElement(state, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                 defaultedCount, attributes);
  } catch (const std::bad_alloc&) {
    state->Stop("out of memory");
  } catch (...) {
    state->Stop("the markup could not be read");
  }
}

void OnEndElement(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
  --StateOf(user)->depth;
}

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
  explicit State(const xmlSAXHandler& handler)
      : parser(handler, nullptr, &scan, XML_PARSE_NOCDATA, host_limits::kMaxMarkupAttributes) {}

  StartHandler onStart;
  ScanState scan;
  // The DOCTYPE is refused before any declaration in it is read, so entity substitution
  // can only ever meet the predefined entities. libxml2's own cap on one value is lifted
  // for real pages; kMaxMarkupValueBytes and kMaxMarkupDepth take its place. An element
  // of more than kMaxMarkupAttributes attributes is refused before libxml2 sees it.
  XmlPushParser parser;
  uint64_t size = 0;
  bool stopped = false;
};

namespace {

xmlSAXHandler ScannerHandler() {
  xmlSAXHandler handler = {};
  handler.initialized = XML_SAX2_MAGIC;
  handler.internalSubset = OnInternalSubset;
  handler.startElementNs = OnStartElement;
  handler.endElementNs = OnEndElement;
  return handler;
}

}  // namespace

XmlScanner::XmlScanner(StartHandler onStart) : state_(std::make_unique<State>(ScannerHandler())) {
  state_->onStart = std::move(onStart);
  state_->scan.onStart = &state_->onStart;
}

XmlScanner::~XmlScanner() = default;

// libxml2 reports some faults (bytes its decoder cannot convert) only as an error, with
// the markup still counted well-formed; a scope around each call keeps them off stderr
// and shows them. It lives for one call: a scan may be fed from more than one thread.
void XmlScanner::NoteErrors(const XmlErrorScope& errors) {
  if (errors.has_error() && !state_->scan.failure)
    state_->scan.failure = "the markup is not well-formed (line " + std::to_string(errors.line()) +
                           ": " + errors.message() + ")";
}

// What the push parser refused before libxml2 saw it.
void XmlScanner::NoteRefusal() {
  const XmlPushParser& parser = state_->parser;
  if (state_->scan.failure || parser.refusal() == XmlAttributeCounter::Verdict::kGoOn)
    return;
  if (parser.refusal() == XmlAttributeCounter::Verdict::kTooManyAttributes) {
    state_->scan.failure = "an element on line " + std::to_string(parser.refused_line()) +
                           " has more than " + std::to_string(host_limits::kMaxMarkupAttributes) +
                           " attributes";
  } else {
    state_->scan.failure =
        "the markup is in an encoding the host does not read (it reads UTF-8, UTF-16 and "
        "the encodings that keep ASCII)";
  }
}

bool XmlScanner::Feed(const uint8_t* data, size_t size) {
  XmlErrorScope errors;
  const char* bytes = reinterpret_cast<const char*>(data);
  for (size_t offset = 0; offset < size && !state_->stopped;) {
    const size_t chunk = std::min(kChunkBytes, size - offset);
    if (!state_->parser.Push(bytes + offset, chunk))
      state_->scan.failure = "out of memory";
    offset += chunk;
    state_->size += chunk;
    NoteErrors(errors);
    NoteRefusal();
    const xmlParserCtxtPtr context = state_->parser.context();
    state_->stopped = state_->scan.failure || (context != nullptr && !context->wellFormed);
  }
  return !state_->stopped;
}

std::optional<std::string> XmlScanner::Finish() {
  if (!state_->stopped) {
    XmlErrorScope errors;
    if (!state_->parser.Finish())
      state_->scan.failure = "out of memory";
    NoteErrors(errors);
    NoteRefusal();
    state_->stopped = true;
  }
  if (state_->scan.failure)
    return state_->scan.failure;
  if (!state_->parser.context()->wellFormed)
    return ParserFailure(state_->parser.context());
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
