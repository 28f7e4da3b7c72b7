#include "xps/filter/filters/formc/form_markup_writer.h"

#include "xps/filter/filters/formc/context_color.h"
#include "xps/filter/filters/formc/form_entry_stream.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/resolve_part_uri.h"
#include "xps/filter/framework/xml_escape.h"

namespace {

constexpr char16_t kReferencePrefix[] = u"/Resource/Form/";

// The attributes that hold a part reference, by element.
struct ReferenceAttribute {
  const char16_t* element;
  const char16_t* attribute;
};
constexpr ReferenceAttribute kReferences[] = {
    {u"ImageBrush", u"ImageSource"},
    {u"Glyphs", u"FontUri"},
};
constexpr ReferenceAttribute kDictionarySource = {u"ResourceDictionary", u"Source"};
// Attributes of any element that may hold a context colour with a profile reference.
constexpr const char16_t* kColorAttributes[] = {u"Fill", u"Stroke", u"Color"};

bool Is(const ReferenceAttribute& entry, std::u16string_view element, std::u16string_view name) {
  return element == entry.element && name == entry.attribute;
}

}  // namespace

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

HRESULT CXDFormMarkupWriter::startElement(const WCHAR*,
                                          int,
                                          const WCHAR*,
                                          int,
                                          const WCHAR* pwchQName,
                                          int cchQName,
                                          ISAXAttributes* pAttributes) {
  if (pAttributes == nullptr)
    return E_POINTER;
  try {
    return StartElement(SaxView(pwchQName, cchQName), pAttributes);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDFormMarkupWriter::endElement(const WCHAR*,
                                        int,
                                        const WCHAR*,
                                        int,
                                        const WCHAR* pwchQName,
                                        int cchQName) {
  try {
    return EndElement(SaxView(pwchQName, cchQName));
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDFormMarkupWriter::WriteToEntry(std::u16string_view text) {
  if (text.empty())
    return S_OK;
  return WriteText(text, entry_);
}

HRESULT CXDFormMarkupWriter::CloseOpenTag() {
  if (!tagOpen_)
    return S_OK;
  tagOpen_ = false;
  return WriteToEntry(u">");
}

void CXDFormMarkupWriter::BeginStartTag(std::u16string_view name) {
  output_.assign(u"<");
  output_.append(name);
  elementName_.assign(name);
  tagOpen_ = true;
}

std::u16string CXDFormMarkupWriter::EndTag(std::u16string_view name) {
  const bool empty = tagOpen_ && name == elementName_;
  tagOpen_ = false;
  if (empty)
    return u"/>";
  std::u16string tag(u"</");
  tag.append(name);
  tag += u'>';
  return tag;
}

HRESULT CXDFormMarkupWriter::AppendAttribute(std::u16string_view element,
                                             std::u16string_view name,
                                             std::u16string_view value) {
  std::u16string text(value.substr(0, value.find(u'\0')));
  const HRESULT hr = RewriteValue(element, name, &text);
  output_ += u' ';
  output_.append(name);
  output_.append(u"=\"");
  AppendXmlEscaped(text, &output_);
  output_ += u'"';
  return hr;
}

HRESULT CXDFormMarkupWriter::RewriteValue(std::u16string_view element,
                                          std::u16string_view name,
                                          std::u16string* value) const {
  for (const ReferenceAttribute& reference : kReferences) {
    if (Is(reference, element, name))
      return RewriteReference(value);
  }
  if (rewritesSource_ && Is(kDictionarySource, element, name))
    return RewriteReference(value);
  for (const char16_t* color : kColorAttributes) {
    if (name == color)
      return RewriteContextColor(value);
  }
  return S_OK;
}

HRESULT CXDFormMarkupWriter::RewriteReference(std::u16string* value) const {
  std::u16string newReference;
  RETURN_IF_FAILED(NewReference(value->c_str(), &newReference));
  *value = std::move(newReference);
  return S_OK;
}

HRESULT CXDFormMarkupWriter::RewriteContextColor(std::u16string* value) const {
  int32_t isContext = 0;
  CXDBstr profile;
  RETURN_IF_FAILED(ParseContextColor(value->c_str(), &isContext, profile.Put()));
  if (isContext == 0)
    return S_OK;
  std::u16string newReference;
  RETURN_IF_FAILED(NewReference(profile.Text(), &newReference));
  const std::u16string old(profile.Text(), profile.Length());
  for (size_t at = value->find(old); at != std::u16string::npos;
       at = value->find(old, at + newReference.size())) {
    value->replace(at, old.size(), newReference);
  }
  return S_OK;
}

HRESULT CXDFormMarkupWriter::NewReference(const WCHAR* reference,
                                          std::u16string* newReference) const {
  const CXDBstr text(reference);
  CXDBstr resolved;
  RETURN_IF_FAILED(ResolvePartUri(baseUri_.Get(), text.Get(), resolved.Put()));
  const CXDFormPartRecord* record = nullptr;
  // A reference that resolves to no part name names no part of the package.
  if (resolved.Length() == 0)
    return E_INVALIDARG;
  RETURN_IF_FAILED(table_->Find(resolved.Text(), &record));
  if (record->newName.IsEmpty())
    return E_INVALIDARG;
  newReference->assign(kReferencePrefix);
  newReference->append(record->newName.Text(), record->newName.Length());
  return S_OK;
}
