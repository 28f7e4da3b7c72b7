// Reads markup from outside with libxml2's SAX interface, element by element, with
// no DTD, no entities beyond the predefined ones and no network, and a depth limit.
// Nothing is built in memory, so the cost does not grow with the size of a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct XmlElement {
  int depth = 0;  // 0 for the root
  std::string localName;
  std::string namespaceUri;
  // Qualified attribute names ("Source", "xml:lang") and their values, in document
  // order; namespace declarations are not listed.
  std::vector<std::pair<std::string, std::string>> attributes;

  // The value of an attribute by qualified name; empty when absent.
  const std::string* Attribute(const std::string& name) const;
};

class XmlErrorScope;

class XmlScanner {
 public:
  // Called for each start tag. Returning a message stops the scan with it.
  using StartHandler = std::function<std::optional<std::string>(const XmlElement&)>;

  // Scans the markup; empty on success, else what is wrong (with the line).
  static std::optional<std::string> Scan(const uint8_t* data,
                                         size_t size,
                                         const StartHandler& onStart);

  // A scan of markup that arrives in pieces, as it is read: Feed each piece in order,
  // then Finish.
  explicit XmlScanner(StartHandler onStart);
  ~XmlScanner();
  XmlScanner(const XmlScanner&) = delete;
  XmlScanner& operator=(const XmlScanner&) = delete;

  // Scans the next piece; false once the scan has stopped on a fault, after which
  // more pieces change nothing.
  bool Feed(const uint8_t* data, size_t size);
  // The end of the markup: empty on success, else what is wrong (with the line).
  std::optional<std::string> Finish();

 private:
  void NoteErrors(const XmlErrorScope& errors);
  void NoteRefusal();

  struct State;
  std::unique_ptr<State> state_;
};
