// Writes the output package with minizip: each part once, its relationships, and
// "[Content_Types].xml" at the end, with a Default per extension and an Override
// for each part whose type differs from its extension's Default. Item times are
// fixed, so the same job gives the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <minizip/zip.h>

#include "xps/host/name_digest_set.h"
#include "xps/host/stored_content.h"
#include "xps/host/text_spool.h"
#include "xps/platform/pipeline/xps_parts.h"

class PackageWriter {
 public:
  struct Link {
    std::string type;
    std::string target;  // a part name
  };

  // Creates the archive at path; HostError when it cannot.
  explicit PackageWriter(const std::string& path);
  // Writes the archive into the open, empty file fd (which stays the caller's), named
  // name in messages; HostError when it cannot.
  PackageWriter(int fd, const std::string& name);
  // An archive not finished is closed as it is; its file is the caller's to remove.
  ~PackageWriter();
  PackageWriter(const PackageWriter&) = delete;
  PackageWriter& operator=(const PackageWriter&) = delete;

  bool IsWritten(const std::string& name) const;
  // Writes a part; HostError when the name was written before or writing fails
  // (or its content, in a temporary file, cannot be read).
  void WritePart(const std::string& name,
                 const std::string& contentType,
                 const StoredContent& content,
                 EXpsCompressionOptions compression);
  // Writes a part made piece by piece: fill hands each piece to the sink it is
  // given, in order, so that a long list is never held whole.
  using Sink = std::function<void(const std::string& piece)>;
  void WritePart(const std::string& name,
                 const std::string& contentType,
                 const std::function<void(const Sink& sink)>& fill,
                 EXpsCompressionOptions compression);
  // Writes the relationships part of source ("/" for the package); nothing when
  // there are no links.
  void WriteRelationships(const std::string& source, const std::vector<Link>& links);
  // Writes the content types and closes the archive.
  void Finish();

 private:
  // Takes the archive minizip opened; HostError when it opened none.
  void Begin(zipFile file);
  void WriteItem(const std::string& name,
                 const std::string& bytes,
                 EXpsCompressionOptions compression);
  void OpenItem(const std::string& name, EXpsCompressionOptions compression, bool zip64);
  void WriteData(const std::string& name, const uint8_t* data, size_t size);
  void CloseItem(const std::string& name);
  void NoteWritten(const std::string& name);
  void NoteContentType(const std::string& name, const std::string& contentType);

  std::string path_;  // the archive as messages name it
  int fd_ = -1;       // the file written, when it was given open
  zipFile file_ = nullptr;
  // The names written. A part whose relationships were written is marked instead
  // of holding its relationships part name too: a page then costs one entry.
  NameDigestSet written_;
  std::vector<std::pair<std::string, std::string>> defaults_;  // extension, type; in order
  std::unordered_map<std::string, std::string> defaultByExtension_;
  // The Override elements, written as each part is noted.
  TextSpool overrides_;
};
