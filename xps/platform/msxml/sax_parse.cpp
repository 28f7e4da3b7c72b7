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
constexpr std::u16string_view kXmlnsNamespace = u"http://www.w3.org/2000/xmlns/";
constexpr std::string_view kXmlPrefixBytes = "xml";
constexpr std::string_view kXmlNamespaceBytes = "http://www.w3.org/XML/1998/namespace";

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
      errors_(true),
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
  // errNo is the last fault libxml2 met; one of a namespace URI's form is none (errors_).
  if (errors_.has_error() ||
      (context != nullptr && (context->wellFormed == 0 ||
                              (context->errNo != XML_ERR_OK && context->errNo != XML_WAR_NS_URI &&
                               context->errNo != XML_WAR_NS_URI_RELATIVE)))) {
    return SAX_E_MALFORMED;
  }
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

void SaxParse::OnStartElement(const unsigned char* localName,
                              const unsigned char* prefix,
                              int namespaceCount,
                              const unsigned char** namespaces,
                              int attributeCount,
                              int defaultedCount,
                              const unsigned char** attributes) {
  if (++depth_ > xml_limits::kMaxElementDepth)
    return Fail(SAX_E_MALFORMED);
  text_run_bytes_ = 0;
  scope_.OpenElement();
  // libxml2 reports the namespace faults of a tag (a prefix bound nowhere, a name of two
  // colons, one expanded name twice, a reserved namespace misused) as errors and then
  // the tag all the same.
  if (errors_.has_error())
    return Fail(SAX_E_MALFORMED);
  // Without a DTD no attribute has a default.
  if (defaultedCount != 0)
    return Fail(SAX_E_MALFORMED);
  if (!ReadTag(localName, prefix, attributeCount, attributes))
    return Fail(E_UNEXPECTED);
  if (!DeclareNamespaces(namespaceCount, namespaces) ||
      !ConvertQualifiedName(prefix, localName, &q_name_))
    return Fail(SAX_E_MALFORMED);
  std::u16string_view uri;
  std::u16string_view local;
  if (!Resolve(q_name_.View(), false, &uri, &local))
    return Fail(SAX_E_MALFORMED);
  if (!CollectAttributes(attributeCount, attributes))
    return Fail(SAX_E_MALFORMED);
  if (!handler_)
    return;
  for (size_t i = 0; i < scope_.DeclarationCount() && !Stopped(); ++i) {
    const std::u16string_view declaredPrefix = scope_.DeclaredPrefix(i);
    const std::u16string_view declared = scope_.DeclaredUri(i);
    Call(handler_->startPrefixMapping(Data(declaredPrefix), Length(declaredPrefix), Data(declared),
                                      Length(declared)));
  }
  if (Stopped())
    return;
  Call(handler_->startElement(Data(uri), Length(uri), Data(local), Length(local), q_name_.Data(),
                              Length(q_name_.View()), attributes_.get()));
}

