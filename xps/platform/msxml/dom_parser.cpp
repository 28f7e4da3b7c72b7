#include "xps/platform/msxml/dom_parser.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "xps/platform/msxml/dom_error_scope.h"
#include "xps/platform/msxml/dom_item.h"

// What one parse needs beside libxml2's own context.
struct DomParser::State {
  xmlSAXHandler handler;
  xmlParserCtxtPtr context = nullptr;
  // The first bytes, held back until there are enough to tell the encoding.
  std::string pending;
  int depth = 0;
  uintptr_t order = 0;
  bool refused = false;
  DomParseErrorInfo refusal;

  void Refuse(uint32_t code, const char* reason) {
    if (refused)
      return;
    refused = true;
    refusal.code = static_cast<LONG>(code);
    refusal.reason = reason;
    refusal.line = context != nullptr ? xmlSAX2GetLineNumber(context) : 0;
    refusal.line_position = context != nullptr ? xmlSAX2GetColumnNumber(context) : 0;
    if (context != nullptr)
      xmlStopParser(context);
  }
};

namespace {

// libxml2 needs four bytes to tell the encoding of the input.
constexpr size_t kEncodingProbeSize = 4;

DomParser::State* StateOf(void* context) {
  return static_cast<DomParser::State*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  StateOf(context)->Refuse(kParseErrorDtdProhibited,
                           "A document type declaration (DTD) is not allowed in this document");
}

void RefuseEntity(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  StateOf(context)->Refuse(kParseErrorDtdProhibited,
                           "An entity declaration is not allowed in this document");
}

xmlParserInputPtr ResolveNoEntity(void*, const xmlChar*, const xmlChar*) {
  return nullptr;
}

void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

// Numbers the new element's declarations and attributes in document order (dom_item.h).
void NumberAttributes(DomParser::State* state, xmlNodePtr element, const xmlChar** attributes) {
  if (element == nullptr || attributes == nullptr)
    return;
  xmlNsPtr declaration = element->nsDef;
  xmlAttrPtr attribute = element->properties;
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    const char* name = reinterpret_cast<const char*>(attributes[i]);
    if (std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0) {
      if (declaration == nullptr)
        continue;
      dom_order::SetDeclaration(declaration, ++state->order, false);
      declaration = declaration->next;
    } else if (attribute != nullptr) {
      dom_order::SetAttribute(attribute, ++state->order);
      attribute = attribute->next;
    }
  }
}

void StartElement(void* context, const xmlChar* name, const xmlChar** attributes) {
  DomParser::State* state = StateOf(context);
  if (state->depth >= kMaxElementDepth) {
    state->Refuse(kParseErrorTooDeep, "Elements are nested too deeply");
    return;
  }
  ++state->depth;
  xmlSAX2StartElement(context, name, attributes);
  NumberAttributes(state, static_cast<xmlParserCtxtPtr>(context)->node, attributes);
}

void EndElement(void* context, const xmlChar* name) {
  DomParser::State* state = StateOf(context);
  if (state->depth > 0)
    --state->depth;
  xmlSAX2EndElement(context, name);
}

bool IsWhiteSpaceOnly(const xmlChar* text) {
  for (; text != nullptr && *text != 0; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
      return false;
  }
  return true;
}

// MSXML drops whitespace-only text when white space is not preserved, except where
// xml:space="preserve" asks to keep it.
void DropWhiteSpaceText(xmlNodePtr parent) {
  xmlNodePtr child = parent->children;
  while (child != nullptr) {
    xmlNodePtr next = child->next;
    if (child->type == XML_TEXT_NODE && IsWhiteSpaceOnly(child->content) &&
        xmlNodeGetSpacePreserve(parent) != 1) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      DropWhiteSpaceText(child);
    }
    child = next;
  }
}

}  // namespace

DomParser::DomParser(bool preserve_white_space, bool ignore_declared_encoding)
    : preserve_white_space_(preserve_white_space),
      // The DOCTYPE is refused before any entity exists, so replacing entity references
      // only ever meets the predefined ones and character references.
      options_(XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
               (ignore_declared_encoding ? XML_PARSE_IGNORE_ENC : 0)),
      state_(new State()) {
  std::memset(&state_->handler, 0, sizeof(state_->handler));
  // SAX1 callbacks build the tree and see each element's attributes in document order.
  xmlSAXVersion(&state_->handler, 1);
  state_->handler.internalSubset = RefuseDocumentType;
  state_->handler.externalSubset = IgnoreExternalSubset;
  state_->handler.entityDecl = RefuseEntity;
  state_->handler.resolveEntity = ResolveNoEntity;
  state_->handler.startElement = StartElement;
  state_->handler.endElement = EndElement;
}

