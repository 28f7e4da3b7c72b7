/*
 * Builds a form from a fixed page and stores it at the holder's path. Run checks the target and
 * makes a temporary file beside it; BuildPackage fills a ZIP with the page's resources, the page
 * markup rewritten as a dictionary, and a parts list. The markup is then parsed back, header and
 * ZIP are joined in the temporary file, and that file is renamed onto the target. The steps share
 * the archive, the part table and the thread's impersonation: files are made as the job's user and
 * job parts fetched as the process, so a step that reverts must impersonate again before the next
 * file is touched.
 */
#include "xps/filter/filters/formc/form_package_builder.h"

#include "xps/filter/filters/formc/form_dictionary_rewriter.h"
#include "xps/filter/filters/formc/form_file.h"
#include "xps/filter/filters/formc/form_file_header.h"
#include "xps/filter/filters/formc/form_markup_check.h"
#include "xps/filter/filters/formc/form_page_rewriter.h"
#include "xps/filter/filters/formc/form_parts_list.h"
#include "xps/filter/filters/formc/form_resource_classifier.h"
#include "xps/filter/filters/formc/user_temp_folder.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/new_owned.h"
#include "xps/filter/framework/parse_markup.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/platform/win32/file_operations.h"
#include "xps/platform/win32/last_error.h"
#include "xps/platform/win32/security.h"
#include "xps/platform/win32/temp_files.h"

namespace {

constexpr WCHAR kPartsListName[] = u"parts.txt";

// The last Win32 error as an HRESULT; E_FAIL when none was set.
HRESULT LastErrorResult() {
  const DWORD error = GetLastError();
  // HRESULT_FROM_WIN32(ERROR_SUCCESS) is S_OK, which would report a failed call as a success,
  // hence E_FAIL. Callers clear the last error first, so that an old one is not read.
  return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

bool IsSeparator(WCHAR c) {
  return c == u'/' || c == u'\\';
}

std::u16string TextOf(const CXDBstr& text) {
  return std::u16string(text.Text(), text.Length());
}

std::u16string TextOf(BSTR text) {
  return std::u16string(text != nullptr ? text : u"", SysStringLen(text));
}

}  // namespace

CXDFormPackageBuilder::CXDFormPackageBuilder(const CXDFormSettingsHolder& holder,
                                             const WCHAR* tempPath,
                                             HANDLE token,
                                             const WCHAR* prefix,
                                             CXDFormFailureReason* reason)
    : holder_(holder), namer_(prefix), table_(&holder_), token_(token), reason_(reason) {
  if (reason_ == nullptr)
    throw CXDException(E_POINTER);
  // Files are made as the job's user, never with the process's own rights for them.
  if (FAILED(Impersonate()))
    throw CXDException(Fail(E_ACCESSDENIED, u"the job's user cannot be impersonated"));
  WCHAR folder[kFolderBuffer] = {};
  // The user's own temporary folder is preferred; tempPath serves when that cannot be found.
  if (SUCCEEDED(GetUserTempFolder(token_, kFolderBuffer, folder)))
    workingFolder_ = CXDBstr(folder);
  else
    workingFolder_ = CXDBstr(tempPath);
  HRESULT hr = MakeTempFileName(workingFolder_.Text(), u"the temporary folder", &zipTemp_);
  if (SUCCEEDED(hr))
    hr = NewOwned(&archive_, zipTemp_.Get());
  // A constructor that throws never reaches the destructor, so the temporary file and the
  // impersonation are undone here. On success the thread stays impersonated until Run or the
  // destructor reverts it.
  if (FAILED(hr)) {
    DeleteTempFile(&zipTemp_);
    Revert();
    throw CXDException(hr);
  }
}

CXDFormPackageBuilder::~CXDFormPackageBuilder() {
  // The archive object goes before its file. After a Run with a page both are already gone, and
  // these two steps find nothing to do.
  archive_.reset();
  DeleteTempFile(&zipTemp_);
  Revert();
}

HRESULT CXDFormPackageBuilder::Impersonate() const {
  // Acts on the calling thread and does not nest: a second call replaces the token, and one Revert
  // ends it. Methods can therefore call it again without counting.
  return ImpersonateLoggedOnUser(token_) ? S_OK : E_ACCESSDENIED;
}

void CXDFormPackageBuilder::Revert() const {
  RevertToSelf();
}

HRESULT CXDFormPackageBuilder::MakeTempFileName(const WCHAR* folder,
                                                const std::u16string& what,
                                                CXDBstr* name) const {
  const std::u16string where = what + u" " + Quoted(folder);
  WCHAR buffer[kFolderBuffer];
  try {
    // Throws when the folder and its terminator do not fit into kFolderBuffer, which is the case
    // the message reports.
    CopyTextN(buffer, kFolderBuffer, folder, WideLength(folder));
  } catch (...) {
    return Fail(E_FAIL, where + u" is longer than " + DecimalText(kFolderBuffer - 1) +
                            u" characters: a temporary file's path in it would be too long");
  }
  WCHAR path[MAX_PATH];
  SetLastError(ERROR_SUCCESS);
  // Given 0 as its number, the call also creates the empty file, so the name is taken from here on
  // and the file must be deleted if it is not used.
  if (GetTempFileNameW(buffer, u"", 0, path) == 0) {
    const HRESULT hr = LastErrorResult();
    if (hr == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND))
      return Fail(hr, where + u" does not exist");
    if (hr == HRESULT_FROM_WIN32(ERROR_DIRECTORY))
      return Fail(hr, where + u" is no folder");
    return Fail(hr, u"no temporary file can be made in " + where);
  }
  name->Attach(SysAllocString(path));
  return name->IsNull() ? E_OUTOFMEMORY : S_OK;
}

