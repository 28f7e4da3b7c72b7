#include "xps/filter/filters/formc/form_resource_classifier.h"

#include <string>

#include "xps/filter/filters/formc/form_entry_name.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/platform/pipeline/xps_parts.h"

namespace {

// The limits of a split Windows path: a drive letter and its colon, and pieces of 255
// characters (each with its terminator in a buffer of 256).
constexpr size_t kLongestDrive = 2;
constexpr size_t kLongestPiece = 255;

HRESULT SetText(CXDBstrValue* value, const std::u16string& text) {
  BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (copy == nullptr)
    return E_OUTOFMEMORY;
  value->Attach(copy);
  return S_OK;
}

HRESULT ContentTypeOf(IUnknown* part, XDFormPartKind* kind, CXDBstr* contentType) {
  CXDComPtr<IUnknown> unknown(part);
  CXDComPtr<IPartFont> font;
  if (SUCCEEDED(unknown.QueryInterface(font))) {
    EXpsFontOptions options = Font_Normal;
    RETURN_IF_FAILED(font->GetFontProperties(contentType->Put(), &options));
    *kind = options == Font_Obfusticate ? kFormPartObfuscatedFont : kFormPartFont;
    return S_OK;
  }
  CXDComPtr<IPartImage> image;
  if (SUCCEEDED(unknown.QueryInterface(image))) {
    *kind = kFormPartImage;
    return image->GetImageProperties(contentType->Put());
  }
  CXDComPtr<IPartResourceDictionary> dictionary;
  if (SUCCEEDED(unknown.QueryInterface(dictionary))) {
    *kind = kFormPartResourceDictionary;
    *contentType = CXDBstr(kResourceDictionaryContentType);
    return S_OK;
  }
  CXDComPtr<IPartColorProfile> profile;
  if (SUCCEEDED(unknown.QueryInterface(profile))) {
    *kind = kFormPartColorProfile;
    *contentType = CXDBstr(kColorProfileContentType);
    return S_OK;
  }
  *kind = kFormPartOther;
  return S_OK;
}

HRESULT NewName(const CXDPartNamer& namer,
                const std::u16string& uri,
                XDFormPartKind kind,
                std::u16string* name) {
  XDUriPieces pieces;
  RETURN_IF_FAILED(SplitPartUri(uri.c_str(), &pieces));
  CXDBstr base;
  RETURN_IF_FAILED(namer.MakePartNameWithoutExtension(kPartKindFormResource, base.Put()));
  name->assign(base.Text(), base.Length());
  if (kind == kFormPartObfuscatedFont) {
    *name += u'/';
    *name += pieces.name;
  }
  *name += pieces.extension;
  return S_OK;
}

}  // namespace

HRESULT SplitPartUri(const WCHAR* uri, XDUriPieces* pieces) {
  if (uri == nullptr || pieces == nullptr)
    return E_POINTER;
  std::u16string rest(uri);
  XDUriPieces split;
  if (rest.size() >= 2 && rest[1] == u':') {
    split.drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  const size_t separator = rest.find_last_of(u"/\\");
  if (separator != std::u16string::npos) {
    split.folder = rest.substr(0, separator + 1);
    rest.erase(0, separator + 1);
  }
  const size_t dot = rest.find_last_of(u'.');
  if (dot != std::u16string::npos) {
    split.extension = rest.substr(dot);
    rest.erase(dot);
  }
  split.name = rest;
  if (split.drive.size() > kLongestDrive || split.folder.size() > kLongestPiece ||
      split.name.size() > kLongestPiece || split.extension.size() > kLongestPiece) {
    return E_FAIL;
  }
  *pieces = std::move(split);
  return S_OK;
}

HRESULT ClassifyFormResource(const CXDPartNamer& namer,
                             const WCHAR* uri,
                             IUnknown* part,
                             CXDFormPartRecord* record) {
  if (part == nullptr || record == nullptr)
    return E_POINTER;
  if (uri == nullptr || uri[0] == 0)
    return E_INVALIDARG;
  try {
    XDFormPartKind kind = kFormPartOther;
    CXDBstr contentType;
    RETURN_IF_FAILED(ContentTypeOf(part, &kind, &contentType));
    if (kind == kFormPartOther) {
      record->kind = kind;
      return S_OK;
    }
    CXDComPtr<IPartBase> base;
    RETURN_IF_FAILED(CXDComPtr<IUnknown>(part).QueryInterface(base));
    CXDBstr ownUri;
    RETURN_IF_FAILED(base->GetUri(ownUri.Put()));
    if (ownUri.Length() == 0)
      return E_INVALIDARG;
    std::u16string source(ownUri.Text(), ownUri.Length());
    if (source[0] != u'/')
      source.insert(0, 1, u'/');
    std::u16string name;
    RETURN_IF_FAILED(NewName(namer, source, kind, &name));
    if (!IsSafeEntryName(name.c_str()) || !IsSafeListField(contentType.Text()))
      return E_INVALIDARG;
    RETURN_IF_FAILED(SetText(&record->sourceUri, source));
    RETURN_IF_FAILED(SetText(&record->newName, name));
    record->contentType.Assign(contentType.Text());
    record->kind = kind;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
