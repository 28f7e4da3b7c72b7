#include "xps/platform/msxml/sax_parse.h"

#include <libxml/entities.h>

#include <cstring>
#include <memory>
#include <new>

#include "xps/platform/msxml/xml_limits.h"
#include "xps/platform/msxml/xml_push_parser.h"
#include "xps/platform/msxml/xml_syntax.h"

namespace {

constexpr std::u16string_view kXmlnsPrefix = u"xmlns";
constexpr char kXmlnsBytes[] = "xmlns";
constexpr std::u16string_view kXmlnsNamespace = u"http://www.w3.org/2000/xmlns/";

const char* Chars(const unsigned char* text) {
  return reinterpret_cast<const char*>(text);
}

HRESULT ReadBlock(ISequentialStream* stream, char* into, ULONG capacity, ULONG* got) {
  *got = 0;
  RETURN_IF_FAILED(stream->Read(into, capacity, got));
  if (*got > capacity)
    return E_UNEXPECTED;
  return S_OK;
}

int Length(std::u16string_view text) {
  return static_cast<int>(text.size());
}

// Handlers get a valid pointer even for an empty text.
const WCHAR* Data(std::u16string_view text) {
  return text.data() != nullptr ? text.data() : u"";
}

}  // namespace

SaxParse::SaxParse(ISAXContentHandler* handler)
    : handler_(handler),
      attributes_(new SaxAttributes()),
      parser_(MakeHandler(), this, nullptr, 0, xml_limits::kMaxAttributes) {
  // The reader may be given another handler during a callback; keep this one alive.
  if (handler != nullptr)
    handler->AddRef();
}

SaxParse::~SaxParse() = default;

HRESULT SaxParse::Run(ISequentialStream* stream) {
  // Only what the stream hands over is read, so the block is not cleared first.
  const std::unique_ptr<char[]> block(new char[kReadBlockBytes]);
  for (;;) {
    ULONG got = 0;
    RETURN_IF_FAILED(ReadBlock(stream, block.get(), kReadBlockBytes, &got));
    if (got == 0)
      break;
    RETURN_IF_FAILED(Push(block.get(), got, false));
  }
  RETURN_IF_FAILED(Push(nullptr, 0, true));
  return Finish();
}

HRESULT SaxParse::Push(const char* bytes, ULONG count, bool last) {
  const bool pushed = last ? parser_.Finish() : parser_.Push(bytes, count);
  if (Stopped())
    return failure_;
  // An element of too many attributes, or markup whose encoding cannot be counted.
  if (parser_.refusal() != XmlAttributeCounter::Verdict::kGoOn)
    return SAX_E_MALFORMED;
  if (!pushed)
    return E_OUTOFMEMORY;
  xmlParserCtxtPtr context = parser_.context();
  if (errors_.has_error() ||
      (context != nullptr && (context->wellFormed == 0 || context->errNo != XML_ERR_OK)))
    return SAX_E_MALFORMED;
  return S_OK;
}

// libxml2 would report the end of a document even after an error; the handler hears of
// it only once the whole document proved well-formed.
HRESULT SaxParse::Finish() {
  if (!handler_)
    return S_OK;
  return handler_->endDocument();
}

void SaxParse::Fail(HRESULT hr) {
  if (!Stopped())
    failure_ = hr;
  if (parser_.context() != nullptr)
    xmlStopParser(parser_.context());
}

void SaxParse::OnStartDocument() {
  if (handler_)
    Call(handler_->startDocument());
}

