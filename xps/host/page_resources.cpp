/*
 * Keeps the resources in a list and maps each key to its list position. List iterators stay valid
 * while other elements come and go, so the two stay in step as long as both change together.
 */
#include "xps/host/page_resources.h"

#include <utility>

#include "xps/host/part_name.h"

PageResources::PageResources(std::vector<Resource> resources) {
  for (Resource& resource : resources)
    Attach(std::move(resource));
}

const PageResources::Resource* PageResources::Find(const std::string& key) const {
  const auto found = byKey_.find(key);
  return found == byKey_.end() ? nullptr : &*found->second;
}

PageResources::Resource PageResources::Attach(Resource resource) {
  std::string key = part_name::Key(resource.name);
  if (const auto found = byKey_.find(key); found != byKey_.end()) {
    // The swap keeps the list position and the map entry, while the new spelling of the name
    // replaces the old one.
    std::swap(*found->second, resource);
    return resource;
  }
  const Order::iterator placed = order_.insert(order_.end(), std::move(resource));
  try {
    byKey_.emplace(std::move(key), placed);
  } catch (...) {
    order_.erase(placed);  // no entry of the order without its key
    throw;
  }
  return Resource();
}

std::optional<PageResources::Resource> PageResources::Remove(const std::string& key) {
  const auto found = byKey_.find(key);
  if (found == byKey_.end())
    return std::nullopt;
  // Moved out first, since erasing the list element destroys it. The map entry goes last because
  // it holds the iterator.
  Resource removed = std::move(*found->second);
  order_.erase(found->second);
  byKey_.erase(found);
  return removed;
}

std::vector<PartIterator::Entry> PageResources::Entries() const {
  std::vector<PartIterator::Entry> entries;
  entries.reserve(byKey_.size());
  for (const Resource& resource : order_)
    entries.emplace_back(resource.name, resource.part);
  return entries;
}
