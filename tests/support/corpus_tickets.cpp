#include "tests/support/corpus_tickets.h"

#include <filesystem>

#include "tests/support/test_package.h"

namespace xps_test {

namespace {

std::vector<CorpusTicket> TicketParts(const std::filesystem::path& package) {
  std::vector<CorpusTicket> parts;
  const TestPackage zip(package.string());
  for (const std::string& part_name : zip.EntryNames()) {
    if (part_name.size() < 4 || part_name.compare(part_name.size() - 4, 4, ".xml") != 0)
      continue;
    std::string bytes = zip.Read(part_name);
    if (bytes.find(":PrintTicket") == std::string::npos)
      continue;
    parts.push_back({package.filename().string(), part_name, std::move(bytes)});
  }
  return parts;
}

}  // namespace

std::vector<CorpusTicket> CorpusTickets(const std::string& corpusDir) {
  std::vector<CorpusTicket> tickets;
  for (const auto& entry : std::filesystem::directory_iterator(corpusDir + "/real")) {
    if (entry.path().extension() != ".xps")
      continue;
    for (CorpusTicket& part : TicketParts(entry.path()))
      tickets.push_back(std::move(part));
  }
  return tickets;
}

}  // namespace xps_test
