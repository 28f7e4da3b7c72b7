#include "xps/filter/framework/page_skeleton_handler.h"

#include <cmath>
#include <string>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/wide_to_double.h"
#include "xps/filter/framework/xml_escape.h"

namespace {

constexpr WCHAR kFixedPage[] = u"FixedPage";

bool NameIs(const WCHAR* name, int length, const WCHAR* expected) {
  const size_t expectedLength = WideLength(expected);
  return length >= 0 && static_cast<size_t>(length) == expectedLength &&
         std::char_traits<WCHAR>::compare(name, expected, expectedLength) == 0;
}

// Appends the text escaped for a double-quoted attribute value; throws CXDException.
void AppendEscaped(CXDWideString* text, const WCHAR* value, int length) {
  if (length <= 0)
    return;
  CXDBstr escaped;
  escaped.Attach(SysAllocStringLen(value, static_cast<UINT>(length)));
  if (escaped.IsNull())
    throw CXDException(E_OUTOFMEMORY);
  BSTR raw = escaped.Detach();
  const HRESULT hr = XmlEscape(&raw);
  escaped.Attach(raw);
  ThrowIfFailed(hr);
  text->Append(escaped.Text());
}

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

HRESULT CXDPageSkeletonHandler::startElement(const WCHAR*,
                                             int,
                                             const WCHAR*,
                                             int,
                                             const WCHAR* pwchQName,
                                             int cchQName,
                                             ISAXAttributes* pAttributes) {
  if (++depth_ > 1)
    return S_OK;
  if (!NameIs(pwchQName, cchQName, kFixedPage))
    return E_FAIL;
  if (pAttributes == nullptr)
    return E_POINTER;
  try {
    return WriteStartTag(pwchQName, cchQName, pAttributes);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPageSkeletonHandler::WriteStartTag(const WCHAR* qName,
                                              int qNameLength,
                                              ISAXAttributes* attributes) {
  int count = 0;
  RETURN_IF_FAILED(attributes->getLength(&count));
  CXDWideString text(u"<");
  AppendPiece(&text, qName, qNameLength);
  CXDWideString widthText(u"");
  CXDWideString heightText(u"");
  double width = 0.0;
  double height = 0.0;
  for (int i = 0; i < count; ++i) {
    const WCHAR* uri = nullptr;
    const WCHAR* localName = nullptr;
    const WCHAR* name = nullptr;
    const WCHAR* value = nullptr;
    int uriLength = 0;
    int localNameLength = 0;
    int nameLength = 0;
    int valueLength = 0;
    RETURN_IF_FAILED(
        attributes->getName(i, &uri, &uriLength, &localName, &localNameLength, &name, &nameLength));
    RETURN_IF_FAILED(attributes->getValue(i, &value, &valueLength));
    if (NameIs(name, nameLength, u"Width")) {
      widthText = CXDWideString(value, valueLength);
      width = WideToDouble(widthText.GetBuffer(), nullptr);
      if (!IsUsableSize(width))
        return E_FAIL;
    } else if (NameIs(name, nameLength, u"Height")) {
      heightText = CXDWideString(value, valueLength);
      height = WideToDouble(heightText.GetBuffer(), nullptr);
      if (!IsUsableSize(height))
        return E_FAIL;
    } else {
      text.Append(u" ");
      AppendPiece(&text, name, nameLength);
      text.Append(u"=\"");
      AppendEscaped(&text, value, valueLength);
      text.Append(u"\"");
    }
  }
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
  return (mode_ == kSkeletonMakeLandscape && height > width) ||
         (mode_ == kSkeletonMakePortrait && height < width);
}

HRESULT CXDPageSkeletonHandler::endElement(const WCHAR*,
                                           int,
                                           const WCHAR*,
                                           int,
                                           const WCHAR* pwchQName,
                                           int cchQName) {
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
