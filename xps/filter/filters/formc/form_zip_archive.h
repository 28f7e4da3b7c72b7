// CXDFormZipArchive: the ZIP package of a form, written into one file by minizip's own
// writer over its POSIX file functions. Entries are deflated; their names are in the
// ANSI code page. Data goes into the open entry with Write and WriteString, or a whole
// entry is copied from a part's stream in 64 KiB blocks.
#pragma once

#include <cstdint>

#include <minizip/zip.h>

#include "xps/filter/framework/bstr.h"
#include "xps/platform/pipeline/print_stream.h"

class CXDFormZipArchive {
 public:
  // Bytes copied from a stream into an entry at a time.
  static constexpr ULONG kCopyBlock = 65536;

  // Copies the path (Windows-style or Linux-style). An empty path throws E_INVALIDARG.
  explicit CXDFormZipArchive(BSTR path);
  CXDFormZipArchive(const CXDFormZipArchive&) = delete;
  CXDFormZipArchive& operator=(const CXDFormZipArchive&) = delete;
  // Closes the archive; the file stays on disk.
  virtual ~CXDFormZipArchive();

  HRESULT GetFileName(BSTR* out) const;
  int32_t IsOpen() const { return open_; }
  // 1 creates the archive (an existing file is overwritten), any other value adds to an
  // existing one. S_OK at once when open; E_FAIL when minizip cannot open the file.
  HRESULT Open(int32_t mode);
  // Finishes an entry still open and writes the central directory. E_FAIL when minizip
  // could not: the archive is then incomplete. S_OK when not open.
  HRESULT Close();
  // One whole entry holding the stream's bytes; an entry still open is finished first.
  // E_POINTER, E_INVALIDARG for an empty or unusable name, the stream's failure, E_FAIL
  // for a stream that gives a short block before its end and for every minizip failure.
  HRESULT AddEntryFromStream(IPrintReadStream* stream, BSTR name);
  // Starts an entry that Write and WriteString fill until CloseEntry; an entry still open
  // is finished first. E_INVALIDARG for an empty name or one that the ANSI code page
  // cannot hold; E_FAIL when minizip refuses the entry.
  HRESULT OpenEntry(BSTR name);
  // Writes the first length characters of text into the open entry in the ANSI code
  // page, as many bytes as the conversion gives. No entry open or length 0: S_OK and
  // nothing written. E_INVALIDARG for a character the code page cannot hold.
  HRESULT WriteString(const WCHAR* text, int32_t length);
  // Writes count bytes into the open entry; without one, S_OK and nothing written.
  HRESULT Write(const BYTE* bytes, uint32_t count);
  HRESULT CloseEntry();
  // The named entry of the closed archive, read back. E_PENDING while the archive is
  // open, E_INVALIDARG for a name the code page cannot hold, E_FAIL for an entry that is
  // not there.
  HRESULT ReadEntry(BSTR name, IPrintReadStream** out) const;

 private:
  HRESULT StartEntry(BSTR name);
  HRESULT CopyStream(IPrintReadStream* stream);

  zipFile zip_ = nullptr;
  int32_t open_ = 0;
  CXDBstr path_;
  int32_t entryOpen_ = 0;
};
