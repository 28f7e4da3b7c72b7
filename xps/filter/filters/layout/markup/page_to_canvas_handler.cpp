/*
 * Writes a page as a fragment for the middle of a sheet, with a Canvas in the root's place. The
 * root's attributes are split: those its body depends on go onto the Canvas and the others are
 * dropped. Elements below the root are copied through the base class's tag helpers.
 */
#include "xps/filter/filters/layout/markup/page_to_canvas_handler.h"

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/markup_compatibility.h"
#include "xps/filter/framework/sax_strings.h"

namespace {

// The root's attributes that move onto the Canvas: its prefixed namespace declarations
// and its markup-compatibility attributes.
constexpr std::u16string_view kPrefixedDeclaration = u"xmlns:";

bool MovesOntoCanvas(const CXDSaxAttribute& attribute) {
  // Only the form with a colon counts: "xmlns:x" moves, a plain "xmlns" does not. A name shorter
  // than the prefix just compares unequal.
  return attribute.qName.substr(0, kPrefixedDeclaration.size()) == kPrefixedDeclaration ||
         IsMarkupCompatibilityAttribute(attribute.uri, attribute.localName);
}

// The end of the Canvas that stands for the page; its ">" comes from the sheet.
constexpr std::u16string_view kCanvasEnd = u"</Canvas";

}  // namespace

CXDPageToCanvasHandler::CXDPageToCanvasHandler(IPrintWriteStream* stream,
                                               CXDPageTexts* page,
                                               BSTR pageUri)
    : CXDPageMarkupHandler(stream, page, pageUri) {
  // The base class accepts a null stream and reports it when the declaration is written; this
  // handler writes none, so it checks here.
  if (stream == nullptr)
    throw CXDException(E_PENDING);
  if (page == nullptr)
    throw CXDException(E_POINTER);
}

CXDPageToCanvasHandler::~CXDPageToCanvasHandler() = default;

HRESULT CXDPageToCanvasHandler::startDocument() {
  return S_OK;
}

HRESULT CXDPageToCanvasHandler::BuildStartTag(std::u16string* text,
                                              std::u16string_view name,
                                              bool root,
                                              ISAXAttributes* attributes) {
  if (root)
    return BuildRootStart(text, attributes);
  AppendStartTag(text, name);
  return ForEachSaxAttribute(
      attributes, [&](std::u16string_view attribute, std::u16string_view value) -> HRESULT {
        AppendCopiedAttribute(text, attribute, value);
        return S_OK;
      });
}

HRESULT CXDPageToCanvasHandler::BuildRootStart(std::u16string* text, ISAXAttributes* attributes) {
  // The declarations are gathered first: the Canvas opening text comes before them.
  std::u16string declarations;
  RETURN_IF_FAILED(
      ForEachSaxAttributeOf(attributes, [&](const CXDSaxAttribute& attribute) -> HRESULT {
        if (MovesOntoCanvas(attribute))
          AppendAttribute(&declarations, attribute.qName, attribute.value);
        return S_OK;
      }));
  RETURN_IF_FAILED(AppendCanvasOpen(text, 0));
  // The Canvas tag is closed at once and tagOpen_ stays false, so the first child starts with "<"
  // alone.
  text->append(declarations);
  *text += u'>';
  return S_OK;
}

HRESULT CXDPageToCanvasHandler::BuildEndTag(std::u16string* text,
                                            std::u16string_view name,
                                            bool root) {
  if (root) {
    text->append(kCanvasEnd);
  } else {
    AppendEndTag(text, name);
  }
  return S_OK;
}