void CXDFormPackageBuilder::DeleteTempFile(CXDBstr* name) const {
  if (name->IsNull())
    return;
  DeleteFileW(name->Get());
  // Forgetting the name turns a second call into a no-op, so Run and the destructor can both clean
  // up.
  name->Attach(nullptr);
}

HRESULT CXDFormPackageBuilder::Run(IFixedPage* page) {
  HRESULT hr = E_POINTER;
  if (page != nullptr) {
    CXDBstr target;
    CXDBstr formTemp;
    hr = holder_.GetFileName(target.Put());
    if (SUCCEEDED(hr) && FAILED(Impersonate()))
      hr = Fail(E_ACCESSDENIED, u"the job's user cannot be impersonated");
    if (SUCCEEDED(hr))
      hr = RunImpersonated(page, target, &formTemp);
    // A form that did not reach the target leaves nothing behind.
    DeleteTempFile(&formTemp);
    // Done before Revert, while the thread can still act as the user who made the files. archive_
    // is null afterwards, so a builder serves one run.
    archive_.reset();
    DeleteTempFile(&zipTemp_);
  }
  Revert();
  return hr;
}

// The folder of a full path to a file: up to its last separator, kept.
HRESULT CXDFormPackageBuilder::CheckTarget(const CXDBstr& target, CXDBstr* folder) const {
  const std::u16string path = TextOf(target);
  const std::u16string quoted = u"the form path " + Quoted(path);
  // Emptiness is tested first, since path[0] and back() need a character. "/forms/" fails for its
  // trailing separator and "a.frm" for lacking a leading one.
  if (path.empty() || !IsSeparator(path[0]) || IsSeparator(path.back()))
    return Fail(HRESULT_FROM_WIN32(ERROR_INVALID_NAME), quoted + u" is no full path to a file");
  // For /var/forms/a.frm, last is 10: the name is a.frm and the folder /var/forms/.
  const size_t last = path.find_last_of(u"/\\");
  const std::u16string name = path.substr(last + 1);
  if (name == u"." || name == u"..")
    return Fail(HRESULT_FROM_WIN32(ERROR_INVALID_NAME), quoted + u" names a folder, not a file");
  // A target that does not exist yet gives INVALID_FILE_ATTRIBUTES and passes; an existing file
  // passes too, to be replaced by Commit.
  const DWORD attributes = GetFileAttributesW(target.Get());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return Fail(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), quoted + u" is a folder");
  *folder = CXDBstr(path.substr(0, last + 1).c_str());
  return S_OK;
}

