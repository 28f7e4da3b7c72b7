#include "xps/filter/filters/layout/page_markup_handler.h"

#include "xps/filter/filters/layout/page.h"
#include "xps/filter/framework/xml_escape.h"

namespace {

constexpr std::u16string_view kFixedPage = u"FixedPage";
constexpr std::u16string_view kPageResources = u"FixedPage.Resources";
constexpr std::u16string_view kCanvasResources = u"Canvas.Resources";

}  // namespace

CXDPageMarkupHandler::CXDPageMarkupHandler(IPrintWriteStream* stream, CXDPage* page)
    : page_(page), stream_(stream) {}

CXDPageMarkupHandler::~CXDPageMarkupHandler() = default;

std::u16string_view CXDPageMarkupHandler::SaxView(const WCHAR* text, int length) {
  if (text == nullptr || length <= 0)
    return std::u16string_view();
  const std::u16string_view view(text, static_cast<size_t>(length));
  return view.substr(0, view.find(u'\0'));
}

std::u16string_view CXDPageMarkupHandler::WrittenName(std::u16string_view qName) {
  return qName == kPageResources ? kCanvasResources : qName;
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

HRESULT CXDPageMarkupHandler::CheckRoot(std::u16string_view name, bool* root) const {
  *root = depth_ == 0;
  if (*root && name != kFixedPage)
    return E_FAIL;
  return S_OK;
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

HRESULT CXDPageMarkupHandler::Emit(const std::u16string& text) {
  if (text.empty())
    return S_OK;
  return WriteText(text, stream_);
}

HRESULT CXDPageMarkupHandler::EmitDeclaration() {
  return WriteXmlDeclaration(stream_.Get());
}
