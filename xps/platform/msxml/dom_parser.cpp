/*
 * Turns markup into a libxml2 tree while enforcing limits of its own. Feed pushes the bytes in
 * blocks, libxml2 calls the SAX1 callbacks, and these check each event before passing it to
 * libxml2's own tree builder. The callbacks share one State, reached through the parser context;
 * Refuse records the first objection there and stops the parse. Complete runs last: it ends the
 * input, picks the reason to report if anything was refused, and otherwise detaches the tree for
 * the caller. Nothing resets the State, so one DomParser serves one parse.
 */
#include "xps/platform/msxml/dom_parser.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "xps/platform/msxml/dom_attributes.h"
#include "xps/platform/msxml/dom_item.h"
#include "xps/platform/msxml/dom_namespace_fixup.h"
#include "xps/platform/msxml/dom_tree.h"
#include "xps/platform/msxml/xml_error_scope.h"
#include "xps/platform/msxml/xml_limits.h"
#include "xps/platform/msxml/xml_push_parser.h"
#include "xps/platform/msxml/xml_syntax.h"

// What one parse needs beside libxml2's own context.
struct DomParser::State {
  // An element begun and not yet ended, for the reasons of errors about it.
  struct OpenElement {
    std::string name;
    int line;
  };

  // Innermost element last. StartElement pushes only after its checks pass, so the size is the
  // current depth.
  std::vector<OpenElement> open;
  bool had_element = false;
  // Bytes of the character data since the last tag: one text, limited as a value is.
  size_t text_run_bytes = 0;
  // The last order number given out. It is raised before use, so the first number is 1, and it
  // keeps rising across elements.
  uintptr_t order = 0;
  bool refused = false;
  DomParseErrorInfo refusal;

  // Stops the parse for the first reason only.
  void Refuse(void* context, uint32_t code, const char* reason) {
    if (refused)
      return;
    refused = true;
    refusal.code = static_cast<LONG>(code);
    refusal.reason = reason;
    // The position is read before xmlStopParser, while the input still stands at the refused
    // markup.
    refusal.line = xmlSAX2GetLineNumber(context);
    refusal.line_position = xmlSAX2GetColumnNumber(context);
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
  }
};

namespace {

constexpr char kValueTooLong[] = "An attribute value or a text is longer than the parser allows";

// Callbacks receive libxml2's parser context; its _private member must hold the State that the
// constructor hands to the push parser.
DomParser::State* StateOf(void* context) {
  return static_cast<DomParser::State*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// libxml2 calls this on meeting the DOCTYPE, before it reads the declarations inside, so the parse
// ends without processing them.
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  StateOf(context)->Refuse(context, kParseErrorDtdProhibited,
                           "A document type declaration (DTD) is not allowed in this document");
}

// Entities are declared inside a DTD, so RefuseDocumentType comes first and its reason is the one
// kept.
void RefuseEntity(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  StateOf(context)->Refuse(context, kParseErrorDtdProhibited,
                           "An entity declaration is not allowed in this document");
}

// Null gives libxml2 no input for an external entity, so nothing is opened.
xmlParserInputPtr ResolveNoEntity(void*, const xmlChar*, const xmlChar*) {
  return nullptr;
}

// Takes the place of libxml2's default callback, which can load an external DTD.
void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

// Numbers the new element's declarations and attributes in document order (dom_item.h).
void NumberAttributes(void* context, xmlNodePtr element, const xmlChar** attributes) {
  DomParser::State* state = StateOf(context);
  if (element == nullptr || attributes == nullptr)
    return;
  // The array alternates names and values up to a null, but the tree keeps ordinary attributes and
  // declarations in separate lists. Walking the array and the attribute list in step recovers the
  // source order: x="1" xmlns:p="u" p:y="2" on the first element gives x number 1, the declaration
  // of p number 2 and y number 3.
  xmlAttrPtr attribute = element->properties;
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    std::string prefix_text;
    bool has_prefix = false;
    if (!IsDeclarationName(reinterpret_cast<const char*>(attributes[i]), &prefix_text,
                           &has_prefix)) {
      if (attribute != nullptr) {
        dom_order::SetAttribute(attribute, ++state->order);
        attribute = attribute->next;
      }
      continue;
    }
    // A null prefix stands for the default declaration, xmlns, as opposed to xmlns:p.
    const xmlChar* prefix = has_prefix ? BAD_CAST prefix_text.c_str() : nullptr;
    // libxml2 lets the reserved prefixes and URIs be declared.
    if (FAILED(CheckDeclaration(nullptr, prefix, attributes[i + 1]))) {
      // The element is in the tree by now, but Complete never hands out the tree of a refused
      // parse.
      return state->Refuse(context, kParseErrorMarkup | XML_NS_ERR_XML_NAMESPACE,
                           "A namespace declaration binds a reserved prefix or namespace");
    }
    xmlNsPtr declaration = OwnDeclaration(element, prefix);
    // libxml2 keeps no declaration of the xml prefix, which is always bound; the DOM
    // lists it as the attribute it is.
    if (declaration == nullptr && prefix_text == "xml") {
      declaration = NewNamespaceRecord(prefix, XML_XML_NAMESPACE);
      if (declaration != nullptr)
        AppendDeclaration(element, declaration);
    }
    if (declaration != nullptr)
      dom_order::SetDeclaration(declaration, ++state->order);
  }
}

