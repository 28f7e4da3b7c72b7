#include "xps/filter/filters/layout/page_markup_handler.h"

#include "xps/filter/filters/layout/page.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sax_strings.h"
#include "xps/filter/framework/xml_escape.h"

namespace {

constexpr std::u16string_view kFixedPage = u"FixedPage";
constexpr std::u16string_view kPageResources = u"FixedPage.Resources";
constexpr std::u16string_view kCanvasResources = u"Canvas.Resources";

// The name an element is written with.
std::u16string_view WrittenName(std::u16string_view qName) {
  return qName == kPageResources ? kCanvasResources : qName;
}

}  // namespace

CXDPageMarkupHandler::CXDPageMarkupHandler(IPrintWriteStream* stream, CXDPage* page)
    : page_(page), stream_(stream) {}

CXDPageMarkupHandler::~CXDPageMarkupHandler() = default;

HRESULT CXDPageMarkupHandler::startElement(const WCHAR* /*pwchNamespaceUri*/,
                                           int /*cchNamespaceUri*/,
                                           const WCHAR* /*pwchLocalName*/,
                                           int /*cchLocalName*/,
                                           const WCHAR* pwchQName,
                                           int cchQName,
                                           ISAXAttributes* pAttributes) {
  try {
    const std::u16string_view name = WrittenName(SaxView(pwchQName, cchQName));
    const bool root = depth_ == 0;
    if (root && name != kFixedPage)
      return E_FAIL;
    text_.clear();
    RETURN_IF_FAILED(BuildStartTag(&text_, name, root, pAttributes));
    if (!text_.empty())
      RETURN_IF_FAILED(WriteText(text_, stream_));
    ++depth_;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageMarkupHandler::endElement(const WCHAR* /*pwchNamespaceUri*/,
                                         int /*cchNamespaceUri*/,
                                         const WCHAR* /*pwchLocalName*/,
                                         int /*cchLocalName*/,
                                         const WCHAR* pwchQName,
                                         int cchQName) {
  try {
    --depth_;
    text_.clear();
    RETURN_IF_FAILED(BuildEndTag(&text_, WrittenName(SaxView(pwchQName, cchQName)), depth_ == 0));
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

void CXDPageMarkupHandler::AppendStartTag(std::u16string* text, std::u16string_view name) {
  if (tagOpen_)
    *text += u'>';
  *text += u'<';
  text->append(name);
  currentName_.assign(name);
  tagOpen_ = true;
}

void CXDPageMarkupHandler::AppendEndTag(std::u16string* text, std::u16string_view name) {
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
                                             HRESULT (CXDPage::*getter)(BSTR*)) {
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
