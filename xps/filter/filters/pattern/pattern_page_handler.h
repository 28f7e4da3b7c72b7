// CXDPatternPageHandler: the SAX content handler through which the pattern filter copies
// a FixedPage part, or a resource dictionary of the page, into a new write stream. Every
// element is written again with its attributes; on the way an ImageBrush with TileMode
// "Tile" over a 1-bit indexed or 32-bit ARGB PNG or TIFF image gets a finer Viewport,
// and the Source of a ResourceDictionary is pointed at the copy of the dictionary. A
// dictionary copied into a part of another name has its relative part references made
// absolute, resolved against its old name, so that they still name the same parts.
// Character data, white space and processing instructions are not copied (FixedPage
// markup carries none that matters). One handler serves one parse.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/sax_writer.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/platform/pipeline/xps_parts.h"

// Old dictionary part name to the name of the new part that replaces it. Keys compare
// as exact text, unit by unit.
using DictionaryNameMap = std::map<std::u16string, std::u16string>;

class CXDPatternPageHandler : public CXDSaxWriter {
 public:
  // Writes to stream; page is the page being rewritten (also while one of its
  // dictionaries is copied): image parts are opened through it. dictionaries is copied.
  // dictionaryUri is null for page markup, which stays at the page's URI: its references
  // are resolved against the page and written as they stood. While a dictionary is
  // copied it is the dictionary's old part name: every relative part reference in the
  // markup is resolved against it and written as an absolute part name. A null stream
  // throws E_POINTER.
  CXDPatternPageHandler(IPrintWriteStream* stream,
                        IFixedPage* page,
                        const DictionaryNameMap& dictionaries,
                        BSTR dictionaryUri = nullptr);

  HRESULT startDocument() override;
  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR* pwchQName,
                       int cchQName,
                       ISAXAttributes* pAttributes) override;
  HRESULT endElement(const WCHAR* pwchNamespaceUri,
                     int cchNamespaceUri,
                     const WCHAR* pwchLocalName,
                     int cchLocalName,
                     const WCHAR* pwchQName,
                     int cchQName) override;

  // The new name for the dictionary resolvedUri. E_POINTER for a null newName,
  // E_INVALIDARG for an empty resolvedUri, E_FAIL when the dictionary has no copy.
  HRESULT MapDictionarySource(BSTR resolvedUri, BSTR* newName) const;

 protected:
  ~CXDPatternPageHandler() override = default;

 private:
  // What the attributes of an ImageBrush say about its tile.
  struct BrushTile {
    bool hasViewport = false;
    CXDBstr viewport;
    bool tiled = false;  // TileMode="Tile"
    CXDBstr imageSource;
  };

  // The XPS elements whose attributes the handler looks into, told by namespace and
  // local name.
  struct Element {
    bool imageBrush = false;
    bool resourceDictionary = false;
  };

  HRESULT AppendAttributes(const Element& element, ISAXAttributes* attributes, BrushTile* tile);
  // Appends a blank, the name, and the escaped value in double quotes to the tag; the
  // value ends at its first NUL character, as XmlEscape ends it.
  void AppendAttribute(std::u16string_view name, std::u16string_view value);
  HRESULT MakeReferenceAbsolute(bool resourceDictionary,
                                std::u16string_view attribute,
                                CXDBstr* value) const;
  HRESULT MapSource(CXDBstr* value) const;
  void RefineViewport(BrushTile* tile) const;

  DictionaryNameMap dictionaries_;
  CXDComPtr<IFixedPage> page_;
  CXDComPtr<IPrintWriteStream> stream_;
  // The old part name of the dictionary being copied; null for page markup.
  CXDBstr dictionaryUri_;
  // The markup of the current tag, built with known lengths and reused from tag to tag
  // so that neither a tag's length nor its storage is found again for every piece.
  std::u16string tag_;
  std::u16string lastStartTag_;
  bool startTagOpen_ = false;
};
