/*
 * Reads a print ticket file whole into memory under a size limit, then scans its XML for the right
 * root element and the number of elements, and only then hands the bytes on as StoredContent. A
 * file refused at any of these steps ends in a HostError whose text starts with the path.
 */
#include "xps/host/ticket_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/xml_scanner.h"
#include "xps/host/xps_names.h"

namespace ticket_file {

PartContent::BytesRef Load(const std::string& path) {
  // Opening a FIFO would wait for a writer: only a regular file is read.
  struct stat found;
  // When stat itself fails, the code goes on to fopen, whose error then gives the reason.
  if (stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
    throw HostError(path + ": cannot read the print ticket: " +
                        (S_ISDIR(found.st_mode) ? std::strerror(EISDIR) : "not a regular file"),
                    E_INVALIDARG);
  }
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    throw HostError(path + ": cannot open the print ticket: " + std::strerror(errno),
                    HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  }
  std::vector<uint8_t> bytes;
  uint8_t block[64 * 1024];
  size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
    // Tested before the insert, so bytes never grows past the limit; a file of exactly the limit
    // passes.
    if (bytes.size() + count > host_limits::kMaxTicketFileBytes) {
      throw HostError(path + ": the print ticket is larger than " +
                          std::to_string(host_limits::kMaxTicketFileBytes) + " bytes",
                      kInvalidPackage);
    }
    bytes.insert(bytes.end(), block, block + count);
  }
  // fread returns 0 at the end of the file and on an error alike. Without this test, a ticket cut
  // short by a read error would go on to the scan.
  if (std::ferror(file.get()) != 0) {
    throw HostError(path + ": cannot read the print ticket: " + std::strerror(errno), E_FAIL);
  }
  size_t elements = 0;
  auto onStart = [&elements](const XmlElement& element) -> std::optional<std::string> {
    // Depth 0 is the root. Its local name and namespace are compared, so the prefix the file uses
    // does not matter.
    if (element.depth == 0 && (element.localName != "PrintTicket" ||
                               element.namespaceUri != xps_names::kPrintSchemaFrameworkNamespace)) {
      return std::string("the root element is not a Print Schema PrintTicket (") +
             xps_names::kPrintSchemaFrameworkNamespace + ")";
    }
    if (++elements > host_limits::kMaxTicketElements) {
      return "the print ticket has more than " + std::to_string(host_limits::kMaxTicketElements) +
             " elements";
    }
    return std::nullopt;
  };
  if (std::optional<std::string> failure = XmlScanner::Scan(bytes.data(), bytes.size(), onStart))
    throw HostError(path + ": " + *failure, kInvalidPackage);
  // The bytes are moved only here, as the scan reads them in place.
  return StoredContent::Hold(std::move(bytes));
}

}  // namespace ticket_file