DomParser::~DomParser() {
  if (state_->context != nullptr) {
    xmlFreeDoc(state_->context->myDoc);
    state_->context->myDoc = nullptr;
    xmlFreeParserCtxt(state_->context);
  }
}

bool DomParser::Stopped() const {
  return state_->refused ||
         (state_->context != nullptr &&
          (state_->context->wellFormed == 0 || state_->context->instate == XML_PARSER_EOF));
}

void DomParser::Feed(const char* bytes, size_t length) {
  State& state = *state_;
  if (state.context == nullptr) {
    state.pending.append(bytes, length);
    if (state.pending.size() < kEncodingProbeSize)
      return;
    state.context = xmlCreatePushParserCtxt(&state.handler, nullptr, state.pending.data(),
                                            static_cast<int>(kEncodingProbeSize), nullptr);
    if (state.context == nullptr)
      return;
    state.context->_private = &state;
    xmlCtxtUseOptions(state.context, options_);
    bytes = state.pending.data() + kEncodingProbeSize;
    length = state.pending.size() - kEncodingProbeSize;
  }
  while (length > 0 && !Stopped()) {
    const size_t piece = length < kParseBlockSize ? length : kParseBlockSize;
    xmlParseChunk(state.context, bytes, static_cast<int>(piece), 0);
    bytes += piece;
    length -= piece;
  }
  state.pending.clear();
}

HRESULT DomParser::Finish() {
  State& state = *state_;
  if (state.context == nullptr) {
    state.context = xmlCreatePushParserCtxt(&state.handler, nullptr, nullptr, 0, nullptr);
    if (state.context == nullptr)
      return E_OUTOFMEMORY;
    state.context->_private = &state;
    xmlCtxtUseOptions(state.context, options_);
    if (!state.pending.empty()) {
      xmlParseChunk(state.context, state.pending.data(), static_cast<int>(state.pending.size()), 0);
    }
  }
  if (!Stopped())
    xmlParseChunk(state.context, nullptr, 0, 1);
  return S_OK;
}

HRESULT DomParser::Complete(const DomErrorScope& errors,
                            xmlDocPtr* document,
                            DomParseErrorInfo* error) {
  RETURN_IF_FAILED(Finish());
  xmlParserCtxtPtr context = state_->context;
  xmlDocPtr parsed = context->myDoc;
  // Any error counts, also those libxml2 recovers from (an unbound prefix is one).
  const bool accepted = !state_->refused && !errors.has_error() && context->wellFormed != 0 &&
                        context->nsWellFormed != 0 && parsed != nullptr &&
                        xmlDocGetRootElement(parsed) != nullptr;
  if (!accepted) {
    if (state_->refused) {
      *error = state_->refusal;
    } else if (errors.has_error()) {
      error->code = static_cast<LONG>(kParseErrorMarkup | (errors.code() & 0xFFFF));
      error->reason = errors.message();
      error->line = errors.line();
      error->line_position = errors.column();
    } else {
      error->code = static_cast<LONG>(kParseErrorMarkup | XML_ERR_DOCUMENT_EMPTY);
      error->reason = "The document has no element";
    }
    return S_FALSE;
  }
  context->myDoc = nullptr;
  if (!preserve_white_space_)
    DropWhiteSpaceText(reinterpret_cast<xmlNodePtr>(parsed));
  *document = parsed;
  return S_OK;
}

HRESULT DomParser::ParseBytes(const std::string& bytes,
                              xmlDocPtr* document,
                              DomParseErrorInfo* error) {
  *document = nullptr;
  *error = DomParseErrorInfo();
  DomErrorScope errors;
  Feed(bytes.data(), bytes.size());
  return Complete(errors, document, error);
}

HRESULT DomParser::ParseStream(ISequentialStream* stream,
                               xmlDocPtr* document,
                               DomParseErrorInfo* error) {
  *document = nullptr;
  *error = DomParseErrorInfo();
  if (stream == nullptr)
    return E_POINTER;
  // The stream goes to the parser block by block, never held whole.
  DomErrorScope errors;
  std::vector<char> block(kParseBlockSize);
  for (;;) {
    ULONG read = 0;
    const HRESULT hr = stream->Read(block.data(), kParseBlockSize, &read);
    if (FAILED(hr)) {
      char reason[80];
      std::snprintf(reason, sizeof(reason), "The source stream could not be read (0x%08X)",
                    static_cast<unsigned>(hr));
      error->code = static_cast<LONG>(kParseErrorRead);
      error->reason = reason;
      return hr;
    }
    if (read == 0)
      break;
    Feed(block.data(), read > kParseBlockSize ? kParseBlockSize : read);
    if (Stopped())
      break;
  }
  return Complete(errors, document, error);
}