// libxml2's SAX1 tree builder splits a name at its first colon and says nothing of a name
// with two colons, or with one at either end ("xmlns:a:b", "p:", ":x"), which MSXML
// refuses as no qualified name. The first such name, or null.
const xmlChar* FirstUnqualifiedName(const xmlChar* name, const xmlChar** attributes) {
  if (FAILED(CheckQualifiedName(reinterpret_cast<const char*>(name))))
    return name;
  // Declarations are in this array too, so a name such as xmlns:a:b is caught here before the tree
  // builder splits it.
  for (size_t i = 0; attributes != nullptr && attributes[i] != nullptr; i += 2) {
    if (FAILED(CheckQualifiedName(reinterpret_cast<const char*>(attributes[i]))))
      return attributes[i];
  }
  return nullptr;
}

// Namespace URIs are measured like other values. The limit is in bytes, and a value of exactly
// kMaxValueBytes passes.
bool IsValueTooLong(const xmlChar** attributes) {
  for (size_t i = 0; attributes != nullptr && attributes[i] != nullptr; i += 2) {
    if (std::strlen(reinterpret_cast<const char*>(attributes[i + 1])) >
        xml_limits::kMaxValueBytes) {
      return true;
    }
  }
  return false;
}

void StartElement(void* context, const xmlChar* name, const xmlChar** attributes) {
  DomParser::State* state = StateOf(context);
  // The size counts the ancestors of the new element, so kMaxElementDepth levels are accepted and
  // the next is refused. This also bounds the recursion of DropWhiteSpaceText.
  if (state->open.size() >= static_cast<size_t>(xml_limits::kMaxElementDepth))
    return state->Refuse(context, kParseErrorTooDeep, "Elements are nested too deeply");
  if (IsValueTooLong(attributes))
    return state->Refuse(context, kParseErrorValueTooLong, kValueTooLong);
  if (const xmlChar* unqualified = FirstUnqualifiedName(name, attributes)) {
    const std::string reason = std::string("The name '") +
                               reinterpret_cast<const char*>(unqualified) +
                               "' is not a qualified name";
    // Refuse copies the text, so the local string may end here.
    return state->Refuse(context, kParseErrorMarkup | XML_NS_ERR_QNAME, reason.c_str());
  }
  state->open.push_back(DomParser::State::OpenElement{reinterpret_cast<const char*>(name),
                                                      xmlSAX2GetLineNumber(context)});
  state->had_element = true;
  state->text_run_bytes = 0;
  // The tree builder has to run first: it creates the element and makes it the context's current
  // node, which NumberAttributes then reads.
  xmlSAX2StartElement(context, name, attributes);
  NumberAttributes(context, static_cast<xmlParserCtxtPtr>(context)->node, attributes);
}

void EndElement(void* context, const xmlChar* name) {
  DomParser::State* state = StateOf(context);
  // pop_back on an empty vector is undefined, hence the test.
  if (!state->open.empty())
    state->open.pop_back();
  state->text_run_bytes = 0;
  xmlSAX2EndElement(context, name);
}

// libxml2 hands a long text over in pieces; the limit is on the whole run.
bool TakeText(void* context, int length) {
  DomParser::State* state = StateOf(context);
  // Text and an adjoining CDATA section add up: ab followed by a section holding cde counts as 5
  // bytes. A tag, comment or processing instruction starts the count again.
  state->text_run_bytes += static_cast<size_t>(length > 0 ? length : 0);
  if (state->text_run_bytes <= xml_limits::kMaxValueBytes)
    return true;
  state->Refuse(context, kParseErrorValueTooLong, kValueTooLong);
  return false;
}

void Characters(void* context, const xmlChar* text, int length) {
  if (TakeText(context, length))
    xmlSAX2Characters(context, text, length);
}

void CDataBlock(void* context, const xmlChar* text, int length) {
  if (TakeText(context, length))
    xmlSAX2CDataBlock(context, text, length);
}

