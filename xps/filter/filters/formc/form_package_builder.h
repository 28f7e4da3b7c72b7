// CXDFormPackageBuilder: turns the first FixedPage of a form-create job into the form
// file. Into a temporary ZIP package it writes every image, font and colour profile the
// page uses under a new name, every remote resource dictionary of the page rewritten, the
// page itself turned into one resource dictionary, and "parts.txt", the list of the
// package's parts. The markup of the finished package is parsed back with its namespaces;
// the form file (header and package) is then written to a new file in the target's
// folder and renamed onto the target. The rename is the commit: a failure, or a filter
// asked to stop before it, never leaves a broken or unwanted form where a good one was.
// Temporary files are deleted on every path.
//
// Files are made as the job's user (the thread impersonates the user's token); the job's
// parts are read under the process's own identity. A user that cannot be impersonated
// gets no file.
//
// Every failure notes its reason in words in the reason the builder is given.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xps/filter/filters/formc/form_failure_reason.h"
#include "xps/filter/filters/formc/form_part_table.h"
#include "xps/filter/filters/formc/form_settings_holder.h"
#include "xps/filter/filters/formc/form_zip_archive.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/part_namer.h"
#include "xps/platform/pipeline/xps_parts.h"

class CXDFormFile;
class CXDFormMarkupWriter;

class CXDFormPackageBuilder {
 public:
  // Characters a working folder may take, the terminator included: room for a temporary
  // file's name in a path of 260.
  static constexpr DWORD kFolderBuffer = 246;

  // Impersonates the job's user and makes the temporary ZIP in the user's temporary
  // folder (tempPath when that cannot be found). reason is borrowed and must outlive the
  // builder; every failure is noted there. Throws CXDException: E_ACCESSDENIED when the
  // user cannot be impersonated, the failure of the temporary file; the thread is then
  // reverted.
  CXDFormPackageBuilder(const CXDFormSettingsHolder& holder,
                        const WCHAR* tempPath,
                        HANDLE token,
                        const WCHAR* prefix,
                        CXDFormFailureReason* reason);
  CXDFormPackageBuilder(const CXDFormPackageBuilder&) = delete;
  CXDFormPackageBuilder& operator=(const CXDFormPackageBuilder&) = delete;
  // Deletes the temporary files that remain and reverts the thread.
  virtual ~CXDFormPackageBuilder();

  // Asked before each step and at each element of the markup: true when the form is to
  // be given up (the filter is shutting down). A form given up is never renamed onto its
  // target; Run then answers E_ABORT.
  void SetStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }

  // Writes the form file of page at the holder's file name. The thread is reverted when
  // it returns. E_POINTER; ERROR_INVALID_NAME (as an HRESULT) for a file name that is no
  // full path of a file; ERROR_ACCESS_DENIED for a target that is a folder; the Win32
  // error (as an HRESULT) of a folder that cannot take the form or of a failed rename;
  // E_ABORT when the form was given up; the failures of the package.
  HRESULT Run(IFixedPage* page);
  // The form file's header from the holder.
  HRESULT BuildFormFileHeader(BYTE* header) const;

 private:
  // A remote dictionary of the page, with its own part name and its entry name.
  struct RemoteDictionary {
    CXDBstr entryName;
    CXDBstr sourceUri;
    CXDComPtr<IPartResourceDictionary> part;
  };

  HRESULT Impersonate() const;
  void Revert() const;
  bool StopRequested() const { return stop_ && stop_(); }
  // A new empty file in folder; what names the folder for a message is `what`.
  HRESULT MakeTempFileName(const WCHAR* folder, const std::u16string& what, CXDBstr* name) const;
  HRESULT CheckTarget(const CXDBstr& target, CXDBstr* folder) const;
  HRESULT RunImpersonated(IFixedPage* page, const CXDBstr& target, CXDBstr* formTemp);
  HRESULT Commit(const CXDBstr& formTemp, const CXDBstr& target) const;
  HRESULT WriteFormFile(IFixedPage* page, CXDFormFile* form);
  HRESULT BuildPackage(IFixedPage* page);
  HRESULT CollectPageResources(IFixedPage* page);
  HRESULT AddResource(BSTR uri, IUnknown* part);
  HRESULT WriteResourceEntry(IPartBase* part, const CXDFormPartRecord& record);
  HRESULT WriteRemoteDictionaries();
  HRESULT WriteFormDictionary(IFixedPage* page);
  HRESULT WritePartsList();
  // Opens the entry, parses the markup of source through the writer into it (under the
  // process's identity), then closes the entry as the user. base is the part name of
  // source, against which its references are resolved.
  HRESULT RewriteIntoEntry(BSTR entry, IPartBase* source, BSTR base, bool isPage);
  HRESULT ParseInto(CXDFormMarkupWriter* writer, IPartBase* source);
  // Parses back every markup entry of the closed package.
  HRESULT CheckMarkup() const;
  void DeleteTempFile(CXDBstr* name) const;
  HRESULT Fail(HRESULT hr, std::u16string text) const { return reason_->Note(hr, std::move(text)); }

  // Declared before the part table, which borrows it.
  CXDFormSettingsHolder holder_;
  CXDPartNamer namer_;
  CXDFormPartTable table_;
  HANDLE token_;
  CXDFormFailureReason* reason_;
  std::function<bool()> stop_;
  CXDBstr workingFolder_;
  CXDBstr zipTemp_;
  std::unique_ptr<CXDFormZipArchive> archive_;
  CXDBstr dictionaryName_;
  CXDBstr pageUri_;
  // The remote dictionaries of the page, in the page's order.
  std::vector<RemoteDictionary> remoteDictionaries_;
  // The entry names of the remote dictionaries written, for the check of the markup.
  std::vector<CXDBstr> dictionaryEntries_;
};
