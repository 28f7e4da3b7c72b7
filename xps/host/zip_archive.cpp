/*
 * Reads a ZIP package through one minizip handle in two stages. The constructor checks the path,
 * opens the archive and walks the directory once, keeping an offset for each item. ForEachItem
 * walks it again to hand out names, and Read uses an item's index and stored offset to return to
 * it and stream its bytes. Both move the handle's current item, so they hold the lock for their
 * whole run, callbacks included. Damage and exceeded limits surface as HostError.
 */
#include "xps/host/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"

namespace {

// Bytes read from the archive at a time.
constexpr size_t kReadBlock = 64 * 1024;
// Flag bit 0 of a ZIP item: the item is encrypted.
constexpr unsigned long kEncryptedFlag = 0x1;
constexpr int kMethodStored = 0;
constexpr int kMethodDeflated = 8;

// The HRESULT of a file that cannot be opened, as the system's error gives it.
HRESULT OpenFailure(int error) {
  // EISDIR is passed in by CheckReadable itself, since a read-only open of a directory succeeds.
  switch (error) {
    case ENOENT:
      return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR:
      return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EISDIR:
      return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    default:
      return E_FAIL;
  }
}

// A package must be a regular file that can be read: anything else is refused
// with the system's reason, before the archive is looked at.
void CheckReadable(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Copied at once, because later library calls may overwrite errno.
    const int error = errno;
    throw HostError(std::strerror(error), OpenFailure(error));
  }
  struct stat found;
  const bool stated = fstat(fd, &found) == 0;
  // Closed before either throw below, so no path leaks the descriptor. If fstat failed, both
  // checks are skipped and minizip decides.
  close(fd);
  if (stated && S_ISDIR(found.st_mode))
    throw HostError(std::strerror(EISDIR), OpenFailure(EISDIR));
  if (stated && !S_ISREG(found.st_mode))
    throw HostError("is not a regular file", E_INVALIDARG);
}

}  // namespace

ZipArchive::ZipArchive(const std::string& path) {
  CheckReadable(path);
  file_ = unzOpen64(path.c_str());
  if (file_ == nullptr) {
    throw HostError("is not a ZIP archive, or its central directory is damaged", kInvalidPackage);
  }
  try {
    ReadDirectory();
  } catch (...) {
    // The destructor does not run for a constructor that throws.
    unzClose(file_);
    file_ = nullptr;
    throw;
  }
}

ZipArchive::~ZipArchive() {
  if (file_ != nullptr)
    unzClose(file_);
}

void ZipArchive::ReadDirectory() {
  unz_global_info64 global;
  if (unzGetGlobalInfo64(file_, &global) == UNZ_OK) {
    // The claimed entry count comes from the archive, so it is capped: a false count of billions
    // reserves no more than kMaxZipItems offsets.
    directory_.reserve(
        static_cast<size_t>(std::min<ZPOS64_T>(global.number_entry, host_limits::kMaxZipItems)));
  }
  int status = unzGoToFirstFile(file_);
  while (status == UNZ_OK) {
    // Tested before the entry is read, so exactly kMaxZipItems items pass and one more is refused.
    if (directory_.size() >= host_limits::kMaxZipItems) {
      throw HostError("has more than " + std::to_string(host_limits::kMaxZipItems) + " ZIP items",
                      kInvalidPackage);
    }
    unz_file_info64 info;
    if (!CurrentItem(&info, nullptr))
      throw HostError("has a damaged ZIP directory entry", kInvalidPackage);
    // Bounding names here lets CurrentItem use a fixed buffer.
    if (info.size_filename > host_limits::kMaxNameLength) {
      throw HostError("has a ZIP item name longer than " +
                          std::to_string(host_limits::kMaxNameLength) + " bytes",
                      kInvalidPackage);
    }
    unz64_file_pos position;
    // The position must equal the index the offset is about to get, because Read rebuilds
    // num_of_file from that index alone.
    if (unzGetFilePos64(file_, &position) != UNZ_OK || position.num_of_file != directory_.size())
      throw HostError("has a damaged ZIP directory entry", kInvalidPackage);
    directory_.push_back(position.pos_in_zip_directory);
    status = unzGoToNextFile(file_);
  }
  // Only the end-of-list status is a normal end; any other means the walk broke off early.
  if (status != UNZ_END_OF_LIST_OF_FILE) {
    throw HostError("has a damaged ZIP central directory", kInvalidPackage);
  }
  directory_.shrink_to_fit();
}

