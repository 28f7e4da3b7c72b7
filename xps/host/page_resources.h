// The resources a page requires, in the order they were attached, with an index by
// the key of each name (part names compare without regard to ASCII case and
// percent-escapes), so that finding, replacing and removing one costs the same on a
// page of fifty thousand resources as on a page of two.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "xps/host/com_ref.h"
#include "xps/host/part_iterator.h"

class PageResources {
 public:
  struct Resource {
    std::string name;
    ComRef<IUnknown> part;
  };

  PageResources() = default;
  // Attaches each in order (see Attach): names of one key are one resource.
  explicit PageResources(std::vector<Resource> resources);

  // The resource whose name has the key (part_name::Key); null when there is none.
  const Resource* Find(const std::string& key) const;
  // Puts resource in the place of the one whose name has the same key, or at the end
  // when there is none. The resource it replaced is handed back, so that the caller
  // releases it outside its lock; empty when nothing was replaced.
  Resource Attach(Resource resource);
  // Takes out the resource whose name has the key and hands it back; nothing when
  // there is none.
  std::optional<Resource> Remove(const std::string& key);
  // The names and parts in their order.
  std::vector<PartIterator::Entry> Entries() const;

 private:
  using Order = std::list<Resource>;
  Order order_;
  std::unordered_map<std::string, Order::iterator> byKey_;
};
