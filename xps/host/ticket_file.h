// A print ticket file named on the command line (--ticket, --job-ticket), read
// whole and checked to be a Print Schema PrintTicket before any work begins.
#pragma once

#include <string>

#include "xps/host/part_content.h"

namespace ticket_file {

// The bytes of the ticket; HostError naming the file and what is wrong.
PartContent::BytesRef Load(const std::string& path);

}  // namespace ticket_file
