#include "xps/filter/filters/formc/form_package_builder.h"

#include <new>

#include "xps/filter/filters/formc/form_dictionary_rewriter.h"
#include "xps/filter/filters/formc/form_file.h"
#include "xps/filter/filters/formc/form_file_header.h"
#include "xps/filter/filters/formc/form_page_rewriter.h"
#include "xps/filter/filters/formc/form_parts_list.h"
#include "xps/filter/filters/formc/form_resource_classifier.h"
#include "xps/filter/filters/formc/user_temp_folder.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/win32/file_operations.h"
#include "xps/platform/win32/last_error.h"
#include "xps/platform/win32/security.h"
#include "xps/platform/win32/temp_files.h"

namespace {

constexpr WCHAR kPartsListName[] = u"parts.txt";

// The last Win32 error as an HRESULT; E_FAIL when none was set.
HRESULT LastErrorResult() {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

bool IsSeparator(WCHAR c) {
  return c == u'/' || c == u'\\';
}

// The folder of a full path to a file: up to its last separator, kept. ERROR_INVALID_NAME
// for a relative path or one that ends in a separator.
HRESULT FolderOfTarget(const CXDBstr& target, CXDBstr* folder) {
  const std::u16string path(target.Text(), target.Length());
  if (path.empty() || !IsSeparator(path[0]) || IsSeparator(path.back()))
    return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
  const size_t last = path.find_last_of(u"/\\");
  *folder = CXDBstr(path.substr(0, last + 1).c_str());
  return S_OK;
}

}  // namespace

CXDFormPackageBuilder::CXDFormPackageBuilder(const CXDFormSettingsHolder& holder,
                                             const WCHAR* tempPath,
                                             HANDLE token,
                                             const WCHAR* prefix)
    : holder_(holder), namer_(prefix), table_(&holder_), token_(token) {
  // Files are made as the job's user, never with the process's own rights for them.
  if (FAILED(Impersonate()))
    throw CXDException(E_ACCESSDENIED);
  WCHAR folder[kFolderBuffer] = {};
  if (SUCCEEDED(GetUserTempFolder(token_, kFolderBuffer, folder)))
    workingFolder_ = CXDBstr(folder);
  else
    workingFolder_ = CXDBstr(tempPath);
  HRESULT hr = MakeTempFileName(workingFolder_.Text(), &zipTemp_);
  if (SUCCEEDED(hr)) {
    archive_.reset(new (std::nothrow) CXDFormZipArchive(zipTemp_.Get()));
    if (!archive_)
      hr = E_OUTOFMEMORY;
  }
  if (FAILED(hr)) {
    DeleteTempFile(&zipTemp_);
    Revert();
    throw CXDException(hr);
  }
}

CXDFormPackageBuilder::~CXDFormPackageBuilder() {
  archive_.reset();
  DeleteTempFile(&zipTemp_);
  Revert();
}

HRESULT CXDFormPackageBuilder::Impersonate() const {
  return ImpersonateLoggedOnUser(token_) ? S_OK : E_ACCESSDENIED;
}

void CXDFormPackageBuilder::Revert() const {
  RevertToSelf();
}

HRESULT CXDFormPackageBuilder::MakeTempFileName(const WCHAR* folder, CXDBstr* name) const {
  WCHAR buffer[kFolderBuffer];
  try {
    CopyTextN(buffer, kFolderBuffer, folder, WideLength(folder));
  } catch (...) {
    return E_FAIL;
  }
  WCHAR path[MAX_PATH];
  SetLastError(ERROR_SUCCESS);
  if (GetTempFileNameW(buffer, u"", 0, path) == 0)
    return LastErrorResult();
  name->Attach(SysAllocString(path));
  return name->IsNull() ? E_OUTOFMEMORY : S_OK;
}

void CXDFormPackageBuilder::DeleteTempFile(CXDBstr* name) const {
  if (name->IsNull())
    return;
  DeleteFileW(name->Get());
  name->Attach(nullptr);
}

HRESULT CXDFormPackageBuilder::Run(IFixedPage* page) {
  HRESULT hr = E_POINTER;
  if (page != nullptr) {
    CXDBstr target;
    CXDBstr formTemp;
    hr = holder_.GetFileName(target.Put());
    if (SUCCEEDED(hr))
      hr = Impersonate();
    if (SUCCEEDED(hr))
      hr = RunImpersonated(page, target, &formTemp);
    // A form that did not reach the target leaves nothing behind.
    DeleteTempFile(&formTemp);
    archive_.reset();
    DeleteTempFile(&zipTemp_);
  }
  Revert();
  return hr;
}

HRESULT CXDFormPackageBuilder::RunImpersonated(IFixedPage* page,
                                               const CXDBstr& target,
                                               CXDBstr* formTemp) {
  // The new form is made beside the target and renamed onto it in one step.
  CXDBstr folder;
  RETURN_IF_FAILED(FolderOfTarget(target, &folder));
  RETURN_IF_FAILED(MakeTempFileName(folder.Text(), formTemp));
  HRESULT hr = S_OK;
  try {
    CXDFormFile form(formTemp->Get());
    hr = WriteFormFile(page, &form);
  } catch (...) {
    hr = HresultFromCaughtException();
  }
  RETURN_IF_FAILED(hr);
  RETURN_IF_FAILED(Impersonate());
  SetLastError(ERROR_SUCCESS);
  if (!MoveFileExW(formTemp->Get(), target.Get(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastErrorResult();
  }
  formTemp->Attach(nullptr);
  return S_OK;
}

HRESULT CXDFormPackageBuilder::WriteFormFile(IFixedPage* page, CXDFormFile* form) {
  if (page == nullptr || form == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(BuildPackage(page));
  RETURN_IF_FAILED(Impersonate());
  BYTE header[form_file_header::kSize];
  RETURN_IF_FAILED(BuildFormFileHeader(header));
  return form->Create(header, archive_.get(), 1);
}

HRESULT CXDFormPackageBuilder::BuildFormFileHeader(BYTE* header) const {
  return ::BuildFormFileHeader(holder_, header);
}

HRESULT CXDFormPackageBuilder::BuildPackage(IFixedPage* page) {
  RETURN_IF_FAILED(archive_->Open(1));
  HRESULT hr = CollectPageResources(page);
  if (SUCCEEDED(hr))
    hr = WriteFormDictionary(page);
  if (SUCCEEDED(hr))
    hr = WritePartsList();
  // An archive whose directory could not be written is no package.
  const HRESULT closed = archive_->Close();
  return FAILED(hr) ? hr : closed;
}

HRESULT CXDFormPackageBuilder::CollectPageResources(IFixedPage* page) {
  CXDComPtr<IXpsPartIterator> parts;
  RETURN_IF_FAILED(page->GetXpsPartIterator(parts.Put()));
  if (!parts)
    return E_FAIL;
  parts->Reset();
  for (; !parts->IsDone(); parts->Next()) {
    CXDBstr uri;
    CXDComPtr<IUnknown> part;
    RETURN_IF_FAILED(parts->Current(uri.Put(), part.Put()));
    RETURN_IF_FAILED(AddResource(uri.Get(), part));
  }
  const HRESULT hr = WriteRemoteDictionaries(page);
  remoteDictionaries_.clear();
  return hr;
}

HRESULT CXDFormPackageBuilder::AddResource(BSTR uri, IUnknown* part) {
  CXDFormPartRecord record;
  RETURN_IF_FAILED(ClassifyFormResource(namer_, uri, part, &record));
  if (record.kind == kFormPartOther)
    return S_OK;  // left out; markup that names it keeps its reference
  RETURN_IF_FAILED(table_.Add(&record));
  const CXDComPtr<IUnknown> unknown(part);
  if (record.kind == kFormPartResourceDictionary) {
    CXDComPtr<IPartResourceDictionary> dictionary;
    RETURN_IF_FAILED(unknown.QueryInterface(dictionary));
    try {
      remoteDictionaries_.emplace_back(CXDBstr(record.newName.Text()), dictionary);
    } catch (...) {
      return E_FAIL;
    }
    return S_OK;
  }
  CXDComPtr<IPartBase> base;
  RETURN_IF_FAILED(unknown.QueryInterface(base));
  return WriteResourceEntry(base, record.newName.Get());
}

HRESULT CXDFormPackageBuilder::WriteResourceEntry(IPartBase* part, BSTR name) {
  if (part == nullptr)
    return E_POINTER;
  if (SysStringLen(name) == 0)
    return E_INVALIDARG;
  if (archive_->IsOpen() == 0)
    return E_PENDING;
  // The job's part is read as the process, the entry written as the user.
  Revert();
  CXDComPtr<IPrintReadStream> stream;
  const HRESULT hr = part->GetStream(stream.Put());
  RETURN_IF_FAILED(Impersonate());
  RETURN_IF_FAILED(hr);
  return archive_->AddEntryFromStream(stream, name);
}

HRESULT CXDFormPackageBuilder::WriteRemoteDictionaries(IFixedPage* page) {
  for (auto& [name, dictionary] : remoteDictionaries_) {
    const HRESULT hr = RewriteIntoEntry(name.Get(), dictionary, page, false);
    dictionary.Reset();
    RETURN_IF_FAILED(hr);
  }
  return S_OK;
}

HRESULT CXDFormPackageBuilder::WriteFormDictionary(IFixedPage* page) {
  CXDBstr name;
  RETURN_IF_FAILED(namer_.MakePartName(kPartKindResourceDictionary, name.Put()));
  RETURN_IF_FAILED(RewriteIntoEntry(name.Get(), page, page, true));
  dictionaryName_ = std::move(name);
  return S_OK;
}

HRESULT CXDFormPackageBuilder::RewriteIntoEntry(BSTR entry,
                                                IPartBase* source,
                                                IFixedPage* page,
                                                bool isPage) {
  if (SysStringLen(entry) == 0)
    return E_INVALIDARG;
  RETURN_IF_FAILED(archive_->OpenEntry(entry));
  Revert();
  HRESULT hr = S_OK;
  {
    CXDComPtr<CXDFormMarkupWriter> writer;
    try {
      // References inside a remote dictionary are resolved against the page, as the
      // page's own are.
      CXDBstr pageUri;
      ThrowIfFailed(page->GetUri(pageUri.Put()));
      if (isPage)
        writer.Attach(new CXDFormPageRewriter(archive_.get(), &table_, pageUri.Get()));
      else
        writer.Attach(new CXDFormDictionaryRewriter(archive_.get(), &table_, pageUri.Get()));
    } catch (...) {
      hr = HresultFromCaughtException();
    }
    if (SUCCEEDED(hr))
      hr = ParseInto(writer, source);
  }
  // The entry is finished as the user, whatever the parse gave.
  RETURN_IF_FAILED(Impersonate());
  RETURN_IF_FAILED(hr);
  return archive_->CloseEntry();
}

HRESULT CXDFormPackageBuilder::ParseInto(CXDFormMarkupWriter* writer, IPartBase* source) {
  CXDComPtr<ISAXXMLReader> reader;
  RETURN_IF_FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                    reader.PutVoid()));
  RETURN_IF_FAILED(reader->putContentHandler(writer));
  CXDComPtr<IPrintReadStream> stream;
  RETURN_IF_FAILED(source->GetStream(stream.Put()));
  CXDComPtr<ISequentialStream> input;
  RETURN_IF_FAILED(CXDSequentialStream::Create(stream, input.Put()));
  const CXDVariant markup(input.Get());
  return reader->parse(markup.Get());
}

HRESULT CXDFormPackageBuilder::WritePartsList() {
  std::unique_ptr<CXDFormPartsList> list;
  RETURN_IF_FAILED(table_.CreatePartsList(&list));
  const CXDBstr name(kPartsListName);
  RETURN_IF_FAILED(archive_->OpenEntry(name.Get()));
  CXDBstr line;
  RETURN_IF_FAILED(list->GetCountLine(line.Put()));
  RETURN_IF_FAILED(archive_->WriteString(line.Text(), static_cast<int32_t>(line.Length())));
  RETURN_IF_FAILED(FormatPartLine(0, dictionaryName_.Text(), kFormPartResourceDictionary,
                                  kResourceDictionaryContentType, line.Put()));
  RETURN_IF_FAILED(archive_->WriteString(line.Text(), static_cast<int32_t>(line.Length())));
  for (;;) {
    RETURN_IF_FAILED(list->GetNextLine(line.Put()));
    if (line.IsNull())
      return S_OK;  // the archive's Close finishes the entry
    RETURN_IF_FAILED(archive_->WriteString(line.Text(), static_cast<int32_t>(line.Length())));
  }
}
