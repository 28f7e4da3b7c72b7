/*
 * Writes a complete page part from a parsed one: declaration, root tag with the replaced frame
 * attributes, Canvas opening, body, Canvas closing, extra markup and root end. Rewrite drives one
 * parse, whose element callbacks reach BuildStartTag and BuildEndTag through the base class. The
 * Canvas start tag is left open after the root, and either the first child or the root's end
 * closes it.
 */
#include "xps/filter/filters/layout/markup/page_rewrite_handler.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/parse_markup.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/sax_strings.h"

namespace {

constexpr std::u16string_view kWidth = u"Width";
constexpr std::u16string_view kHeight = u"Height";
constexpr std::u16string_view kContentBox = u"ContentBox";
constexpr std::u16string_view kDefaultDeclaration = u"xmlns";

// The page object's text that takes the place of a root attribute; null for the
// attributes that keep their own value.
HRESULT (CXDPageTexts::*PageTextFor(std::u16string_view attribute))(BSTR*) {
  // The match is on the exact name without a prefix, so a prefixed attribute keeps its own value.
  if (attribute == kWidth)
    return &CXDPageTexts::GetWidthText;
  if (attribute == kHeight)
    return &CXDPageTexts::GetHeightText;
  if (attribute == kContentBox)
    return &CXDPageTexts::GetContentBoxText;
  return nullptr;
}

}  // namespace

CXDPageRewriteHandler::CXDPageRewriteHandler(IPrintWriteStream* stream,
                                             CXDPageTexts* page,
                                             BSTR sourceUri)
    : CXDPageMarkupHandler(stream, page, sourceUri) {
  // The base class stores page unchecked and the root tag calls through it, so a null one is
  // refused before a parse can start.
  if (page == nullptr)
    throw CXDException(E_POINTER);
}

CXDPageRewriteHandler::~CXDPageRewriteHandler() = default;

HRESULT CXDPageRewriteHandler::Rewrite(IPrintReadStream* markup,
                                       IPrintWriteStream* target,
                                       CXDPageTexts* page,
                                       BSTR sourceUri) {
  return RewriteMarkup(markup, target, [&](ISAXContentHandler** handler) {
    return NewComObject<CXDPageRewriteHandler>(handler, target, page, sourceUri);
  });
}

HRESULT CXDPageRewriteHandler::startDocument() {
  return EmitDeclaration();
}

HRESULT CXDPageRewriteHandler::BuildStartTag(std::u16string* text,
                                             std::u16string_view name,
                                             bool root,
                                             ISAXAttributes* attributes) {
  AppendStartTag(text, name);
  bool contentBoxSeen = false;
  bool defaultNamespaceSeen = false;
  RETURN_IF_FAILED(ForEachSaxAttribute(
      attributes, [&](std::u16string_view attribute, std::u16string_view value) -> HRESULT {
        defaultNamespaceSeen = defaultNamespaceSeen || (root && attribute == kDefaultDeclaration);
        // Only the root's attributes are replaced; a Width or Height on an element of the body is
        // copied as it stands.
        const auto getter = root ? PageTextFor(attribute) : nullptr;
        if (getter == nullptr) {
          AppendCopiedAttribute(text, attribute, value);
          return S_OK;
        }
        CXDBstr replacement;
        RETURN_IF_FAILED((page_->*getter)(replacement.Put()));
        if (replacement.Length() == 0) {
          AppendAttribute(text, attribute, value);  // the page keeps its own
          return S_OK;
        }
        contentBoxSeen = contentBoxSeen || attribute == kContentBox;
        AppendAttribute(text, attribute,
                        std::u16string_view(replacement.Text(), replacement.Length()));
        return S_OK;
      }));
  if (!root)
    return S_OK;
  // A page whose XPS elements all carry a prefix: the Canvas and the extra markup, which
  // carry none, are XPS elements too.
  if (!defaultNamespaceSeen)
    AppendAttribute(text, kDefaultDeclaration, kXpsNamespace);
  // That the attribute is missing is known only after the loop, and a second ContentBox would make
  // the tag ill-formed.
  if (!contentBoxSeen) {
    CXDBstr contentBox;
    RETURN_IF_FAILED(page_->GetContentBoxText(contentBox.Put()));
    if (contentBox.Length() != 0)
      AppendAttribute(text, kContentBox,
                      std::u16string_view(contentBox.Text(), contentBox.Length()));
  }
  // This comes last, since the Canvas text closes the root's start tag and no attribute can
  // follow. It ends inside the Canvas's own start tag while tagOpen_ is still true, so the ">"
  // that the first child writes belongs to the Canvas.
  return AppendCanvasOpen(text, 1);
}

HRESULT CXDPageRewriteHandler::BuildEndTag(std::u16string* text,
                                           std::u16string_view name,
                                           bool root) {
  // The root cannot go through AppendEndTag: on a page without a body currentName_ still holds the
  // root's name, so "/>" would end the Canvas and leave the root open.
  if (!root) {
    AppendEndTag(text, name);
    return S_OK;
  }
  // A page without a body: the Canvas start tag is still open.
  if (tagOpen_)
    *text += u'>';
  tagOpen_ = false;
  RETURN_IF_FAILED(AppendPageText(text, &CXDPageTexts::GetCanvasClose));
  RETURN_IF_FAILED(AppendPageText(text, &CXDPageTexts::GetExtraMarkup));
  text->append(u"</");
  text->append(rootName_);
  *text += u'>';
  return S_OK;
}
