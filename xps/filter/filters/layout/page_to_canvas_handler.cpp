/*
 * Turns a fixed page into a Canvas element that can stand inside another page's markup. The root's
 * start becomes the Canvas opening text with the root's prefixed namespace declarations, inner
 * elements are copied with their attributes, and the root's end becomes an unfinished Canvas end
 * tag. Both builders append to text_, which startElement clears first and emits afterwards. As the
 * depth count alone picks out the root's end, the events must arrive balanced.
 */
#include "xps/filter/filters/layout/page_to_canvas_handler.h"

#include "xps/filter/filters/layout/page.h"
#include "xps/filter/framework/exception.h"

namespace {

// The root's attributes that move onto the Canvas: its prefixed namespace declarations.
constexpr std::u16string_view kPrefixedDeclaration = u"xmlns:";

// The end of the Canvas that stands for the page; its ">" comes from the sheet.
constexpr std::u16string_view kCanvasEnd = u"</Canvas";

}  // namespace

CXDPageToCanvasHandler::CXDPageToCanvasHandler(IPrintWriteStream* stream, CXDPage* page)
    : CXDPageMarkupHandler(stream, page) {
  // A null stream is reported before a null page, and with a different code.
  if (stream == nullptr)
    throw CXDException(E_PENDING);
  if (page == nullptr)
    throw CXDException(E_POINTER);
}

CXDPageToCanvasHandler::~CXDPageToCanvasHandler() = default;

HRESULT CXDPageToCanvasHandler::startDocument() {
  // Nothing is written, because an XML declaration may stand only at the start of a document and
  // this output is an element for the inside of one.
  return S_OK;
}

HRESULT CXDPageToCanvasHandler::startElement(const WCHAR* /*pwchNamespaceUri*/,
                                             int /*cchNamespaceUri*/,
                                             const WCHAR* /*pwchLocalName*/,
                                             int /*cchLocalName*/,
                                             const WCHAR* pwchQName,
                                             int cchQName,
                                             ISAXAttributes* pAttributes) {
  try {
    const std::u16string_view name = WrittenName(SaxView(pwchQName, cchQName));
    bool root = false;
    RETURN_IF_FAILED(CheckRoot(name, &root));
    text_.clear();
    // A failure in either builder returns before Emit, so no part of the element is written and
    // the depth stays as it was.
    RETURN_IF_FAILED(root ? BuildRootStart(pAttributes) : BuildStartTag(name, pAttributes));
    RETURN_IF_FAILED(Emit(text_));
    ++depth_;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageToCanvasHandler::BuildRootStart(ISAXAttributes* attributes) {
  // The declarations are gathered first: the Canvas opening text comes before them.
  std::u16string declarations;
  RETURN_IF_FAILED(ForEachAttribute(
      attributes, [&](std::u16string_view attribute, std::u16string_view value) -> HRESULT {
        // Prefixes used inside the page would be unbound without these declarations. For a root
        // with Width, xmlns and xmlns:x, only xmlns:x passes: the bare xmlns is one character
        // short of the prefix and compares unequal. This relies on the reader reporting
        // declarations as attributes.
        if (attribute.substr(0, kPrefixedDeclaration.size()) == kPrefixedDeclaration)
          AppendAttribute(&declarations, attribute, value);
        return S_OK;
      }));
  if (tagOpen_)
    text_ += u'>';
  RETURN_IF_FAILED(AppendCanvasOpen(&text_, 0));
  text_.append(declarations);
  // The declarations are attributes of the Canvas, so its start tag can end only after them.
  text_ += u'>';
  return S_OK;
}

HRESULT CXDPageToCanvasHandler::BuildStartTag(std::u16string_view name,
                                              ISAXAttributes* attributes) {
  AppendStartTag(&text_, name);
  return ForEachAttribute(attributes,
                          [&](std::u16string_view attribute, std::u16string_view value) -> HRESULT {
                            AppendAttribute(&text_, attribute, value);
                            return S_OK;
                          });
}

HRESULT CXDPageToCanvasHandler::endElement(const WCHAR* /*pwchNamespaceUri*/,
                                           int /*cchNamespaceUri*/,
                                           const WCHAR* /*pwchLocalName*/,
                                           int /*cchLocalName*/,
                                           const WCHAR* pwchQName,
                                           int cchQName) {
  try {
    const std::u16string_view name = WrittenName(SaxView(pwchQName, cchQName));
    --depth_;
    text_.clear();
    // The root's name is not used here, as its start went out as a Canvas. That start tag already
    // has its closing bracket, so the end tag can follow directly even on a page without children.
    if (depth_ == 0) {
      text_.append(kCanvasEnd);
    } else {
      AppendEndTag(&text_, name);
    }
    return Emit(text_);
  } catch (...) {
    return HresultFromCaughtException();
  }
}
