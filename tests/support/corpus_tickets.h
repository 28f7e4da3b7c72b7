// The print tickets inside the real XPS documents of the corpus, read in place.
#pragma once

#include <string>
#include <vector>

namespace xps_test {

struct CorpusTicket {
  std::string package;  // the package's file name
  std::string name;     // the part's name in the package
  std::string bytes;
};

// Every part of every package in the "real" folder of the corpus whose markup has a
// PrintTicket element.
std::vector<CorpusTicket> CorpusTickets(const std::string& corpusDir);

}  // namespace xps_test
