/*
 * Writes an empty page from a SAX parse of an existing one: the XML declaration, the root's start
 * tag with its attributes, and the matching end tag. depth_, raised in startElement and lowered in
 * endElement, tells the root from everything inside it, so the two calls must come in pairs. The
 * start tag is built whole in memory and goes to the stream only after its attributes have been
 * checked.
 */
#include "xps/filter/framework/page_skeleton_handler.h"

#include <cmath>
#include <string>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sax_strings.h"
#include "xps/filter/framework/wide_to_double.h"
#include "xps/filter/framework/xml_escape.h"
#include "xps/filter/framework/xps_element.h"

namespace {

// Appends the text escaped for a double-quoted attribute value; throws CXDException.
void AppendEscaped(CXDWideString* text, const WCHAR* value, int length) {
  // An empty value adds nothing, and the caller's quotes then stand around it as "".
  if (length <= 0)
    return;
  CXDBstr escaped;
  escaped.Attach(SysAllocStringLen(value, static_cast<UINT>(length)));
  if (escaped.IsNull())
    throw CXDException(E_OUTOFMEMORY);
  // XmlEscape works on the string through its address, so ownership is given up for the call. It
  // is taken back before hr is tested, so that the string is still freed when the call fails.
  BSTR raw = escaped.Detach();
  const HRESULT hr = XmlEscape(&raw);
  escaped.Attach(raw);
  ThrowIfFailed(hr);
  text->Append(escaped.Text());
}

// SAX strings come with a length and need not end in a null, so the piece is copied into a string
// of its own first.
void AppendPiece(CXDWideString* text, const WCHAR* piece, int length) {
  text->Append(CXDWideString(piece, length).GetBuffer());
}

// Width and Height must be real, non-zero sizes.
bool IsUsableSize(double value) {
  return value != 0.0 && std::isfinite(value);
}

}  // namespace

CXDPageSkeletonHandler::CXDPageSkeletonHandler(IPrintWriteStream* pageStream, int mode)
    : page_stream_(pageStream),
      mode_(mode),
      swap_allowed_(mode == kSkeletonMakeLandscape || mode == kSkeletonMakePortrait ? 1 : 0) {
  if (pageStream == nullptr)
    throw CXDException(E_POINTER);
}

CXDPageSkeletonHandler::~CXDPageSkeletonHandler() = default;

HRESULT CXDPageSkeletonHandler::startDocument() {
  return WriteXmlDeclaration(page_stream_.Get());
}

HRESULT CXDPageSkeletonHandler::startElement(const WCHAR* pwchNamespaceUri,
                                             int cchNamespaceUri,
                                             const WCHAR* pwchLocalName,
                                             int cchLocalName,
                                             const WCHAR* pwchQName,
                                             int cchQName,
                                             ISAXAttributes* pAttributes) {
  // Counted before the test, so the root is 1. Elements further in answer S_OK, which lets the
  // parse run on to the root's end tag.
  if (++depth_ > 1)
    return S_OK;
  // The page element keeps the name it was written with: "<p:FixedPage" stays
  // prefixed, with its declaration among the attributes copied.
  if (!IsXpsElement(pwchNamespaceUri, cchNamespaceUri, pwchLocalName, cchLocalName, u"FixedPage")) {
    return E_FAIL;
  }
  if (pAttributes == nullptr)
    return E_POINTER;
  try {
    // The helpers throw, and an exception must not pass through the COM reader that makes this
    // call; it goes back as an HRESULT.
    return WriteStartTag(pwchQName, cchQName, pAttributes);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageSkeletonHandler::WriteStartTag(const WCHAR* qName,
                                              int qNameLength,
                                              ISAXAttributes* attributes) {
  CXDWideString text(u"<");
  AppendPiece(&text, qName, qNameLength);
  CXDWideString widthText(u"");
  CXDWideString heightText(u"");
  double width = 0.0;
  double height = 0.0;
  // Width and Height are held back because the exchange can be decided only when both are known,
  // and they may come in either order. The other attributes are appended at once, in the order
  // they are read.
  RETURN_IF_FAILED(ForEachSaxAttribute(
      attributes, [&](std::u16string_view name, std::u16string_view value) -> HRESULT {
        const int valueLength = static_cast<int>(value.size());
        if (name == u"Width") {
          widthText = CXDWideString(value.data(), valueLength);
          // The number serves only the check and the comparison. The text is what gets written, so
          // "816" stays "816" and is not reformatted.
          width = WideToDouble(widthText.GetBuffer(), nullptr);
          return IsUsableSize(width) ? S_OK : E_FAIL;
        }
        if (name == u"Height") {
          heightText = CXDWideString(value.data(), valueLength);
          height = WideToDouble(heightText.GetBuffer(), nullptr);
          return IsUsableSize(height) ? S_OK : E_FAIL;
        }
        text.Append(u" ");
        AppendPiece(&text, name.data(), static_cast<int>(name.size()));
        text.Append(u"=\"");
        AppendEscaped(&text, value.data(), valueLength);
        text.Append(u"\"");
        return S_OK;
      }));
  // The texts are exchanged, not the numbers. With Width 816 and Height 1056,
  // kSkeletonMakeLandscape finds 1056 > 816 and writes Height="816" Width="1056".
  const bool swap = MakesSwap(width, height);
  const CXDWideString& heightOut = swap ? widthText : heightText;
  const CXDWideString& widthOut = swap ? heightText : widthText;
  // Width and Height are escaped like every other value: the page's own text must not
  // be able to add markup to the new page.
  text.Append(u" Height=\"");
  AppendEscaped(&text, heightOut.GetBuffer(), heightOut.GetLength());
  text.Append(u"\" Width=\"");
  AppendEscaped(&text, widthOut.GetBuffer(), widthOut.GetLength());
  text.Append(u"\">");
  return WriteString(&text, page_stream_);
}

bool CXDPageSkeletonHandler::MakesSwap(double width, double height) const {
  if (swap_allowed_ != 1)
    return false;
  // Both comparisons are strict, so a square page, or one that already has the wanted orientation,
  // keeps its sizes.
  return (mode_ == kSkeletonMakeLandscape && height > width) ||
         (mode_ == kSkeletonMakePortrait && height < width);
}

HRESULT CXDPageSkeletonHandler::endElement(const WCHAR*,
                                           int,
                                           const WCHAR*,
                                           int,
                                           const WCHAR* pwchQName,
                                           int cchQName) {
  // Undoes the count of the matching startElement; only the root's end tag brings it to 0.
  if (--depth_ > 0)
    return S_OK;
  try {
    CXDWideString text(u"</");
    AppendPiece(&text, pwchQName, cchQName);
    text.Append(u">");
    return WriteString(&text, page_stream_);
  } catch (...) {
    return HresultFromCaughtException();
  }
}
