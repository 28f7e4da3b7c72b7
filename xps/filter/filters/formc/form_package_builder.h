// CXDFormPackageBuilder: turns the first FixedPage of a form-create job into the form
// file. Into a temporary ZIP package it writes every image, font and colour profile the
// page uses under a new name, every remote resource dictionary of the page rewritten, the
// page itself turned into one resource dictionary, and "parts.txt", the list of the
// package's parts. The form file (header and package) is then written to a new file in
// the target's folder and renamed onto the target, so that a failure never leaves a
// broken form where a good one was. Temporary files are deleted on every path.
//
// Files are made as the job's user (the thread impersonates the user's token); the job's
// parts are read under the process's own identity. A user that cannot be impersonated
// gets no file.
#pragma once

#include <memory>
#include <utility>
#include <vector>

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
  // folder (tempPath when that cannot be found). Throws CXDException: E_ACCESSDENIED when
  // the user cannot be impersonated, the failure of the temporary file; the thread is
  // then reverted.
  CXDFormPackageBuilder(const CXDFormSettingsHolder& holder,
                        const WCHAR* tempPath,
                        HANDLE token,
                        const WCHAR* prefix);
  CXDFormPackageBuilder(const CXDFormPackageBuilder&) = delete;
  CXDFormPackageBuilder& operator=(const CXDFormPackageBuilder&) = delete;
  // Deletes the temporary files that remain and reverts the thread.
  virtual ~CXDFormPackageBuilder();

  // Writes the form file of page at the holder's file name. The thread is reverted when
  // it returns. E_POINTER; ERROR_INVALID_NAME (as an HRESULT) for a file name that is no full path
  // of a file;
  // the Win32 error (as an HRESULT) of a folder that cannot take the form or of a failed
  // rename; the failures of the package.
  HRESULT Run(IFixedPage* page);
  // The form file's header from the holder.
  HRESULT BuildFormFileHeader(BYTE* header) const;

 private:
  HRESULT Impersonate() const;
  void Revert() const;
  HRESULT MakeTempFileName(const WCHAR* folder, CXDBstr* name) const;
  HRESULT RunImpersonated(IFixedPage* page, const CXDBstr& target, CXDBstr* formTemp);
  HRESULT WriteFormFile(IFixedPage* page, CXDFormFile* form);
  HRESULT BuildPackage(IFixedPage* page);
  HRESULT CollectPageResources(IFixedPage* page);
  HRESULT AddResource(BSTR uri, IUnknown* part);
  HRESULT WriteResourceEntry(IPartBase* part, BSTR name);
  HRESULT WriteRemoteDictionaries(IFixedPage* page);
  HRESULT WriteFormDictionary(IFixedPage* page);
  HRESULT WritePartsList();
  // Opens the entry, parses the markup of source through the writer into it (under the
  // process's identity), then closes the entry as the user.
  HRESULT RewriteIntoEntry(BSTR entry, IPartBase* source, IFixedPage* page, bool isPage);
  HRESULT ParseInto(CXDFormMarkupWriter* writer, IPartBase* source);
  void DeleteTempFile(CXDBstr* name) const;

  // Declared before the part table, which borrows it.
  CXDFormSettingsHolder holder_;
  CXDPartNamer namer_;
  CXDFormPartTable table_;
  HANDLE token_;
  CXDBstr workingFolder_;
  CXDBstr zipTemp_;
  std::unique_ptr<CXDFormZipArchive> archive_;
  CXDBstr dictionaryName_;
  // The remote dictionaries of the page, with their entry names, in the page's order.
  std::vector<std::pair<CXDBstr, CXDComPtr<IPartResourceDictionary>>> remoteDictionaries_;
};