void SaxParse::OnStartElement(const unsigned char* name, const unsigned char** attributes) {
  if (++depth_ > xml_limits::kMaxElementDepth)
    return Fail(SAX_E_MALFORMED);
  text_run_bytes_ = 0;
  scope_.OpenElement();
  if (!DeclareNamespaces(attributes) || !Convert(name, &q_name_))
    return Fail(SAX_E_MALFORMED);
  std::u16string_view uri;
  std::u16string_view localName;
  if (!Resolve(q_name_.View(), false, &uri, &localName))
    return Fail(SAX_E_MALFORMED);
  attributes_->Clear();
  if (!CollectAttributes(attributes))
    return Fail(SAX_E_MALFORMED);
  if (!handler_)
    return;
  for (size_t i = 0; i < scope_.DeclarationCount() && !Stopped(); ++i) {
    const std::u16string_view prefix = scope_.DeclaredPrefix(i);
    const std::u16string_view declared = scope_.DeclaredUri(i);
    Call(handler_->startPrefixMapping(Data(prefix), Length(prefix), Data(declared),
                                      Length(declared)));
  }
  if (Stopped())
    return;
  Call(handler_->startElement(Data(uri), Length(uri), Data(localName), Length(localName),
                              q_name_.Data(), Length(q_name_.View()), attributes_.get()));
}

void SaxParse::OnEndElement(const unsigned char* name) {
  text_run_bytes_ = 0;
  if (handler_) {
    std::u16string_view uri;
    std::u16string_view localName;
    if (!Convert(name, &q_name_) || !Resolve(q_name_.View(), false, &uri, &localName)) {
      return Fail(SAX_E_MALFORMED);
    }
    Call(handler_->endElement(Data(uri), Length(uri), Data(localName), Length(localName),
                              q_name_.Data(), Length(q_name_.View())));
    for (size_t i = 0; i < scope_.DeclarationCount() && !Stopped(); ++i) {
      const std::u16string_view prefix = scope_.DeclaredPrefix(i);
      Call(handler_->endPrefixMapping(Data(prefix), Length(prefix)));
    }
  }
  scope_.CloseElement();
  --depth_;
}

void SaxParse::OnCharacters(const unsigned char* text, int length) {
  if (length <= 0)
    return;
  // libxml2 hands a long text over in pieces; the limit is on the whole run.
  text_run_bytes_ += static_cast<size_t>(length);
  if (text_run_bytes_ > xml_limits::kMaxValueBytes)
    return Fail(SAX_E_MALFORMED);
  if (!handler_)
    return;
  if (!Convert(text, static_cast<size_t>(length), &text_))
    return Fail(SAX_E_MALFORMED);
  Call(handler_->characters(text_.Data(), Length(text_.View())));
}

void SaxParse::OnProcessingInstruction(const unsigned char* target, const unsigned char* data) {
  text_run_bytes_ = 0;
  if (!handler_)
    return;
  if (!Convert(target, &name_))
    return Fail(SAX_E_MALFORMED);
  value_.Clear();
  if (data != nullptr && !Convert(data, &value_))
    return Fail(SAX_E_MALFORMED);
  Call(handler_->processingInstruction(name_.Data(), Length(name_.View()), value_.Data(),
                                       Length(value_.View())));
}

bool SaxParse::DeclareNamespaces(const unsigned char** attributes) {
  if (attributes == nullptr)
    return true;
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    // Only a name that begins with "xmlns" can declare a namespace; the others are
    // converted once, with their values, when the attributes are collected.
    if (std::strncmp(Chars(attributes[i]), kXmlnsBytes, kXmlnsPrefix.size()) != 0)
      continue;
    if (!Convert(attributes[i], &name_))
      return false;
    const std::u16string_view name = name_.View();
    std::u16string_view prefix = name.substr(kXmlnsPrefix.size());
    if (!prefix.empty()) {
      if (prefix[0] != u':')
        continue;  // an attribute such as "xmlnsfoo"
      prefix.remove_prefix(1);
      if (prefix.empty() || prefix.find(u':') != std::u16string_view::npos)
        return false;
    }
    if (!Convert(attributes[i + 1], &value_) || !scope_.Declare(prefix, value_.View()))
      return false;
  }
  return true;
}

bool SaxParse::CollectAttributes(const unsigned char** attributes) {
  if (attributes == nullptr)
    return true;
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    std::u16string_view uri;
    std::u16string_view localName;
    if (!Convert(attributes[i], &name_) || !Resolve(name_.View(), true, &uri, &localName))
      return false;
    // libxml2 compares qualified names only; two prefixes of one namespace make the
    // same name too. Unprefixed names have no namespace, so libxml2 has compared them.
    if (!uri.empty() && attributes_->Has(uri, localName))
      return false;
    // The value is decoded straight into the list, never into a scratch text first.
    const unsigned char* value = attributes[i + 1];
    const size_t length = std::strlen(Chars(value));
    if (length > xml_limits::kMaxValueBytes ||
        !attributes_->Add(uri, localName, name_.View(), value, length)) {
      return false;
    }
  }
  return true;
}

