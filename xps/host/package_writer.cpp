/*
 * Streams parts into a ZIP archive one after another and remembers only what later items need:
 * digests of the names, the Default list and a spool of Override elements. A part passes through
 * NoteWritten, OpenItem, WriteData, CloseItem and NoteContentType in that order, and one item is
 * closed before the next is opened. Finish has to come last, because the content types item is
 * built from what every earlier part noted. Failures leave as HostError; the destructor then
 * closes the archive without adding content types.
 */
#include "xps/host/package_writer.h"

#include <fcntl.h>
#include <minizip/ioapi.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include "xps/host/host_error.h"
#include "xps/host/part_name.h"
#include "xps/host/text.h"
#include "xps/host/xps_names.h"

namespace {

// Every failure to create or write the archive is reported with this one code, whatever minizip's
// own result was.
constexpr HRESULT kWriteFailed = STG_E_MEDIUMFULL;
// Items above this size need the ZIP64 extension.
constexpr uint64_t kZip32Limit = 0xFFFFFFFFull;
// minizip takes at most this many bytes per write.
constexpr size_t kWriteBlock = 1u << 20;
// Bytes of a part made piece by piece that are gathered before they go to minizip,
// which has a buffer of its own.
constexpr size_t kPieceBlock = 16 * 1024;
constexpr char kContentTypesItem[] = "[Content_Types].xml";

// The default case serves Compression_Normal. OpenItem never asks for the level of
// Compression_NotCompressed.
int LevelOf(EXpsCompressionOptions compression) {
  switch (compression) {
    case Compression_Fast:
      return Z_BEST_SPEED;
    case Compression_Small:
      return Z_BEST_COMPRESSION;
    default:
      return Z_DEFAULT_COMPRESSION;
  }
}

// minizip opens "the file" through this: a stream over a duplicate of the descriptor
// that opaque points to, which minizip closes when it is done. A new archive is only
// written, never read: a stream opened for reading too would read its buffer in again
// after each of the seeks with which minizip completes an entry's header.
voidpf ZCALLBACK OpenDescriptor(voidpf opaque, const void*, int) {
  // The duplicate shares its file offset with the caller's descriptor, so writing moves that
  // offset too, but closing the stream leaves the caller's descriptor open. The flag keeps the
  // duplicate from passing to a program started with exec.
  const int fd = fcntl(*static_cast<const int*>(opaque), F_DUPFD_CLOEXEC, 0);
  if (fd < 0)
    return nullptr;
  // fdopen does not truncate, even with mode "w", so the file must already be empty.
  std::FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr)
    close(fd);
  return stream;
}

}  // namespace

PackageWriter::PackageWriter(const std::string& path) : path_(path) {
  Begin(zipOpen64(path.c_str(), APPEND_STATUS_CREATE));
}

PackageWriter::PackageWriter(int fd, const std::string& name) : path_(name), fd_(fd) {
  // The stdio functions of minizip's own, over the stream opened here.
  zlib_filefunc64_def functions;
  fill_fopen64_filefunc(&functions);
  // Both fields are set after the fill, which would overwrite them. OpenDescriptor ignores the
  // file name it is passed and reaches the descriptor through opaque alone.
  functions.zopen64_file = OpenDescriptor;
  functions.opaque = &fd_;
  Begin(zipOpen2_64(name.c_str(), APPEND_STATUS_CREATE, nullptr, &functions));
}

// When this throws, the constructor has not completed and the destructor does not run; file_ is
// null then, so there is no archive to close.
void PackageWriter::Begin(zipFile file) {
  file_ = file;
  if (file_ == nullptr)
    throw HostError("cannot create " + path_, kWriteFailed);
  // Relationship parts always have their own Default.
  defaults_.emplace_back("rels", xps_names::kRelationshipsType);
  // WriteRelationships does not call NoteContentType, so this entry is what gives relationships
  // parts their type.
  defaultByExtension_.emplace("rels", xps_names::kRelationshipsType);
}

PackageWriter::~PackageWriter() {
  // Finish sets file_ to null, so a finished archive is not closed a second time.
  if (file_ != nullptr)
    zipClose(file_, nullptr);
}

