/*
 * Turns relationships markup into a list, checking each element as the scanner reaches it. The
 * first broken rule ends the parse with a HostError that names the relationships part, so a caller
 * never gets a partial list. OfType then filters that list.
 */
#include "xps/host/relationships.h"

#include <unordered_set>

#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/part_name.h"
#include "xps/host/xml_scanner.h"

namespace {
constexpr char kRelationshipsNamespace[] =
    "http://schemas.openxmlformats.org/package/2006/relationships";
}

Relationships Relationships::Parse(const std::string& source, const std::vector<uint8_t>& markup) {
  Relationships relationships;
  std::unordered_set<std::string> ids;
  // Answers nullopt to accept an element, or the reason to refuse it, which comes back as Scan's
  // failure.
  auto onStart = [&](const XmlElement& element) -> std::optional<std::string> {
    if (element.namespaceUri != kRelationshipsNamespace) {
      return "element " + element.localName + " is not in the relationships namespace";
    }
    if (element.depth == 0) {
      if (element.localName != "Relationships") {
        return std::string("the root element is not Relationships");
      }
      return std::nullopt;
    }
    // Only Relationship elements directly under the root are accepted; anything nested deeper is
    // refused whatever its name.
    if (element.depth > 1 || element.localName != "Relationship") {
      return "unexpected element " + element.localName;
    }
    // Tested before the element is added, so exactly kMaxRelationships are accepted and the next
    // one fails.
    if (relationships.all_.size() >= host_limits::kMaxRelationships) {
      return std::string("too many relationships");
    }
    const std::string* id = element.Attribute("Id");
    const std::string* type = element.Attribute("Type");
    const std::string* target = element.Attribute("Target");
    const std::string* mode = element.Attribute("TargetMode");
    if (id == nullptr || id->empty())
      return std::string("a Relationship without an Id");
    if (type == nullptr || type->empty())
      return "relationship " + *id + " has no Type";
    if (target == nullptr || target->empty())
      return "relationship " + *id + " has no Target";
    // insert answers false for an Id already seen, so a duplicate fails the whole part and does
    // not replace the earlier one.
    if (!ids.insert(*id).second)
      return "two relationships have the Id " + *id;
    Relationship relationship{*id, *type, *target, false, std::nullopt};
    // A missing TargetMode counts as Internal. The comparison is exact, so "external" in lower
    // case is refused.
    if (mode != nullptr && *mode != "Internal") {
      if (*mode != "External")
        return "relationship " + *id + " has the TargetMode " + *mode;
      relationship.external = true;
    } else {
      // Resolved against source, since a target may be relative to it. A target that names no part
      // is no error here: part stays empty, and whoever uses the relationship must check it.
      relationship.part = part_name::Resolve(source, *target);
    }
    relationships.all_.push_back(std::move(relationship));
    return std::nullopt;
  };
  if (std::optional<std::string> failure =
          XmlScanner::Scan(markup.data(), markup.size(), onStart)) {
    throw HostError(part_name::RelationshipsPartOf(source) + ": " + *failure, kInvalidPackage);
  }
  return relationships;
}

// The pointers refer into all_, in document order, so they must not outlive this object. A type
// that does not occur gives an empty vector.
std::vector<const Relationship*> Relationships::OfType(const std::string& type) const {
  std::vector<const Relationship*> matching;
  for (const Relationship& relationship : all_) {
    if (!relationship.external && relationship.type == type)
      matching.push_back(&relationship);
  }
  return matching;
}