void Comment(void* context, const xmlChar* text) {
  // A comment ends the text node before it, so what follows is counted as a new text.
  StateOf(context)->text_run_bytes = 0;
  xmlSAX2Comment(context, text);
}

void ProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data) {
  StateOf(context)->text_run_bytes = 0;
  xmlSAX2ProcessingInstruction(context, target, data);
}

// Null and empty text count as white space too.
bool IsWhiteSpaceOnly(const xmlChar* text) {
  for (; text != nullptr && *text != 0; ++text) {
    if (!IsXmlWhiteSpace(*text))
      return false;
  }
  return true;
}

// MSXML drops whitespace-only text when white space is not preserved, except where
// xml:space="preserve" asks to keep it.
void DropWhiteSpaceText(xmlNodePtr parent) {
  xmlNodePtr child = parent->children;
  while (child != nullptr) {
    // The next sibling is taken first, because the child may be freed below.
    xmlNodePtr next = child->next;
    // Only text nodes qualify, so a CDATA section of blanks stays. The xml:space setting may come
    // from an ancestor, as xmlNodeGetSpacePreserve looks upwards from the parent; 1 means
    // preserve.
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

// libxml2's words where they mislead: it reports any input that ends before the document
// is complete as "Extra content at the end of the document", and a tag mismatch with
// line 0 for the start tag, whose line SAX1 parsing does not keep.
void DescribeMarkupError(const DomParser::State& state,
                         const XmlErrorScope& errors,
                         DomParseErrorInfo* error) {
  int code = errors.code();
  std::string reason = errors.message();
  // End-of-document errors fall into three cases: no element was seen, an element is still open,
  // or there really is extra content, where libxml2's words stand. For input ending after <a><b>,
  // the open list is a, b, so b is reported as not closed.
  if (code == XML_ERR_DOCUMENT_END && !state.had_element) {
    code = XML_ERR_DOCUMENT_EMPTY;
    reason = "The document has no element";
  } else if (code == XML_ERR_DOCUMENT_END && !state.open.empty()) {
    const DomParser::State::OpenElement& open = state.open.back();
    code = XML_ERR_TAG_NOT_FINISHED;
    reason = "The element '" + open.name + "' begun on line " + std::to_string(open.line) +
             " is not closed";
  } else if (code == XML_ERR_TAG_NAME_MISMATCH && !state.open.empty()) {
    // Relies on the element with the mismatched end tag still being last in the open list.
    const DomParser::State::OpenElement& open = state.open.back();
    reason = "The end tag '" + errors.second_text() + "' does not match the start tag '" +
             open.name + "' on line " + std::to_string(open.line);
  }
  // The parser's number goes into the low 16 bits: a tag mismatch, 76, gives 0xC00C004C.
  error->code = static_cast<LONG>(kParseErrorMarkup | (static_cast<uint32_t>(code) & 0xFFFF));
  error->reason = reason;
  error->line = errors.line();
  error->line_position = errors.column();
}

// What the push parser refused before libxml2 saw it.
void DescribeRefusal(const XmlPushParser& parser, DomParseErrorInfo* error) {
  // Called only when the verdict is not kGoOn; a verdict other than too many attributes is
  // reported as an encoding error.
  if (parser.refusal() == XmlAttributeCounter::Verdict::kTooManyAttributes) {
    error->code = static_cast<LONG>(kParseErrorTooManyAttributes);
    error->reason =
        "An element has more than " + std::to_string(xml_limits::kMaxAttributes) + " attributes";
  } else {
    error->code = static_cast<LONG>(kParseErrorEncoding);
    error->reason =
        "The document is in an encoding the parser does not read: UTF-8, UTF-16 and those "
        "that keep ASCII";
  }
  // Only the line is set; the position keeps the 0 it was reset to.
  error->line = parser.refused_line();
}

xmlSAXHandler MakeHandler() {
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof(handler));
  // SAX1 callbacks build the tree and see each element's attributes in document order.
  xmlSAXVersion(&handler, 1);
  // These assignments must follow xmlSAXVersion, which fills the table with libxml2's defaults and
  // would overwrite them.
  handler.internalSubset = RefuseDocumentType;
  handler.externalSubset = IgnoreExternalSubset;
  handler.entityDecl = RefuseEntity;
  handler.resolveEntity = ResolveNoEntity;
  handler.startElement = StartElement;
  handler.endElement = EndElement;
  handler.characters = Characters;
  // White space libxml2 calls ignorable is kept and counted like other text; DropWhiteSpaceText
  // decides later what goes.
  handler.ignorableWhitespace = Characters;
  handler.cdataBlock = CDataBlock;
  handler.comment = Comment;
  handler.processingInstruction = ProcessingInstruction;
  return handler;
}

}  // namespace