void SaxParse::OnEndElement(const unsigned char* localName, const unsigned char* prefix) {
  text_run_bytes_ = 0;
  if (handler_) {
    std::u16string_view uri;
    std::u16string_view local;
    if (!ConvertQualifiedName(prefix, localName, &q_name_) ||
        !Resolve(q_name_.View(), false, &uri, &local)) {
      return Fail(SAX_E_MALFORMED);
    }
    Call(handler_->endElement(Data(uri), Length(uri), Data(local), Length(local), q_name_.Data(),
                              Length(q_name_.View())));
    for (size_t i = 0; i < scope_.DeclarationCount() && !Stopped(); ++i) {
      const std::u16string_view declaredPrefix = scope_.DeclaredPrefix(i);
      Call(handler_->endPrefixMapping(Data(declaredPrefix), Length(declaredPrefix)));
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

bool SaxParse::ReadTag(const unsigned char* localName,
                       const unsigned char* prefix,
                       int attributeCount,
                       const unsigned char** attributes) {
  const xmlParserCtxtPtr context = parser_.context();
  if (context == nullptr || context->input == nullptr)
    return false;
  const unsigned char* begin = context->input->base;
  const unsigned char* end = context->input->cur;
  // A value that needed no replacing lies in the tag itself; the tag opens before it.
  const unsigned char* openedBefore = end;
  for (int i = 0; i < attributeCount; ++i) {
    const unsigned char* value = attributes[5 * i + 3];
    if (value > begin && value < openedBefore)
      openedBefore = value;
  }
  return tag_.Read(begin, end, openedBefore, prefix != nullptr ? Chars(prefix) : std::string_view(),
                   Chars(localName));
}

// The declarations in document order, each matched with the one libxml2 reports in the
// same place: libxml2 lists every declaration but that of the xml prefix, which it checks
// names the xml namespace.
bool SaxParse::DeclareNamespaces(int namespaceCount, const unsigned char** namespaces) {
  int next = 0;
  for (size_t i = 0; i < tag_.Count() && tag_.DeclarationCount() != 0; ++i) {
    if (!tag_.IsDeclaration(i))
      continue;
    const std::string_view prefix = tag_.DeclaredPrefix(i);
    std::string_view uri = kXmlNamespaceBytes;
    if (prefix != kXmlPrefixBytes) {
      if (next >= namespaceCount)
        return false;
      const unsigned char* declared = namespaces[2 * next];
      if (prefix != (declared != nullptr ? Chars(declared) : std::string_view()))
        return false;
      uri = Chars(namespaces[2 * next + 1]);
      ++next;
    }
    // "xmlns:" declares no prefix, and a prefix has no colon.
    const bool named = prefix.empty() == (tag_.Name(i).size() == kXmlnsPrefix.size());
    if (!named || prefix.find(':') != std::string_view::npos || !Convert(prefix, &name_) ||
        !Convert(uri, &value_) || !scope_.Declare(name_.View(), value_.View())) {
      return false;
    }
  }
  return next == namespaceCount;
}

// The attributes in document order: the declarations where they stand among the others,
// each other one matched with the one libxml2 reports in the same place.
bool SaxParse::CollectAttributes(int attributeCount, const unsigned char** attributes) {
  // The values are sized first, so that the list gives them their room at once.
  size_t valueBytes = 0;
  for (int i = 0; i < attributeCount; ++i) {
    const size_t length = static_cast<size_t>(attributes[5 * i + 4] - attributes[5 * i + 3]);
    if (length > xml_limits::kMaxValueBytes)
      return false;
    valueBytes += length;
  }
  for (size_t i = 0; i < scope_.DeclarationCount(); ++i)
    valueBytes += scope_.DeclaredUri(i).size();
  attributes_->Clear(valueBytes);
  int next = 0;
  size_t declaration = 0;
  for (size_t i = 0; i < tag_.Count(); ++i) {
    std::u16string_view uri;
    std::u16string_view localName;
    if (!Convert(tag_.Name(i), &name_) || !Resolve(name_.View(), true, &uri, &localName))
      return false;
    // libxml2 compares qualified names only; two prefixes of one namespace make the
    // same name too. Unprefixed names have no namespace, so libxml2 has compared them.
    if (!uri.empty() && attributes_->Has(uri, localName))
      return false;
    if (tag_.IsDeclaration(i)) {
      attributes_->Add(uri, localName, name_.View(), scope_.DeclaredUri(declaration++));
      continue;
    }
    if (next >= attributeCount)
      return false;
    const unsigned char** attribute = attributes + 5 * next++;
    if (!SaxStartTag::IsQualifiedName(
            tag_.Name(i), attribute[1] != nullptr ? Chars(attribute[1]) : std::string_view(),
            Chars(attribute[0]))) {
      return false;
    }
    // The value is decoded straight into the list, never into a scratch text first.
    if (!attributes_->Add(uri, localName, name_.View(), attribute[3],
                          static_cast<size_t>(attribute[4] - attribute[3]))) {
      return false;
    }
  }
  return next == attributeCount;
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

bool SaxParse::Convert(std::string_view text, SaxUtf16Text* out) {
  return Convert(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

bool SaxParse::ConvertQualifiedName(const unsigned char* prefix,
                                    const unsigned char* localName,
                                    SaxUtf16Text* out) {
  out->Clear();
  if (prefix != nullptr) {
    if (!out->AppendUtf8(prefix, std::strlen(Chars(prefix))))
      return false;
    out->Append(u":");
  }
  return out->AppendUtf8(localName, std::strlen(Chars(localName)));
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
  // SAX2: values as pointers into libxml2's input; the reader gives qualified names, with
  // the namespace declarations among the attributes in document order, which is what
  // the page handlers expect.
  xmlSAXVersion(&handler, 2);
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
  handler.startElement = nullptr;
  handler.endElement = nullptr;
  handler.startElementNs = [](void* context, const xmlChar* localName, const xmlChar* prefix,
                              const xmlChar*, int namespaceCount, const xmlChar** namespaces,
                              int attributeCount, int defaultedCount, const xmlChar** attributes) {
    Guarded(context, [&](SaxParse& parse) {
      parse.OnStartElement(localName, prefix, namespaceCount, namespaces, attributeCount,
                           defaultedCount, attributes);
    });
  };
  handler.endElementNs = [](void* context, const xmlChar* localName, const xmlChar* prefix,
                            const xmlChar*) {
    Guarded(context, [&](SaxParse& parse) { parse.OnEndElement(localName, prefix); });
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