HRESULT CXDFormPackageBuilder::RunImpersonated(IFixedPage* page,
                                               const CXDBstr& target,
                                               CXDBstr* formTemp) {
  // The new form is made beside the target and renamed onto it in one step.
  CXDBstr folder;
  RETURN_IF_FAILED(CheckTarget(target, &folder));
  // Made in the target's own folder, because MoveFileExW without MOVEFILE_COPY_ALLOWED cannot move
  // a file to another volume.
  RETURN_IF_FAILED(MakeTempFileName(folder.Text(), u"the folder of the form path", formTemp));
  HRESULT hr = S_OK;
  try {
    // Lives only inside the try block, so that a handle left open by a failed Create is closed
    // before Run deletes the file.
    CXDFormFile form(formTemp->Get());
    hr = WriteFormFile(page, &form);
  } catch (...) {
    hr = HresultFromCaughtException();
  }
  RETURN_IF_FAILED(hr);
  RETURN_IF_FAILED(Impersonate());
  RETURN_IF_FAILED(Commit(*formTemp, target));
  // The file now carries the target's name, and dropping the old one keeps Run from trying to
  // delete it. When Commit fails the name stays, and Run deletes the file.
  formTemp->Attach(nullptr);
  return S_OK;
}

// The one step that replaces what the target held. A filter asked to stop by now has
// no form to store: the job it belonged to is over.
HRESULT CXDFormPackageBuilder::Commit(const CXDBstr& formTemp, const CXDBstr& target) const {
  if (StopRequested())
    return E_ABORT;
  SetLastError(ERROR_SUCCESS);
  // Replaces an existing target, and returns only once the move has reached the disk.
  if (MoveFileExW(formTemp.Get(), target.Get(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return S_OK;
  const HRESULT hr = LastErrorResult();
  const std::u16string quoted = Quoted(TextOf(target));
  if (hr == HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)) {
    return Fail(hr, u"the form path " + quoted +
                        u" is too long: its file name or the whole path passes what the file "
                        u"system takes");
  }
  return Fail(hr, u"the form cannot be stored at " + quoted);
}

HRESULT CXDFormPackageBuilder::WriteFormFile(IFixedPage* page, CXDFormFile* form) {
  if (page == nullptr || form == nullptr)
    return E_POINTER;
  // Must come first and leave the archive closed: both CheckMarkup and Create need a finished ZIP.
  RETURN_IF_FAILED(BuildPackage(page));
  RETURN_IF_FAILED(CheckMarkup());
  RETURN_IF_FAILED(Impersonate());
  BYTE header[form_file_header::kSize];
  RETURN_IF_FAILED(BuildFormFileHeader(header));
  // Mode 1, because MakeTempFileName already created this file; any other mode asks for a new one
  // and would fail.
  const HRESULT hr = form->Create(header, archive_.get(), 1);
  if (FAILED(hr))
    return Fail(hr, u"the form file cannot be written beside the form path");
  return S_OK;
}

HRESULT CXDFormPackageBuilder::BuildFormFileHeader(BYTE* header) const {
  // The :: reaches the free function, which the member of the same name would otherwise hide.
  return ::BuildFormFileHeader(holder_, header);
}

HRESULT CXDFormPackageBuilder::BuildPackage(IFixedPage* page) {
  // The job's part is read as the process.
  Revert();
  // The result is kept until the thread is the user again, so that a failed GetUri does not return
  // with the thread reverted.
  const HRESULT named = page->GetUri(pageUri_.Put());
  RETURN_IF_FAILED(Impersonate());
  RETURN_IF_FAILED(named);
  if (FAILED(archive_->Open(1))) {
    return Fail(E_FAIL, u"the form's temporary package " + Quoted(TextOf(zipTemp_)) +
                            u" cannot be written");
  }
  // Resources come before the page, whose references are looked up in table_, which this step
  // fills.
  HRESULT hr = CollectPageResources(page);
  if (SUCCEEDED(hr))
    hr = WriteFormDictionary(page);
  if (SUCCEEDED(hr))
    hr = WritePartsList();
  // An archive whose directory could not be written is no package.
  const HRESULT closed = archive_->Close();
  // The archive is closed after a failure too, but the earlier failure is the one reported.
  if (FAILED(hr))
    return hr;
  if (FAILED(closed))
    return Fail(closed, u"the form's temporary package cannot be finished");
  return S_OK;
}

HRESULT CXDFormPackageBuilder::CollectPageResources(IFixedPage* page) {
  CXDComPtr<IXpsPartIterator> parts;
  RETURN_IF_FAILED(page->GetXpsPartIterator(parts.Put()));
  if (!parts)
    return E_FAIL;
  parts->Reset();
  for (; !parts->IsDone(); parts->Next()) {
    if (StopRequested())
      return E_ABORT;
    CXDBstr uri;
    CXDComPtr<IUnknown> part;
    RETURN_IF_FAILED(parts->Current(uri.Put(), part.Put()));
    RETURN_IF_FAILED(AddResource(uri.Get(), part));
  }
  // Waits until the iterator is done and the table is full, since a dictionary may refer to a part
  // that comes after it.
  const HRESULT hr = WriteRemoteDictionaries();
  remoteDictionaries_.clear();
  return hr;
}

HRESULT CXDFormPackageBuilder::AddResource(BSTR uri, IUnknown* part) {
  CXDFormPartRecord record;
  const HRESULT classified = ClassifyFormResource(namer_, uri, part, &record);
  if (FAILED(classified)) {
    return Fail(classified, u"the resource " + Quoted(TextOf(uri)) + u" of " + TextOf(pageUri_) +
                                u" cannot be named in the form");
  }
  if (record.kind == kFormPartOther)
    return S_OK;  // left out; markup that names it keeps its reference
  RETURN_IF_FAILED(table_.Add(&record));
  const CXDComPtr<IUnknown> unknown(part);
  if (record.kind == kFormPartResourceDictionary) {
    // Only queued here, with its own copies of the names, since record ends with this call.
    RemoteDictionary dictionary;
    RETURN_IF_FAILED(unknown.QueryInterface(dictionary.part));
    try {
      dictionary.entryName = CXDBstr(record.newName.Text());
      dictionary.sourceUri = CXDBstr(record.sourceUri.Text());
      remoteDictionaries_.push_back(std::move(dictionary));
    } catch (...) {
      return E_FAIL;
    }
    return S_OK;
  }
  CXDComPtr<IPartBase> base;
  RETURN_IF_FAILED(unknown.QueryInterface(base));
  return WriteResourceEntry(base, record);
}

HRESULT CXDFormPackageBuilder::WriteResourceEntry(IPartBase* part,
                                                  const CXDFormPartRecord& record) {
  if (part == nullptr)
    return E_POINTER;
  if (record.newName.IsEmpty())
    return E_INVALIDARG;
  // Entries can be added only while the archive is open; BuildPackage opens it.
  if (archive_->IsOpen() == 0)
    return E_PENDING;
  // The job's part is read as the process, the entry written as the user.
  Revert();
  CXDComPtr<IPrintReadStream> stream;
  HRESULT hr = part->GetStream(stream.Put());
  RETURN_IF_FAILED(Impersonate());
  if (SUCCEEDED(hr))
    hr = archive_->AddEntryFromStream(stream, record.newName.Get());
  if (FAILED(hr)) {
    return Fail(hr, u"the resource " + Quoted(record.sourceUri.Text()) +
                        u" cannot be copied into the form");
  }
  return S_OK;
}

HRESULT CXDFormPackageBuilder::WriteRemoteDictionaries() {
  for (RemoteDictionary& dictionary : remoteDictionaries_) {
    if (StopRequested())
      return E_ABORT;
    // A remote dictionary's references name parts from where the dictionary itself is.
    const HRESULT hr = RewriteIntoEntry(dictionary.entryName.Get(), dictionary.part,
                                        dictionary.sourceUri.Get(), false);
    // Released as soon as it has been read, on failure as well, so that the parts are not all held
    // to the end.
    dictionary.part.Reset();
    RETURN_IF_FAILED(hr);
    // Recorded only after success, for CheckMarkup, which runs when remoteDictionaries_ has
    // already been cleared.
    dictionaryEntries_.push_back(std::move(dictionary.entryName));
  }
  return S_OK;
}

HRESULT CXDFormPackageBuilder::WriteFormDictionary(IFixedPage* page) {
  CXDBstr name;
  RETURN_IF_FAILED(namer_.MakePartName(kPartKindResourceDictionary, name.Put()));
  RETURN_IF_FAILED(RewriteIntoEntry(name.Get(), page, pageUri_.Get(), true));
  // Set only after success. WritePartsList and CheckMarkup read it, so this method must run before
  // them.
  dictionaryName_ = std::move(name);
  return S_OK;
}

HRESULT CXDFormPackageBuilder::RewriteIntoEntry(BSTR entry,
                                                IPartBase* source,
                                                BSTR base,
                                                bool isPage) {
  if (SysStringLen(entry) == 0)
    return E_INVALIDARG;
  if (FAILED(archive_->OpenEntry(entry)))
    return Fail(E_FAIL, u"the form's temporary package cannot be written");
  Revert();
  HRESULT hr = S_OK;
  {
    // The block lets go of the writer, and with it the writer's stream on the entry, before the
    // entry is closed.
    CXDComPtr<CXDFormMarkupWriter> writer;
    hr = isPage
             ? NewComObject<CXDFormPageRewriter>(writer.Put(), archive_.get(), &table_, base)
             : NewComObject<CXDFormDictionaryRewriter>(writer.Put(), archive_.get(), &table_, base);
    try {
      if (SUCCEEDED(hr))
        writer->SetStopCheck(stop_);
    } catch (...) {
      hr = HresultFromCaughtException();
    }
    if (SUCCEEDED(hr))
      hr = ParseInto(writer, source);
    // The writer's reason says what in the markup ended the parse.
    if (FAILED(hr) && writer && !writer->FailureReason().IsEmpty())
      Fail(hr, writer->FailureReason().Text());
  }
  // The entry is finished as the user, whatever the parse gave.
  RETURN_IF_FAILED(Impersonate());
  // A cause the writer noted stands, because the first reason is the one kept; this general text
  // serves only when the writer named none. A stop, E_ABORT, gets no text.
  if (FAILED(hr) && hr != E_ABORT) {
    return Fail(hr, u"the markup of " + TextOf(base) +
                        u" cannot be read: it is not well-formed XML, or passes the limits of "
                        u"the XML reader");
  }
  RETURN_IF_FAILED(hr);
  if (FAILED(archive_->CloseEntry()))
    return Fail(E_FAIL, u"the form's temporary package cannot be written");
  return S_OK;
}

HRESULT CXDFormPackageBuilder::ParseInto(CXDFormMarkupWriter* writer, IPartBase* source) {
  CXDComPtr<IPrintReadStream> stream;
  RETURN_IF_FAILED(source->GetStream(stream.Put()));
  return ParseMarkup(stream, writer);
}

// What the form holds must read as it was meant: a form dictionary with a prefix left
// unbound would be stored, and fail only where the form is used.
HRESULT CXDFormPackageBuilder::CheckMarkup() const {
  if (StopRequested())
    return E_ABORT;
  // true asks for a ResourceDictionary root as well; the remote copies below need only parse.
  HRESULT hr = CheckFormMarkup(*archive_, dictionaryName_.Get(), true);
  if (FAILED(hr)) {
    return Fail(hr, u"the form dictionary made of " + TextOf(pageUri_) +
                        u" does not parse with its namespaces");
  }
  for (const CXDBstr& entry : dictionaryEntries_) {
    hr = CheckFormMarkup(*archive_, entry.Get(), false);
    if (FAILED(hr)) {
      return Fail(hr, u"the form's copy " + Quoted(TextOf(entry)) +
                          u" of a resource dictionary does not parse with its namespaces");
    }
  }
  return S_OK;
}

HRESULT CXDFormPackageBuilder::WritePartsList() {
  std::unique_ptr<CXDFormPartsList> list;
  RETURN_IF_FAILED(table_.CreatePartsList(&list));
  const CXDBstr name(kPartsListName);
  RETURN_IF_FAILED(archive_->OpenEntry(name.Get()));
  CXDBstr line;
  RETURN_IF_FAILED(list->GetCountLine(line.Put()));
  RETURN_IF_FAILED(archive_->WriteString(line.Text(), static_cast<int32_t>(line.Length())));
  // Number 0 is the form dictionary, written separately because WriteFormDictionary adds no record
  // for it to table_.
  RETURN_IF_FAILED(FormatPartLine(0, dictionaryName_.Text(), kFormPartResourceDictionary,
                                  kResourceDictionaryContentType, line.Put()));
  RETURN_IF_FAILED(archive_->WriteString(line.Text(), static_cast<int32_t>(line.Length())));
  for (;;) {
    RETURN_IF_FAILED(list->GetNextLine(line.Put()));
    // A success with a null line marks the end of the list.
    if (line.IsNull())
      return S_OK;  // the archive's Close finishes the entry
    RETURN_IF_FAILED(archive_->WriteString(line.Text(), static_cast<int32_t>(line.Length())));
  }
}