// state_ is declared before parser_, so it exists when its pointer is passed on, and it is
// destroyed after the parser that uses it.
DomParser::DomParser(bool preserve_white_space, bool ignore_declared_encoding)
    : preserve_white_space_(preserve_white_space),
      state_(new State()),
      parser_(new XmlPushParser(MakeHandler(),
                                nullptr,
                                state_.get(),
                                ignore_declared_encoding ? XML_PARSE_IGNORE_ENC : 0,
                                xml_limits::kMaxAttributes)) {}

// Defined here because unique_ptr needs the complete State and XmlPushParser types to delete them,
// and the header only declares them.
DomParser::~DomParser() = default;

// A parse can end through a callback's refusal, the push parser's verdict or libxml2's own error.
// A null context does not count as stopped; Complete reports it as E_OUTOFMEMORY.
bool DomParser::Stopped() const {
  xmlParserCtxtPtr context = parser_->context();
  return state_->refused || parser_->refusal() != XmlAttributeCounter::Verdict::kGoOn ||
         (context != nullptr && (context->wellFormed == 0 || context->instate == XML_PARSER_EOF));
}

void DomParser::Feed(const char* bytes, size_t length) {
  while (length > 0 && !Stopped()) {
    // 150000 bytes go in as 65536, 65536 and 18928. Checking Stopped between pieces spares the
    // rest of a long input once it is refused.
    const size_t piece = length < kParseBlockSize ? length : kParseBlockSize;
    if (!parser_->Push(bytes, piece))
      return;
    bytes += piece;
    length -= piece;
  }
}

HRESULT DomParser::Finish() {
  // S_OK here means only that there is nothing left to finish; Complete still judges the document.
  if (Stopped())
    return S_OK;
  return parser_->Finish() ? S_OK : E_OUTOFMEMORY;
}

HRESULT DomParser::Complete(const XmlErrorScope& errors,
                            xmlDocPtr* document,
                            DomParseErrorInfo* error) {
  RETURN_IF_FAILED(Finish());
  // Tested before the context, so that a refusal is reported as such even when there is no
  // context.
  if (parser_->refusal() != XmlAttributeCounter::Verdict::kGoOn) {
    DescribeRefusal(*parser_, error);
    return S_FALSE;
  }
  xmlParserCtxtPtr context = parser_->context();
  if (context == nullptr)
    return E_OUTOFMEMORY;
  xmlDocPtr parsed = context->myDoc;
  // Any error counts, also those libxml2 recovers from (an unbound prefix is one).
  const bool accepted = !state_->refused && !errors.has_error() && context->wellFormed != 0 &&
                        context->nsWellFormed != 0 && parsed != nullptr &&
                        xmlDocGetRootElement(parsed) != nullptr;
  if (!accepted) {
    // A callback's own reason goes before libxml2's errors, which may be recorded beside it.
    if (state_->refused) {
      *error = state_->refusal;
    } else if (errors.has_error()) {
      DescribeMarkupError(*state_, errors, error);
    } else {
      error->code = static_cast<LONG>(kParseErrorMarkup | XML_ERR_DOCUMENT_EMPTY);
      error->reason = "The document has no element";
    }
    return S_FALSE;
  }
  // Clearing myDoc detaches the tree from the parser context, leaving the caller as its owner.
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
  // Opened before the first byte is fed, since Complete reads the errors raised during Feed.
  XmlErrorScope errors;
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
  XmlErrorScope errors;
  std::vector<char> block(kParseBlockSize);
  for (;;) {
    ULONG read = 0;
    // The end of the stream is recognised by a count of 0, not by the result, because S_FALSE is a
    // success code as well.
    const HRESULT hr = stream->Read(block.data(), kParseBlockSize, &read);
    if (FAILED(hr)) {
      char reason[80];
      std::snprintf(reason, sizeof(reason), "The source stream could not be read (0x%08X)",
                    static_cast<unsigned>(hr));
      error->code = static_cast<LONG>(kParseErrorRead);
      error->reason = reason;
      // The caller gets the stream's own failure code, while error holds kParseErrorRead and the
      // code as text.
      return hr;
    }
    if (read == 0)
      break;
    // The cap keeps Feed inside the block even if a stream reports more bytes than were asked for.
    Feed(block.data(), read > kParseBlockSize ? kParseBlockSize : read);
    if (Stopped())
      break;
  }
  return Complete(errors, document, error);
}