bool PackageWriter::IsWritten(const std::string& name) const {
  if (written_.Contains(NameDigest::Of(name)))
    return true;
  // A relationships part may have no entry of its own, because WriteRelationships marks its source
  // instead. The name is therefore turned back into the key of its source, and the mark is looked
  // up there.
  const std::optional<std::string> source = part_name::RelationshipsSourceKey(name);
  return source && written_.IsMarked(NameDigest::OfKey(*source));
}

void PackageWriter::OpenItem(const std::string& name,
                             EXpsCompressionOptions compression,
                             bool zip64) {
  if (file_ == nullptr)
    throw HostError("the package is already finished", E_UNEXPECTED);
  // With dosDate left at zero minizip takes the time from tmz_date. tm_mon counts from zero, so
  // the zero left in it means January.
  zip_fileinfo info = {};
  info.tmz_date.tm_year = 1980;  // the earliest time a ZIP item can carry
  info.tmz_date.tm_mday = 1;
  const bool stored = compression == Compression_NotCompressed;
  // Part names begin with a slash and ZIP item names do not: "/Pages/1.fpage" becomes
  // "Pages/1.fpage", while "[Content_Types].xml" stays as it is.
  const std::string item = name[0] == '/' ? name.substr(1) : name;
  // zip64 must be decided before any data is written, because the local header goes out first and
  // has room for 64-bit sizes only when asked for it. Method 0 stores the bytes unchanged.
  if (zipOpenNewFileInZip64(file_, item.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            stored ? 0 : Z_DEFLATED, stored ? 0 : LevelOf(compression),
                            zip64 ? 1 : 0) != ZIP_OK) {
    throw HostError("cannot add " + name + " to " + path_, kWriteFailed);
  }
}

void PackageWriter::WriteData(const std::string& name, const uint8_t* data, size_t size) {
  // 2.5 MiB go out as blocks of 1, 1 and 0.5 MiB; a size of zero writes nothing. The bound on
  // count also means the cast to unsigned loses no bits.
  for (size_t offset = 0; offset < size; offset += kWriteBlock) {
    const size_t count = std::min(kWriteBlock, size - offset);
    if (zipWriteInFileInZip(file_, data + offset, static_cast<unsigned>(count)) != ZIP_OK) {
      throw HostError("cannot write " + name + " to " + path_ + " (disk full?)", kWriteFailed);
    }
  }
}

void PackageWriter::CloseItem(const std::string& name) {
  // Closing writes out what the compressor still holds and completes the header, so a full disk
  // may show up only here.
  if (zipCloseFileInZip(file_) != ZIP_OK) {
    throw HostError("cannot write " + name + " to " + path_ + " (disk full?)", kWriteFailed);
  }
}