bool SaxParse::Resolve(std::u16string_view qName,
                       bool isAttribute,
                       std::u16string_view* uri,
                       std::u16string_view* localName) const {
  std::u16string_view prefix;
  if (!SplitQualifiedName(qName, &prefix, localName))
    return false;
  if (prefix.empty()) {
    if (!isAttribute)
      return scope_.Lookup(std::u16string_view(), uri);
    *uri = qName == kXmlnsPrefix ? kXmlnsNamespace : std::u16string_view();
    return true;
  }
  if (prefix == kXmlnsPrefix) {
    *uri = kXmlnsNamespace;
    return isAttribute;
  }
  return scope_.Lookup(prefix, uri);
}

bool SaxParse::Convert(const unsigned char* text, SaxUtf16Text* out) {
  return Convert(text, std::strlen(Chars(text)), out);
}

bool SaxParse::Convert(const unsigned char* text, size_t length, SaxUtf16Text* out) {
  out->Clear();
  return out->AppendUtf8(text, length);
}

template <class Event>
void SaxParse::Guarded(void* context, Event event) {
  SaxParse* parse = From(context);
  if (parse->Stopped())
    return;
  try {
    event(*parse);
  } catch (const std::bad_alloc&) {
    parse->Fail(E_OUTOFMEMORY);
  } catch (...) {
    parse->Fail(E_FAIL);
  }
}

xmlSAXHandler SaxParse::MakeHandler() {
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof(handler));
  // SAX1 reports qualified names, with namespace declarations among the attributes in
  // document order, which is what the page handlers expect.
  xmlSAXVersion(&handler, 1);
  // Everything a DTD could bring in is switched off; the DOCTYPE itself is refused.
  handler.internalSubset = [](void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    From(context)->Fail(SAX_E_DTD_PROHIBITED);
  };
  handler.externalSubset = nullptr;
  handler.isStandalone = nullptr;
  handler.hasInternalSubset = nullptr;
  handler.hasExternalSubset = nullptr;
  handler.resolveEntity = nullptr;
  handler.getEntity = [](void*, const xmlChar* name) { return xmlGetPredefinedEntity(name); };
  handler.getParameterEntity = nullptr;
  handler.entityDecl = nullptr;
  handler.notationDecl = nullptr;
  handler.attributeDecl = nullptr;
  handler.elementDecl = nullptr;
  handler.unparsedEntityDecl = nullptr;
  handler.reference = nullptr;
  handler.comment = nullptr;
  handler.setDocumentLocator = nullptr;
  handler.warning = nullptr;
  handler.error = nullptr;
  handler.fatalError = nullptr;
  // The end of the document is reported by Finish.
  handler.endDocument = nullptr;
  handler.startDocument = [](void* context) {
    Guarded(context, [](SaxParse& parse) { parse.OnStartDocument(); });
  };
  handler.startElement = [](void* context, const xmlChar* name, const xmlChar** attributes) {
    Guarded(context, [&](SaxParse& parse) { parse.OnStartElement(name, attributes); });
  };
  handler.endElement = [](void* context, const xmlChar* name) {
    Guarded(context, [&](SaxParse& parse) { parse.OnEndElement(name); });
  };
  // Without a DTD no white space is ignorable: it is character data, and so are CDATA
  // sections.
  handler.characters = [](void* context, const xmlChar* text, int length) {
    Guarded(context, [&](SaxParse& parse) { parse.OnCharacters(text, length); });
  };
  handler.ignorableWhitespace = handler.characters;
  handler.cdataBlock = handler.characters;
  handler.processingInstruction = [](void* context, const xmlChar* target, const xmlChar* data) {
    Guarded(context, [&](SaxParse& parse) { parse.OnProcessingInstruction(target, data); });
  };
  return handler;
}
