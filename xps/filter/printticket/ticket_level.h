// The print-ticket level of a read or a merge.
#pragma once

// A merge is scoped by the level of the part whose ticket is merged: job features are
// dropped from document and page tickets, document features from page tickets.
enum TicketLevel : int {
  kTicketLevelPage = 0,
  kTicketLevelDocument = 1,
  kTicketLevelJob = 2,
};
