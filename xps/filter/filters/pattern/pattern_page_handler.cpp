#include "xps/filter/filters/pattern/pattern_page_handler.h"

#include "xps/filter/filters/pattern/check_tile_image.h"
#include "xps/filter/framework/absolute_part_reference.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/resolve_part_uri.h"
#include "xps/filter/framework/sax_strings.h"
#include "xps/filter/framework/xml_escape.h"
#include "xps/filter/framework/xps_element.h"

namespace {

// Content types of the tile images whose pixel format is tested.
constexpr const WCHAR* kTileImageTypes[] = {u"image/tiff", u"image/png"};

std::u16string_view BstrView(const CXDBstr& value) {
  return std::u16string_view(value.Text(), value.Length());
}

CXDBstr SaxBstr(const WCHAR* text, int length) {
  CXDBstr value;
  value.Attach(SysAllocStringLen(length > 0 ? text : u"", length > 0 ? length : 0));
  if (value.IsNull())
    throw CXDException(E_OUTOFMEMORY);
  return value;
}

bool IsTileImageType(const CXDBstr& contentType) {
  for (const WCHAR* type : kTileImageTypes) {
    if (CXDWideString(contentType.Text()).Equals(type))
      return true;
  }
  return false;
}

}  // namespace

CXDPatternPageHandler::CXDPatternPageHandler(IPrintWriteStream* stream,
                                             IFixedPage* page,
                                             const DictionaryNameMap& dictionaries,
                                             BSTR dictionaryUri)
    : dictionaries_(dictionaries), page_(page), stream_(stream), dictionaryUri_(dictionaryUri) {
  if (stream == nullptr)
    throw CXDException(E_POINTER);
}

HRESULT CXDPatternPageHandler::startDocument() {
  return WriteXmlDeclaration(stream_.Get());
}