// Records neither the name nor the content type; the caller has to see to both.
void PackageWriter::WriteItem(const std::string& name,
                              const std::string& bytes,
                              EXpsCompressionOptions compression) {
  OpenItem(name, compression, bytes.size() >= kZip32Limit);
  try {
    WriteData(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  } catch (...) {
    // The result of this close is dropped so that the first error is the one that reaches the
    // caller.
    zipCloseFileInZip(file_);
    throw;
  }
  CloseItem(name);
}

void PackageWriter::NoteWritten(const std::string& name) {
  // IsWritten also finds a relationships name known only by the mark on its source, which Insert
  // alone would miss. The name stays taken even if writing the part fails afterwards.
  if (IsWritten(name) || !written_.Insert(NameDigest::Of(name))) {
    throw HostError("two parts named " + name + " were sent",
                    HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
  }
}

void PackageWriter::NoteContentType(const std::string& name, const std::string& contentType) {
  // The first part with an extension sets its Default. If "/a.png" came as image/png, a later
  // "/b.png" of the same type adds nothing, but as image/jpeg it gets an Override. A part without
  // an extension always gets an Override.
  const std::string extension = part_name::Extension(name);
  if (!extension.empty()) {
    const auto found = defaultByExtension_.find(extension);
    if (found == defaultByExtension_.end()) {
      defaultByExtension_.emplace(extension, contentType);
      // The map serves lookups; the vector gives Finish the order of first use, as the map's
      // iteration order is unspecified.
      defaults_.emplace_back(extension, contentType);
      return;
    }
    if (found->second == contentType)
      return;
  }
  overrides_.Append("<Override PartName=\"" + text::XmlEscape(name) + "\" ContentType=\"" +
                    text::XmlEscape(contentType) + "\"/>");
}

void PackageWriter::WritePart(const std::string& name,
                              const std::string& contentType,
                              const StoredContent& content,
                              EXpsCompressionOptions compression) {
  NoteWritten(name);
  // The limit itself already counts as too large: in a 32-bit ZIP size field 0xFFFFFFFF means that
  // the real size is in the ZIP64 field.
  OpenItem(name, compression, content.size() >= kZip32Limit);
  try {
    content.ForEachBlock([&](const uint8_t* data, size_t size) { WriteData(name, data, size); });
  } catch (...) {
    zipCloseFileInZip(file_);
    throw;
  }
  CloseItem(name);
  // Noted only once the item is closed, so a part that failed leaves no Default or Override
  // behind.
  NoteContentType(name, contentType);
}

void PackageWriter::WritePart(const std::string& name,
                              const std::string& contentType,
                              const std::function<void(const Sink& sink)>& fill,
                              EXpsCompressionOptions compression) {
  NoteWritten(name);
  // Made pieces are lists of names, far below the size that needs ZIP64.
  OpenItem(name, compression, false);
  uint64_t total = 0;
  std::string pending;
  pending.reserve(kPieceBlock);
  auto write = [&](const std::string& bytes) {
    WriteData(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  };
  try {
    fill([&](const std::string& piece) {
      // Counted before the piece is buffered or written, so the item never reaches the size that
      // its header, opened without ZIP64, could not record.
      total += piece.size();
      if (total >= kZip32Limit)
        throw HostError(name + " would be larger than a ZIP item without ZIP64", kWriteFailed);
      // With 16000 bytes pending, a piece of 500 would make 16500, more than 16384: the 16000 are
      // written and the 500 start the next batch. A piece of 20000 also sends the pending bytes
      // out first and then goes out directly, which keeps the order.
      if (pending.size() + piece.size() > kPieceBlock) {
        write(pending);
        pending.clear();
      }
      if (piece.size() > kPieceBlock)
        write(piece);
      else
        pending += piece;
    });
    // Writes the last batch, which no later piece would push out; an empty one writes nothing.
    write(pending);
  } catch (...) {
    zipCloseFileInZip(file_);
    throw;
  }
  CloseItem(name);
  NoteContentType(name, contentType);
}

void PackageWriter::WriteRelationships(const std::string& source, const std::vector<Link>& links) {
  if (links.empty())
    return;
  std::string markup =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (size_t i = 0; i < links.size(); ++i) {
    // The index makes each Id unique within this part: R0, R1 and so on.
    markup += "<Relationship Id=\"R" + std::to_string(i) + "\" Type=\"" +
              text::XmlEscape(links[i].type) + "\" Target=\"" + text::XmlEscape(links[i].target) +
              "\"/>";
  }
  markup += "</Relationships>";
  const std::string name = part_name::RelationshipsPartOf(source);
  // Finds both traces an earlier call can leave: the mark on the source, or the name's own entry.
  if (IsWritten(name))
    throw HostError("the relationships of " + source + " were written twice", E_UNEXPECTED);
  // The package's own relationships, or those of a part not written here, take
  // an entry of their own.
  if (!written_.Mark(NameDigest::Of(source)))
    written_.Insert(NameDigest::Of(name));
  WriteItem(name, markup, Compression_Normal);
}

void PackageWriter::Finish() {
  std::string markup =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  for (const auto& [extension, type] : defaults_) {
    markup += "<Default Extension=\"" + text::XmlEscape(extension) + "\" ContentType=\"" +
              text::XmlEscape(type) + "\"/>";
  }
  OpenItem(kContentTypesItem, Compression_Normal, false);
  try {
    const auto write = [this](const std::string& piece) {
      WriteData(kContentTypesItem, reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
    };
    write(markup);
    // The Override elements go from the spool to the item piece by piece, so the whole list is
    // never joined in memory.
    overrides_.ForEachPiece(write);
    write("</Types>");
  } catch (...) {
    zipCloseFileInZip(file_);
    throw;
  }
  CloseItem(kContentTypesItem);
  const int closed = zipClose(file_, nullptr);
  // zipClose frees its handle even when it fails. Clearing file_ before the check keeps the
  // destructor from using it again, and makes a later OpenItem throw.
  file_ = nullptr;
  if (closed != ZIP_OK)
    throw HostError("cannot finish " + path_ + " (disk full?)", kWriteFailed);
}
