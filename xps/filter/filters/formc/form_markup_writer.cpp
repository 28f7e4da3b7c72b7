#include "xps/filter/filters/formc/form_markup_writer.h"

#include "xps/filter/filters/formc/context_color.h"
#include "xps/filter/filters/formc/form_entry_stream.h"
#include "xps/filter/filters/formc/form_reference_syntax.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/resolve_part_uri.h"
#include "xps/filter/framework/xml_escape.h"
#include "xps/filter/framework/xps_element.h"

namespace {

constexpr char16_t kReferencePrefix[] = u"/Resource/Form/";

// Characters of a value escaped and written at a time: a long value never needs more
// than this and the writer's buffer.
constexpr size_t kEscapeSlice = 8192;

// The XPS attributes that hold a part reference, by element.
struct ReferenceAttribute {
  const char16_t* element;
  const char16_t* attribute;
};
constexpr ReferenceAttribute kImageSource = {u"ImageBrush", u"ImageSource"};
constexpr ReferenceAttribute kFontUri = {u"Glyphs", u"FontUri"};
constexpr ReferenceAttribute kDictionarySource = {u"ResourceDictionary", u"Source"};
// Attributes of an XPS element that may hold a context colour with a profile reference.
constexpr const char16_t* kColorAttributes[] = {u"Fill", u"Stroke", u"Color"};

// XPS attributes carry no prefix: they are in no namespace.
bool IsPlainAttribute(const CXDSaxAttribute& attribute, std::u16string_view name) {
  return attribute.uri.empty() && attribute.localName == name;
}

bool Is(const ReferenceAttribute& entry,
        const XDFormElement& element,
        const CXDSaxAttribute& attribute) {
  return element.Is(entry.element) && IsPlainAttribute(attribute, entry.attribute);
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

std::u16string Text(std::u16string_view view) {
  return std::u16string(view);
}

}  // namespace

bool XDFormElement::Is(std::u16string_view xpsLocalName) const {
  return IsXpsElement(uri.data(), static_cast<int>(uri.size()), localName.data(),
                      static_cast<int>(localName.size()), xpsLocalName);
}

bool XDFormElement::IsXps() const {
  return uri == std::u16string_view(kXpsNamespace);
}

CXDFormMarkupWriter::CXDFormMarkupWriter(CXDFormZipArchive* archive,
                                         const CXDFormPartTable* table,
                                         BSTR baseUri,
                                         bool rewritesSource)
    : table_(table), baseUri_(baseUri), rewritesSource_(rewritesSource) {
  if (archive == nullptr || table == nullptr)
    throw CXDException(E_POINTER);
  entry_.Attach(new CXDFormEntryStream(archive));
}

CXDFormMarkupWriter::~CXDFormMarkupWriter() = default;

HRESULT CXDFormMarkupWriter::startDocument() {
  if (!entry_)
    return E_FAIL;
  return WriteXmlDeclaration(entry_);
}

HRESULT CXDFormMarkupWriter::startElement(const WCHAR* pwchNamespaceUri,
                                          int cchNamespaceUri,
                                          const WCHAR* pwchLocalName,
                                          int cchLocalName,
                                          const WCHAR* pwchQName,
                                          int cchQName,
                                          ISAXAttributes* pAttributes) {
  if (pAttributes == nullptr)
    return E_POINTER;
  // A form given up is never finished: the rest of the markup is not read.
  if (stop_ && stop_())
    return E_ABORT;
  try {
    const XDFormElement element{SaxView(pwchNamespaceUri, cchNamespaceUri),
                                SaxView(pwchLocalName, cchLocalName), SaxView(pwchQName, cchQName)};
    return StartElement(element, pAttributes);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDFormMarkupWriter::endElement(const WCHAR* pwchNamespaceUri,
                                        int cchNamespaceUri,
                                        const WCHAR* pwchLocalName,
                                        int cchLocalName,
                                        const WCHAR* pwchQName,
                                        int cchQName) {
  try {
    const XDFormElement element{SaxView(pwchNamespaceUri, cchNamespaceUri),
                                SaxView(pwchLocalName, cchLocalName), SaxView(pwchQName, cchQName)};
    return EndElement(element);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

std::u16string_view CXDFormMarkupWriter::BaseUri() const {
  return std::u16string_view(baseUri_.Text(), baseUri_.Length());
}

HRESULT CXDFormMarkupWriter::WriteToEntry(std::u16string_view text) {
  if (text.empty())
    return S_OK;
  return WriteText(text, entry_);
}

HRESULT CXDFormMarkupWriter::WriteEscaped(std::u16string_view text) {
  std::u16string escaped;
  while (!text.empty()) {
    size_t slice = text.size() > kEscapeSlice ? kEscapeSlice : text.size();
    // A character of two units is escaped and converted whole.
    if (slice < text.size() && IsHighSurrogate(text[slice - 1]))
      --slice;
    escaped.clear();
    AppendXmlEscaped(text.substr(0, slice), &escaped);
    RETURN_IF_FAILED(WriteToEntry(escaped));
    text.remove_prefix(slice);
  }
  return S_OK;
}

HRESULT CXDFormMarkupWriter::CloseOpenTag() {
  if (!tagOpen_)
    return S_OK;
  tagOpen_ = false;
  return WriteToEntry(u">");
}

HRESULT CXDFormMarkupWriter::BeginStartTag(std::u16string_view name) {
  elementName_.assign(name);
  tagOpen_ = true;
  RETURN_IF_FAILED(WriteToEntry(u"<"));
  return WriteToEntry(name);
}

HRESULT CXDFormMarkupWriter::WriteEndTag(std::u16string_view name) {
  const bool empty = tagOpen_ && name == elementName_;
  tagOpen_ = false;
  if (empty)
    return WriteToEntry(u"/>");
  RETURN_IF_FAILED(WriteToEntry(u"</"));
  RETURN_IF_FAILED(WriteToEntry(name));
  return WriteToEntry(u">");
}

HRESULT CXDFormMarkupWriter::WriteAttribute(const XDFormElement& element,
                                            const CXDSaxAttribute& attribute) {
  const ValueKind kind = KindOf(element, attribute);
  std::u16string rewritten;
  if (kind != ValueKind::kPlain)
    RETURN_IF_FAILED(RewriteValue(kind, attribute, &rewritten));
  RETURN_IF_FAILED(WriteToEntry(u" "));
  RETURN_IF_FAILED(WriteToEntry(attribute.qName));
  RETURN_IF_FAILED(WriteToEntry(u"=\""));
  RETURN_IF_FAILED(WriteEscaped(kind != ValueKind::kPlain ? rewritten : attribute.value));
  return WriteToEntry(u"\"");
}

CXDFormMarkupWriter::ValueKind CXDFormMarkupWriter::KindOf(const XDFormElement& element,
                                                           const CXDSaxAttribute& attribute) const {
  if (Is(kImageSource, element, attribute))
    return ValueKind::kImageSource;
  if (Is(kFontUri, element, attribute))
    return ValueKind::kFontReference;
  if (rewritesSource_ && Is(kDictionarySource, element, attribute))
    return ValueKind::kReference;
  if (element.IsXps()) {
    for (const char16_t* color : kColorAttributes) {
      if (IsPlainAttribute(attribute, color))
        return ValueKind::kColor;
    }
  }
  return ValueKind::kPlain;
}

HRESULT CXDFormMarkupWriter::RewriteValue(ValueKind kind,
                                          const CXDSaxAttribute& attribute,
                                          std::u16string* value) {
  switch (kind) {
    case ValueKind::kPlain:
      value->assign(attribute.value);
      return S_OK;
    case ValueKind::kReference:
      return NewReference(attribute.value, attribute, value);
    case ValueKind::kFontReference: {
      // A face index names a font within the part: the part is looked up without it,
      // and the new reference keeps it.
      std::u16string_view part;
      std::u16string_view fragment;
      SplitFragment(attribute.value, &part, &fragment);
      RETURN_IF_FAILED(NewReference(part, attribute, value));
      value->append(fragment);
      return S_OK;
    }
    case ValueKind::kImageSource: {
      std::u16string_view image;
      std::u16string_view profile;
      if (!SplitColorConvertedBitmap(attribute.value, &image, &profile))
        return NewReference(attribute.value, attribute, value);
      std::u16string newImage;
      std::u16string newProfile;
      RETURN_IF_FAILED(NewReference(image, attribute, &newImage));
      RETURN_IF_FAILED(NewReference(profile, attribute, &newProfile));
      *value = JoinColorConvertedBitmap(newImage, newProfile);
      return S_OK;
    }
    case ValueKind::kColor:
      return RewriteContextColor(attribute, value);
  }
  return E_UNEXPECTED;
}

HRESULT CXDFormMarkupWriter::RewriteContextColor(const CXDSaxAttribute& attribute,
                                                 std::u16string* value) {
  value->assign(attribute.value);
  int32_t isContext = 0;
  CXDBstr profile;
  const HRESULT parsed = ParseContextColor(value->c_str(), &isContext, profile.Put());
  if (parsed == E_INVALIDARG) {
    return reason_.Note(parsed, u"the " + Text(attribute.qName) + u" " + Quoted(attribute.value) +
                                    u" in " + Text(BaseUri()) + u" is no colour");
  }
  if (FAILED(parsed)) {
    return reason_.Note(parsed, u"the " + Text(attribute.qName) + u" " + Quoted(attribute.value) +
                                    u" in " + Text(BaseUri()) + u" names no colour profile");
  }
  if (isContext == 0)
    return S_OK;
  std::u16string newReference;
  RETURN_IF_FAILED(NewReference(std::u16string_view(profile.Text(), profile.Length()), attribute,
                                &newReference));
  const std::u16string old(profile.Text(), profile.Length());
  for (size_t at = value->find(old); at != std::u16string::npos;
       at = value->find(old, at + newReference.size())) {
    value->replace(at, old.size(), newReference);
  }
  return S_OK;
}

HRESULT CXDFormMarkupWriter::NewReference(std::u16string_view reference,
                                          const CXDSaxAttribute& attribute,
                                          std::u16string* newReference) {
  const std::u16string where = u"the " + Text(attribute.qName) + u" reference " +
                               Quoted(reference) + u" in " + Text(BaseUri());
  if (HasUriScheme(reference)) {
    return reason_.Note(E_INVALIDARG,
                        where +
                            u" names no part of the package: a form holds only the page's "
                            u"own resources");
  }
  const CXDBstr text(Text(reference).c_str());
  CXDBstr resolved;
  HRESULT hr = ResolvePartUri(baseUri_.Get(), text.Get(), resolved.Put());
  const CXDFormPartRecord* record = nullptr;
  // A reference that resolves to no part name names no part of the package.
  if (SUCCEEDED(hr) && resolved.Length() == 0)
    hr = E_INVALIDARG;
  if (SUCCEEDED(hr))
    hr = table_->Find(resolved.Text(), &record);
  if (SUCCEEDED(hr) && record->newName.IsEmpty())
    hr = E_INVALIDARG;
  if (hr == E_INVALIDARG)
    return reason_.Note(hr, where + u" names no resource of the page");
  RETURN_IF_FAILED(hr);
  newReference->assign(kReferencePrefix);
  newReference->append(record->newName.Text(), record->newName.Length());
  return S_OK;
}