bool ZipArchive::CurrentItem(unz_file_info64* info, std::string* name) {
  char buffer[host_limits::kMaxNameLength + 1];
  if (unzGetCurrentFileInfo64(file_, info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    return false;
  }
  if (name != nullptr) {
    // minizip cuts a long name to the buffer but reports its full length, so assigning that length
    // without this test would read past the buffer.
    if (info->size_filename > host_limits::kMaxNameLength)
      return false;
    name->assign(buffer, info->size_filename);
  }
  return true;
}

void ZipArchive::ForEachItem(
    const std::function<void(size_t item, const std::string& name)>& onItem) {
  std::lock_guard<std::mutex> hold(lock_);
  std::string name;
  // An empty directory counts as a finished walk, without asking minizip for a first item.
  int status = directory_.empty() ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(file_);
  for (size_t item = 0; status == UNZ_OK; ++item) {
    unz_file_info64 info;
    if (item >= directory_.size() || !CurrentItem(&info, &name))
      throw HostError("has a damaged ZIP central directory", kInvalidPackage);
    // The lock is held and is not recursive, so onItem must not call Read or ForEachItem on this
    // archive.
    onItem(item, name);
    status = unzGoToNextFile(file_);
  }
  if (status != UNZ_END_OF_LIST_OF_FILE)
    throw HostError("has a damaged ZIP central directory", kInvalidPackage);
}

void ZipArchive::Read(size_t item,
                      uint64_t limit,
                      uint64_t before,
                      const std::function<void(uint64_t claimed)>& expect,
                      const Append& append) {
  std::lock_guard<std::mutex> hold(lock_);
  unz64_file_pos position;
  // at() throws std::out_of_range for an index outside the directory. Messages count from 1, so
  // item 0 is reported as "ZIP item 1".
  position.pos_in_zip_directory = directory_.at(item);
  position.num_of_file = item;
  if (unzGoToFilePos64(file_, &position) != UNZ_OK) {
    throw HostError("ZIP item " + std::to_string(item + 1) + " cannot be found again",
                    kInvalidPackage);
  }
  unz_file_info64 info;
  std::string name;
  if (!CurrentItem(&info, &name)) {
    throw HostError("ZIP item " + std::to_string(item + 1) + " has a damaged directory entry",
                    kInvalidPackage);
  }
  const std::string what = "ZIP item \"" + name + "\"";
  if (info.flag & kEncryptedFlag)
    throw HostError(what + " is encrypted", kInvalidPackage);
  if (info.compression_method != kMethodStored && info.compression_method != kMethodDeflated) {
    throw HostError(what + " uses compression method " + std::to_string(info.compression_method) +
                        ", which is neither stored nor deflated",
                    kInvalidPackage);
  }
  if (unzOpenCurrentFile(file_) != UNZ_OK) {
    throw HostError(what + " has a damaged local header", kInvalidPackage);
  }
  uint64_t count = 0;
  // Declared outside the try block because its last value is judged after the loop: 0 is the end
  // of the data, negative is a decoding error.
  int read = 0;
  try {
    if (expect)
      expect(info.uncompressed_size);
    uint8_t block[kReadBlock];
    while ((read = unzReadCurrentFile(file_, block, sizeof block)) > 0) {
      count += static_cast<uint64_t>(read);
      // With limit 1000 and before 900, this item may supply 100 bytes; a block that brings count
      // to 101 throws before it reaches append.
      if (before + count > limit) {
        throw HostError(what + " decompresses to more than " + std::to_string(limit) + " bytes",
                        kInvalidPackage);
      }
      // fetch_add returns the old total, so read is added again to get the new one. The total
      // covers every Read on this archive, and an item read twice counts twice.
      if (decompressed_.fetch_add(static_cast<uint64_t>(read)) + static_cast<uint64_t>(read) >
          host_limits::kMaxDecompressedBytes) {
        throw HostError("decompresses to more than " +
                            std::to_string(host_limits::kMaxDecompressedBytes) + " bytes in all",
                        kInvalidPackage);
      }
      append(block, static_cast<size_t>(read));
    }
  } catch (...) {
    // Whether a limit, expect or append threw, the item is closed so the shared handle is ready
    // for the next Read.
    unzCloseCurrentFile(file_);
    throw;
  }
  // minizip reports a CRC mismatch on closing, after the bytes have gone to append, so a caller
  // must discard them if Read throws.
  const int closed = unzCloseCurrentFile(file_);
  if (read < 0)
    throw HostError(what + " has damaged compressed data", kInvalidPackage);
  if (closed == UNZ_CRCERROR)
    throw HostError(what + " fails its CRC check", kInvalidPackage);
  if (count != info.uncompressed_size) {
    throw HostError(what + " holds " + std::to_string(count) + " bytes, not the " +
                        std::to_string(info.uncompressed_size) + " its directory entry gives",
                    kInvalidPackage);
  }
}
