/*
 * Copies a fixed page's markup to the output stream as the SAX reader parses it, and puts the
 * page's body inside a Canvas. The root's start takes its frame attributes from the page object
 * and is followed by the Canvas opening text; the root's end brings the Canvas close, the extra
 * markup and the page's end tag. Each element event builds its markup in text_ and hands it to
 * Emit in one piece. The depth count tells the root's end from the others, so start and end events
 * must arrive balanced.
 */
#include "xps/filter/filters/layout/page_rewrite_handler.h"

#include "xps/filter/filters/layout/page.h"
#include "xps/filter/framework/exception.h"

namespace {

constexpr std::u16string_view kWidth = u"Width";
constexpr std::u16string_view kHeight = u"Height";
constexpr std::u16string_view kContentBox = u"ContentBox";
// Written as a literal, so it has to match the name under which the root's start tag went out, or
// the output is not well formed.
constexpr std::u16string_view kFixedPageEnd = u"</FixedPage>";

}  // namespace

CXDPageRewriteHandler::CXDPageRewriteHandler(IPrintWriteStream* stream, CXDPage* page)
    : CXDPageMarkupHandler(stream, page) {
  // The root's start calls through page_ without a check of its own.
  if (page == nullptr)
    throw CXDException(E_POINTER);
}

CXDPageRewriteHandler::~CXDPageRewriteHandler() = default;

HRESULT CXDPageRewriteHandler::startDocument() {
  return EmitDeclaration();
}

HRESULT CXDPageRewriteHandler::startElement(const WCHAR* /*pwchNamespaceUri*/,
                                            int /*cchNamespaceUri*/,
                                            const WCHAR* /*pwchLocalName*/,
                                            int /*cchLocalName*/,
                                            const WCHAR* pwchQName,
                                            int cchQName,
                                            ISAXAttributes* pAttributes) {
  // The reader calls this through a COM interface, so an exception must become an HRESULT here.
  try {
    const std::u16string_view name = WrittenName(SaxView(pwchQName, cchQName));
    bool root = false;
    RETURN_IF_FAILED(CheckRoot(name, &root));
    // Built in full before anything is written: a failed element writes nothing, and
    // the reader stops the parse.
    RETURN_IF_FAILED(BuildStartTag(name, root, pAttributes));
    RETURN_IF_FAILED(Emit(text_));
    // Counted only after the tag was emitted. For a FixedPage holding one Path the depth goes 1,
    // 2, then 1 at the end of the Path and 0 at the end of the page.
    ++depth_;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageRewriteHandler::BuildStartTag(std::u16string_view name,
                                             bool root,
                                             ISAXAttributes* attributes) {
  text_.clear();
  AppendStartTag(&text_, name);
  bool contentBoxSeen = false;
  RETURN_IF_FAILED(ForEachAttribute(
      attributes, [&](std::u16string_view attribute, std::u16string_view value) -> HRESULT {
        // The page keeps its own frame only where the page object has no text for it.
        HRESULT (CXDPage::*getter)(BSTR*) = nullptr;
        // Names are compared as plain text, so the root test is what keeps a Width or Height on an
        // inner element unchanged.
        if (root && attribute == kWidth) {
          getter = &CXDPage::GetWidthText;
        } else if (root && attribute == kHeight) {
          getter = &CXDPage::GetHeightText;
        } else if (root && attribute == kContentBox) {
          getter = &CXDPage::GetContentBoxText;
        }
        if (getter == nullptr) {
          AppendAttribute(&text_, attribute, value);
          return S_OK;
        }
        CXDBstr replacement;
        RETURN_IF_FAILED((page_->*getter)(replacement.Put()));
        if (replacement.Length() == 0) {
          AppendAttribute(&text_, attribute, value);
          return S_OK;
        }
        // Set only for a replaced ContentBox. One copied with its own value leaves the flag false,
        // and the query below must then give empty text again, since XML forbids the same
        // attribute twice in a tag.
        contentBoxSeen = contentBoxSeen || attribute == kContentBox;
        AppendAttribute(&text_, attribute,
                        std::u16string_view(replacement.Text(), replacement.Length()));
        return S_OK;
      }));
  if (!root)
    return S_OK;
  // A ContentBox that the source lacks is added here, whereas Width and Height are replaced only
  // where the source has them.
  if (!contentBoxSeen) {
    CXDBstr contentBox;
    RETURN_IF_FAILED(page_->GetContentBoxText(contentBox.Put()));
    if (contentBox.Length() != 0)
      AppendAttribute(&text_, kContentBox,
                      std::u16string_view(contentBox.Text(), contentBox.Length()));
  }
  // Comes last because the root's attributes must all be in place before the Canvas begins.
  return AppendCanvasOpen(&text_, 1);
}

HRESULT CXDPageRewriteHandler::endElement(const WCHAR* /*pwchNamespaceUri*/,
                                          int /*cchNamespaceUri*/,
                                          const WCHAR* /*pwchLocalName*/,
                                          int /*cchLocalName*/,
                                          const WCHAR* pwchQName,
                                          int cchQName) {
  try {
    const std::u16string_view name = WrittenName(SaxView(pwchQName, cchQName));
    --depth_;
    if (depth_ == 0) {
      RETURN_IF_FAILED(BuildRootEnd());
    } else {
      text_.clear();
      AppendEndTag(&text_, name);
    }
    return Emit(text_);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageRewriteHandler::BuildRootEnd() {
  // A page without a body: the Canvas start tag is still open.
  text_.clear();
  if (tagOpen_)
    text_ += u'>';
  tagOpen_ = false;
  // The extra markup follows the Canvas close, so it is a later child of the FixedPage: it draws
  // over the body and does not take the Canvas's transform or clip.
  RETURN_IF_FAILED(AppendPageText(&text_, &CXDPage::GetCanvasClose));
  RETURN_IF_FAILED(AppendPageText(&text_, &CXDPage::GetExtraMarkup));
  text_.append(kFixedPageEnd);
  return S_OK;
}
