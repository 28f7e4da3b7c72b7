// CXDTicketContentId: names the content of an effective print ticket, so that a reader can
// tell that two tickets hold the same markup without reading either. A ticket that was
// loaded or merged has an origin of its own; a clone keeps the origin of the ticket it was
// made from and counts one clone step more. Two tickets of one id were thus cloned the same
// number of times from one ticket, and a clone is a fresh parse of its source's markup: they
// read alike. An id of origin 0 names nothing and matches nothing, itself included.
#pragma once

#include <cstdint>

class CXDTicketContentId {
 public:
  CXDTicketContentId() = default;
  // The id of a ticket of new content: origin is never 0 and never given twice.
  static CXDTicketContentId Origin(uint64_t origin) { return CXDTicketContentId(origin, 0); }

  // The id of a clone of a ticket of this id.
  CXDTicketContentId Cloned() const { return CXDTicketContentId(origin_, clones_ + 1); }
  bool IsKnown() const { return origin_ != 0; }
  // Known, and the same content.
  bool Matches(const CXDTicketContentId& other) const {
    return IsKnown() && origin_ == other.origin_ && clones_ == other.clones_;
  }

 private:
  CXDTicketContentId(uint64_t origin, uint64_t clones) : origin_(origin), clones_(clones) {}

  uint64_t origin_ = 0;
  uint64_t clones_ = 0;
};