HRESULT CXDPatternPageHandler::startElement(const WCHAR* pwchNamespaceUri,
                                            int cchNamespaceUri,
                                            const WCHAR* pwchLocalName,
                                            int cchLocalName,
                                            const WCHAR* pwchQName,
                                            int cchQName,
                                            ISAXAttributes* pAttributes) {
  if (pAttributes == nullptr)
    return E_POINTER;
  try {
    tag_.assign(startTagOpen_ ? u">" : u"");
    const std::u16string_view name = SaxView(pwchQName, cchQName);
    lastStartTag_.assign(name);
    startTagOpen_ = true;
    tag_ += u'<';
    tag_.append(name);
    const auto is = [&](std::u16string_view element) {
      return IsXpsElement(pwchNamespaceUri, cchNamespaceUri, pwchLocalName, cchLocalName, element);
    };
    Element element;
    element.imageBrush = is(u"ImageBrush");
    element.resourceDictionary = is(u"ResourceDictionary");
    const bool imageBrush = element.imageBrush;

    BrushTile tile;
    RETURN_IF_FAILED(AppendAttributes(element, pAttributes, &tile));
    if (imageBrush) {
      RefineViewport(&tile);
      // The Viewport is always the brush's last attribute; a brush without one is
      // not given one.
      if (tile.hasViewport)
        AppendAttribute(u"Viewport", BstrView(tile.viewport));
    }
    if (is(u"FixedPage")) {
      // The page element always gets an end tag.
      tag_ += u'>';
      startTagOpen_ = false;
    }
    return WriteText(tag_, stream_);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPatternPageHandler::AppendAttributes(const Element& element,
                                                ISAXAttributes* attributes,
                                                BrushTile* tile) {
  const bool imageBrush = element.imageBrush;
  const bool dictionary = element.resourceDictionary;
  const bool movingDictionary = dictionaryUri_.Length() != 0;
  int count = 0;
  RETURN_IF_FAILED(attributes->getLength(&count));
  for (int i = 0; i < count; ++i) {
    const WCHAR* uri = nullptr;
    const WCHAR* localName = nullptr;
    const WCHAR* qName = nullptr;
    int uriLength = 0;
    int localLength = 0;
    int qLength = 0;
    RETURN_IF_FAILED(
        attributes->getName(i, &uri, &uriLength, &localName, &localLength, &qName, &qLength));
    const std::u16string_view attribute = SaxView(qName, qLength);
    const WCHAR* text = nullptr;
    int textLength = 0;
    if (FAILED(attributes->getValue(i, &text, &textLength)))
      continue;  // an attribute whose value cannot be read is left out
    const bool source = dictionary && attribute == u"Source";
    if (!imageBrush && !source && !movingDictionary) {
      // Nearly every attribute of page markup: copied as it is, straight from the
      // reader's text (the escape ends the value at a NUL character itself).
      AppendAttribute(attribute, text != nullptr && textLength > 0
                                     ? std::u16string_view(text, static_cast<size_t>(textLength))
                                     : std::u16string_view());
      continue;
    }
    CXDBstr value = SaxBstr(text, textLength);
    RETURN_IF_FAILED(MakeReferenceAbsolute(dictionary, attribute, &value));

    if (imageBrush && attribute == u"Viewport") {
      // Held back: written last, maybe finer.
      tile->hasViewport = true;
      tile->viewport = std::move(value);
      continue;
    }
    if (imageBrush && attribute == u"TileMode")
      tile->tiled = CXDWideString(value.Text()).Equals(u"Tile");
    if (imageBrush && attribute == u"ImageSource")
      tile->imageSource = CXDBstr(value.Text());
    if (source)
      RETURN_IF_FAILED(MapSource(&value));
    AppendAttribute(attribute, BstrView(value));
  }
  return S_OK;
}

// The reader hands values over with their references resolved.
void CXDPatternPageHandler::AppendAttribute(std::u16string_view name, std::u16string_view value) {
  tag_ += u' ';
  tag_.append(name);
  tag_.append(u"=\"");
  AppendXmlEscaped(value, &tag_);
  tag_ += u'"';
}

// Inside a dictionary that moves to a new part name, a relative reference would name
// another part after the move: it is replaced by the absolute part name it had.
HRESULT CXDPatternPageHandler::MakeReferenceAbsolute(bool resourceDictionary,
                                                     std::u16string_view attribute,
                                                     CXDBstr* value) const {
  if (dictionaryUri_.Length() == 0)
    return S_OK;  // page markup stays at its own URI
  std::u16string absolute;
  const HRESULT hr = AbsolutePartReference(dictionaryUri_.Get(), resourceDictionary, attribute,
                                           BstrView(*value), &absolute);
  RETURN_IF_FAILED(hr);
  if (hr == S_OK)
    *value = SaxBstr(absolute.data(), static_cast<int>(absolute.size()));
  return S_OK;
}

// Points a ResourceDictionary's Source at the copy of the dictionary. References are
// resolved against the part they stand in: the page, or the old name of a dictionary
// being copied. A dictionary that has no copy keeps its Source (made absolute inside a
// copied dictionary): it then stays among the page's resources.
HRESULT CXDPatternPageHandler::MapSource(CXDBstr* value) const {
  CXDBstr base;
  if (dictionaryUri_.Length() != 0) {
    base = CXDBstr(dictionaryUri_.Get());
  } else {
    if (!page_)
      return E_POINTER;
    RETURN_IF_FAILED(page_->GetUri(base.Put()));
  }
  CXDBstr resolved;
  RETURN_IF_FAILED(ResolvePartUri(base.Get(), value->Get(), resolved.Put()));
  CXDBstr newName;
  const HRESULT hr = MapDictionarySource(resolved.Get(), newName.Put());
  if (hr == E_FAIL)
    return S_OK;
  RETURN_IF_FAILED(hr);
  *value = std::move(newName);
  return S_OK;
}

HRESULT CXDPatternPageHandler::MapDictionarySource(BSTR resolvedUri, BSTR* newName) const {
  if (newName == nullptr)
    return E_POINTER;
  if (SysStringLen(resolvedUri) == 0)
    return E_INVALIDARG;
  const auto copy = dictionaries_.find(std::u16string(resolvedUri, SysStringLen(resolvedUri)));
  if (copy == dictionaries_.end() || copy->second.empty())
    return E_FAIL;
  *newName = SysAllocString(copy->second.c_str());
  return *newName != nullptr ? S_OK : E_FAIL;
}

// Makes the Viewport of a tiled brush finer when its image qualifies. Only a brush with
// TileMode "Tile" opens its image; an image that cannot be opened or read leaves the
// Viewport as it is, as an image that cannot be decoded does.
void CXDPatternPageHandler::RefineViewport(BrushTile* tile) const {
  if (!tile->tiled || !tile->hasViewport || tile->imageSource.Length() == 0 || !page_)
    return;
  CXDComPtr<IUnknown> part;
  if (FAILED(page_->GetPagePart(tile->imageSource.Text(), part.Put())))
    return;
  CXDComPtr<IPartImage> image;
  if (FAILED(part.QueryInterface(image)))
    return;
  CXDBstr contentType;
  if (FAILED(image->GetImageProperties(contentType.Put())) || !IsTileImageType(contentType))
    return;
  BSTR viewport = tile->viewport.Detach();
  CheckTileImage(image, &viewport);  // S_FALSE or a failure: unchanged
  tile->viewport.Attach(viewport);
}

HRESULT CXDPatternPageHandler::endElement(const WCHAR* /*pwchNamespaceUri*/,
                                          int /*cchNamespaceUri*/,
                                          const WCHAR* /*pwchLocalName*/,
                                          int /*cchLocalName*/,
                                          const WCHAR* pwchQName,
                                          int cchQName) {
  try {
    const std::u16string_view name = SaxView(pwchQName, cchQName);
    if (startTagOpen_ && name == lastStartTag_) {
      tag_.assign(u"/>");  // an element without children in the short form
    } else {
      tag_.assign(u"</");
      tag_.append(name);
      tag_ += u'>';
    }
    startTagOpen_ = false;
    return WriteText(tag_, stream_);
  } catch (...) {
    return HresultFromCaughtException();
  }
}
