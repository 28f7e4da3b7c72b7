/*
 * Turns the content-types markup into two lookup tables and answers from them. Parse scans the
 * markup once with a callback that returns nothing to go on or the text of a failure, and that
 * text ends up in a HostError. Find reads the finished tables and changes nothing.
 */
#include "xps/host/content_types.h"

#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/part_name.h"
#include "xps/host/text.h"
#include "xps/host/xml_scanner.h"

namespace {

constexpr char kContentTypesNamespace[] =
    "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr char kWhere[] = "[Content_Types].xml: ";

}  // namespace

ContentTypes ContentTypes::Parse(const std::vector<uint8_t>& markup) {
  ContentTypes types;
  size_t entries = 0;
  auto onStart = [&](const XmlElement& element) -> std::optional<std::string> {
    if (element.namespaceUri != kContentTypesNamespace) {
      return "element " + element.localName + " is not in the content-types namespace";
    }
    if (element.depth == 0) {
      if (element.localName != "Types")
        return std::string("the root element is not Types");
      // The root returns here, so it needs no ContentType and does not count as an entry.
      return std::nullopt;
    }
    if (element.depth > 1)
      return "element " + element.localName + " is nested too deep";
    // Defaults and Overrides share this count: entry 100,000 passes and the next one fails.
    if (++entries > host_limits::kMaxContentTypeEntries)
      return std::string("too many entries");
    const std::string* type = element.Attribute("ContentType");
    if (type == nullptr || type->empty()) {
      return element.localName + " without a ContentType";
    }
    if (element.localName == "Default") {
      const std::string* extension = element.Attribute("Extension");
      if (extension == nullptr || extension->empty()) {
        return std::string("Default without an Extension");
      }
      // emplace leaves an existing entry alone and reports false, so "PNG" after "png" is a
      // duplicate and fails the parse instead of replacing the first type.
      if (!types.defaults_.emplace(text::AsciiLower(*extension), *type).second) {
        return "two Defaults for the extension \"" + *extension + "\"";
      }
      return std::nullopt;
    }
    if (element.localName == "Override") {
      const std::string* name = element.Attribute("PartName");
      if (name == nullptr || !part_name::IsValid(*name)) {
        return std::string("Override without a valid PartName");
      }
      if (!types.overrides_.emplace(part_name::Key(*name), *type).second) {
        return "two Overrides for the part \"" + *name + "\"";
      }
      return std::nullopt;
    }
    return "unknown element " + element.localName;
  };
  if (std::optional<std::string> failure =
          XmlScanner::Scan(markup.data(), markup.size(), onStart)) {
    // The tables filled so far are a local object and go with the throw, so a caller never gets
    // half a list.
    throw HostError(kWhere + *failure, kInvalidPackage);
  }
  return types;
}

std::optional<std::string> ContentTypes::Find(const std::string& partName) const {
  // Overrides come first, so a part with its own entry keeps that type even when its extension has
  // a Default.
  if (auto found = overrides_.find(part_name::Key(partName)); found != overrides_.end()) {
    return found->second;
  }
  if (auto found = defaults_.find(part_name::Extension(partName)); found != defaults_.end()) {
    return found->second;
  }
  return std::nullopt;
}
