/*
 * Turns SAX events into UTF-8 markup in the archive's open entry, pointing part references at the
 * form's own parts. startElement and endElement bundle the names into an XDFormElement and pass it
 * to the derived class, which builds its output from the tag and attribute methods here.
 * WriteAttribute takes a value through FormOf, CheckColour and NewReference, which looks parts up
 * in the borrowed table, so the table must be filled before the parse. The tag methods share
 * tagOpen_ and elementName_, which let an element without content end in "/>".
 */
#include "xps/filter/filters/formc/form_markup_writer.h"

#include "xps/filter/filters/formc/form_entry_stream.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/context_color.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/part_reference_syntax.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/resolve_part_uri.h"
#include "xps/filter/framework/xml_escape.h"
#include "xps/filter/framework/xps_element.h"

namespace {

constexpr char16_t kReferencePrefix[] = u"/Resource/Form/";

// Characters of a value escaped and written at a time: a long value never needs more
// than this and the writer's buffer.
constexpr size_t kEscapeSlice = 8192;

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
  ThrowIfFailed(NewComObject<CXDFormEntryStream>(entry_.Put(), archive));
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
  // Exceptions must not pass through the SAX reader that calls this, so they leave as an HRESULT,
  // which ends the parse.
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
    // A value of 20000 units goes out as 8192, 8192 and 3616. If the unit at index 8191 is a high
    // surrogate, the first piece has 8191 units and the pair starts the next one. The slice cannot
    // shrink to nothing, because it is shortened only from 8192.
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

// Puts no ">" on a tag left open before it, so CloseOpenTag must run first, or a child's "<" would
// land inside its parent's start tag.
HRESULT CXDFormMarkupWriter::BeginStartTag(std::u16string_view name) {
  // Copied, because name may be a view into the reader's text, which need not last until the end
  // tag arrives.
  elementName_.assign(name);
  tagOpen_ = true;
  RETURN_IF_FAILED(WriteToEntry(u"<"));
  return WriteToEntry(name);
}

HRESULT CXDFormMarkupWriter::WriteEndTag(std::u16string_view name) {
  // With a Path in a Canvas, the end of Path finds its own tag open and writes "/>"; that clears
  // tagOpen_, so the Canvas gets a full end tag.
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
  const XDReferenceForm form = FormOf(element, attribute);
  std::u16string rewritten;
  // S_FALSE stands for an unchanged value: only S_OK from ReplacePartReferences selects rewritten
  // below, and any other success writes the original.
  HRESULT rewrite = S_FALSE;
  if (form != XDReferenceForm::kNone) {
    if (form == XDReferenceForm::kColour)
      RETURN_IF_FAILED(CheckColour(attribute));
    // Runs before anything of the attribute is written, so a reference that fails leaves no half
    // attribute in the entry.
    rewrite = ReplacePartReferences(
        form, attribute.value,
        [this, &attribute](const XDPartReference& reference, std::u16string* newReference) {
          return NewReference(reference, attribute, newReference);
        },
        &rewritten);
    RETURN_IF_FAILED(rewrite);
  }
  RETURN_IF_FAILED(WriteToEntry(u" "));
  RETURN_IF_FAILED(WriteToEntry(attribute.qName));
  RETURN_IF_FAILED(WriteToEntry(u"=\""));
  RETURN_IF_FAILED(WriteEscaped(rewrite == S_OK ? rewritten : attribute.value));
  return WriteToEntry(u"\"");
}

XDReferenceForm CXDFormMarkupWriter::FormOf(const XDFormElement& element,
                                            const CXDSaxAttribute& attribute) const {
  // XPS attributes carry no prefix: they are in no namespace. A form rewrites them on the
  // XPS elements that carry them; other markup is copied as it stands.
  if (!attribute.uri.empty() || !element.IsXps())
    return XDReferenceForm::kNone;
  // A table entry with an empty element applies to every XPS element; otherwise the element must
  // match too, and the same attribute name elsewhere is copied as it stands.
  const XDReferenceAttribute* entry = FindReferenceAttribute(attribute.localName);
  if (entry == nullptr || (!entry->element.empty() && !element.Is(entry->element)))
    return XDReferenceForm::kNone;
  // A kWhole reference is replaced only by a writer made with rewritesSource; otherwise its value
  // is copied unchanged.
  if (entry->form == XDReferenceForm::kWhole && !rewritesSource_)
    return XDReferenceForm::kNone;
  return entry->form;
}

HRESULT CXDFormMarkupWriter::CheckColour(const CXDSaxAttribute& attribute) {
  int32_t isContext = 0;
  std::u16string_view profile;
  // The call serves as a test, and its two outputs are not used. E_INVALIDARG means the value is
  // no colour, any other failure that it names no profile, hence the two messages.
  const HRESULT parsed = ParseContextColor(attribute.value, &isContext, &profile);
  if (parsed == E_INVALIDARG) {
    return reason_.Note(parsed, u"the " + Text(attribute.qName) + u" " + Quoted(attribute.value) +
                                    u" in " + Text(BaseUri()) + u" is no colour");
  }
  if (FAILED(parsed)) {
    return reason_.Note(parsed, u"the " + Text(attribute.qName) + u" " + Quoted(attribute.value) +
                                    u" in " + Text(BaseUri()) + u" names no colour profile");
  }
  return S_OK;
}

HRESULT CXDFormMarkupWriter::NewReference(const XDPartReference& reference,
                                          const CXDSaxAttribute& attribute,
                                          std::u16string* newReference) {
  const std::u16string where = u"the " + Text(attribute.qName) + u" reference " +
                               Quoted(reference.part) + u" in " + Text(BaseUri());
  if (HasUriScheme(reference.part)) {
    return reason_.Note(E_INVALIDARG,
                        where +
                            u" names no part of the package: a form holds only the page's "
                            u"own resources");
  }
  const CXDBstr text(Text(reference.part).c_str());
  CXDBstr resolved;
  // A relative reference is resolved against the markup's own part: ../Images/a.png in
  // /Pages/1.fpage becomes /Images/a.png, the name the table is searched for.
  HRESULT hr = ResolvePartUri(baseUri_.Get(), text.Get(), resolved.Put());
  const CXDFormPartRecord* record = nullptr;
  // A reference that resolves to no part name names no part of the package.
  if (SUCCEEDED(hr) && resolved.Length() == 0)
    hr = E_INVALIDARG;
  if (SUCCEEDED(hr))
    hr = table_->Find(resolved.Text(), &record);
  // record may be read only after a successful Find. A record without a new name has no entry to
  // point at, so it counts as not found.
  if (SUCCEEDED(hr) && record->newName.IsEmpty())
    hr = E_INVALIDARG;
  if (hr == E_INVALIDARG)
    return reason_.Note(hr, where + u" names no resource of the page");
  // Other failures, such as a lack of memory, go back with no reason noted here, since the
  // reference did not cause them.
  RETURN_IF_FAILED(hr);
  // A face index names a font within the part: the new reference keeps it.
  newReference->assign(kReferencePrefix);
  newReference->append(record->newName.Text(), record->newName.Length());
  // What follows the part is kept: with part /f.odttf and text /f.odttf#1, substr from 8 gives #1.
  // This needs text to begin with part.
  newReference->append(reference.text.substr(reference.part.size()));
  return S_OK;
}
