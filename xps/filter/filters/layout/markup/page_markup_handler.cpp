/*
 * Turns each SAX element callback into one piece of page markup. The shared code checks the root,
 * settles the written name and keeps the depth, while the derived class composes the tag through
 * BuildStartTag and BuildEndTag. The Append helpers work on a string, and startElement and
 * endElement pass that string to the stream. The state in tagOpen_ and currentName_ carries over
 * from one callback to the next, so the helpers must be called in document order.
 */
#include "xps/filter/filters/layout/markup/page_markup_handler.h"

#include "xps/filter/framework/absolute_part_reference.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sax_strings.h"
#include "xps/filter/framework/xml_escape.h"
#include "xps/filter/framework/xps_element.h"

namespace {

constexpr std::u16string_view kFixedPage = u"FixedPage";
constexpr std::u16string_view kPageResources = u"FixedPage.Resources";
constexpr std::u16string_view kResourceDictionary = u"ResourceDictionary";
constexpr std::u16string_view kCanvasResources = u"Canvas.Resources";

// "p:" of "p:Name"; empty for a name without a prefix.
std::u16string_view PrefixOf(std::u16string_view qName) {
  // The colon stays in the result, so a local name can be appended directly: in "p:Name" it is at
  // index 1 and two characters are returned.
  const size_t colon = qName.find(u':');
  return colon == std::u16string_view::npos ? std::u16string_view() : qName.substr(0, colon + 1);
}

}  // namespace

CXDPageMarkupHandler::CXDPageMarkupHandler(IPrintWriteStream* stream,
                                           CXDPageTexts* page,
                                           BSTR referenceBase)
    : page_(page), stream_(stream), referenceBase_(referenceBase) {}

CXDPageMarkupHandler::~CXDPageMarkupHandler() = default;

// The result is a view of the reader's own name or of renamed_, so it holds only within the
// current callback and until the next rename.
std::u16string_view CXDPageMarkupHandler::WrittenName(const WCHAR* namespaceUri,
                                                      int namespaceUriLength,
                                                      const WCHAR* localName,
                                                      int localNameLength,
                                                      std::u16string_view qName) {
  if (!IsXpsElement(namespaceUri, namespaceUriLength, localName, localNameLength, kPageResources))
    return qName;
  renamed_.assign(PrefixOf(qName));
  renamed_.append(kCanvasResources);
  return renamed_;
}

HRESULT CXDPageMarkupHandler::startElement(const WCHAR* pwchNamespaceUri,
                                           int cchNamespaceUri,
                                           const WCHAR* pwchLocalName,
                                           int cchLocalName,
                                           const WCHAR* pwchQName,
                                           int cchQName,
                                           ISAXAttributes* pAttributes) {
  try {
    const bool root = depth_ == 0;
    if (root) {
      if (!IsXpsElement(pwchNamespaceUri, cchNamespaceUri, pwchLocalName, cchLocalName,
                        kFixedPage)) {
        return E_FAIL;
      }
      rootName_.assign(SaxView(pwchQName, cchQName));
    }
    // Set before BuildStartTag runs, because AppendCopiedAttribute reads it while this element's
    // attributes are written.
    resourceDictionary_ = IsXpsElement(pwchNamespaceUri, cchNamespaceUri, pwchLocalName,
                                       cchLocalName, kResourceDictionary);
    const std::u16string_view name = WrittenName(pwchNamespaceUri, cchNamespaceUri, pwchLocalName,
                                                 cchLocalName, SaxView(pwchQName, cchQName));
    text_.clear();
    RETURN_IF_FAILED(BuildStartTag(&text_, name, root, pAttributes));
    if (!text_.empty())
      RETURN_IF_FAILED(WriteText(text_, stream_));
    ++depth_;
    return S_OK;
  } catch (...) {
    // An exception must not cross the COM callback into the reader, so it becomes the HRESULT that
    // ends the parse.
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageMarkupHandler::endElement(const WCHAR* pwchNamespaceUri,
                                         int cchNamespaceUri,
                                         const WCHAR* pwchLocalName,
                                         int cchLocalName,
                                         const WCHAR* pwchQName,
                                         int cchQName) {
  try {
    // Lowered before use, so that the end of the document element sees 0 just as its start did: a
    // root with one child takes the depth through 1, 2, 1, 0.
    --depth_;
    text_.clear();
    // The same renaming as at the start keeps both tags of an element equal, which AppendEndTag's
    // comparison with currentName_ depends on.
    const std::u16string_view name = WrittenName(pwchNamespaceUri, cchNamespaceUri, pwchLocalName,
                                                 cchLocalName, SaxView(pwchQName, cchQName));
    RETURN_IF_FAILED(BuildEndTag(&text_, name, depth_ == 0));
    return text_.empty() ? S_OK : WriteText(text_, stream_);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

void CXDPageMarkupHandler::AppendAttribute(std::u16string* text,
                                           std::u16string_view name,
                                           std::u16string_view value) {
  *text += u' ';
  text->append(name);
  text->append(u"=\"");
  AppendXmlEscaped(value, text);
  *text += u'"';
}

void CXDPageMarkupHandler::AppendCopiedAttribute(std::u16string* text,
                                                 std::u16string_view name,
                                                 std::u16string_view value) {
  if (referenceBase_.Length() != 0) {
    std::u16string absolute;
    const HRESULT hr =
        AbsolutePartReference(referenceBase_.Get(), resourceDictionary_, name, value, &absolute);
    ThrowIfFailed(hr);
    // Only S_OK brings a resolved reference; any other success code lets the value be copied as
    // received. Failures are thrown, as this method returns nothing, and startElement turns them
    // into an HRESULT.
    if (hr == S_OK) {
      AppendAttribute(text, name, absolute);
      return;
    }
  }
  AppendAttribute(text, name, value);
}

void CXDPageMarkupHandler::AppendStartTag(std::u16string* text, std::u16string_view name) {
  if (tagOpen_)
    *text += u'>';
  *text += u'<';
  text->append(name);
  // A copy is needed, since name may view a string that the next callback overwrites.
  currentName_.assign(name);
  tagOpen_ = true;
}

void CXDPageMarkupHandler::AppendEndTag(std::u16string* text, std::u16string_view name) {
  // An element that ends right after its start tag becomes "<Path/>". A parent whose child has
  // just ended finds tagOpen_ false and gets a full end tag.
  if (tagOpen_ && name == currentName_) {
    text->append(u"/>");
  } else {
    text->append(u"</");
    text->append(name);
    *text += u'>';
  }
  tagOpen_ = false;
}

HRESULT CXDPageMarkupHandler::AppendPageText(std::u16string* text,
                                             HRESULT (CXDPageTexts::*getter)(BSTR*)) {
  CXDBstr value;
  RETURN_IF_FAILED((page_->*getter)(value.Put()));
  text->append(value.Text(), value.Length());
  return S_OK;
}

HRESULT CXDPageMarkupHandler::AppendCanvasOpen(std::u16string* text, int clipToContent) {
  CXDBstr open;
  RETURN_IF_FAILED(page_->GetCanvasOpen(open.Put(), clipToContent));
  text->append(open.Text(), open.Length());
  return S_OK;
}

HRESULT CXDPageMarkupHandler::EmitDeclaration() {
  return WriteXmlDeclaration(stream_.Get());
}
