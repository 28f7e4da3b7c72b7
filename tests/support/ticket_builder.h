// TicketBuilder: print tickets for tests, built feature by feature under the prefixes a
// test chooses: features with their options, sub-features, scored properties holding a
// Value or a ParameterRef to a ParameterInit at the root, and device properties.
//
//   TicketBuilder ticket(prefixes);
//   ticket.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "4in1").End().End();
//   ComRef<IXMLDOMDocument2> document = ticket.Load();
//
// A Feature opened by Feature, Zodm, Psk or Zo takes the scored properties and
// sub-features that follow until its End. Names are local names; the builder puts the
// prefix of their namespace in front, declared on the root or not.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/com_ref.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace xps_test {

// The namespace of a keyword name in a ticket; kNone writes the name bare.
enum class TicketNs { kPsk, kZodm, kZo, kNone };

// How a ticket names and declares its namespaces.
struct TicketPrefixes {
  std::string psf = "psf";
  std::string psk = "psk";
  std::string zodm = "zodm";
  std::string zo = "zo";
  std::string xsi = "xsi";
  std::string xsd = "xsd";
  // An undeclared prefix still stands in the names' text, as tickets that rely on a
  // reader's own declaration write them.
  bool declarePsk = true;
  bool declareZodm = true;
  bool declareZo = true;

  // The usual prefixes, every namespace declared.
  static TicketPrefixes Usual() { return {}; }
  // The framework bound to "p", the private namespaces to "dm" and "o", keywords to "k".
  static TicketPrefixes Unusual();
};

class TicketBuilder {
 public:
  explicit TicketBuilder(TicketPrefixes prefixes = TicketPrefixes());
  ~TicketBuilder();
  TicketBuilder(const TicketBuilder&) = delete;
  TicketBuilder& operator=(const TicketBuilder&) = delete;

  // Opens a Feature named ns:name holding an Option named optionNs:option; an empty
  // option gives an Option without a name.
  TicketBuilder& Feature(TicketNs ns,
                         const std::string& name,
                         const std::string& option,
                         TicketNs optionNs);
  // Shorthands: feature and option in the same namespace.
  TicketBuilder& Zodm(const std::string& name, const std::string& option);
  TicketBuilder& Psk(const std::string& name, const std::string& option);
  TicketBuilder& Zo(const std::string& name, const std::string& option);
  // Closes the innermost open Feature.
  TicketBuilder& End();

  // A ScoredProperty of the open Feature's Option holding a Value of that xsd type.
  TicketBuilder& Scored(TicketNs ns,
                        const std::string& name,
                        const std::string& value,
                        const std::string& type = "integer");
  // A ScoredProperty holding a ParameterRef to psk:parameter, and a ParameterInit of that
  // name holding the value at the root.
  TicketBuilder& ScoredRef(TicketNs ns,
                           const std::string& name,
                           const std::string& parameter,
                           const std::string& value,
                           const std::string& type = "integer");
  // A ParameterInit ns:name at the root.
  TicketBuilder& ParameterInit(TicketNs ns,
                               const std::string& name,
                               const std::string& value,
                               const std::string& type = "integer");
  // A Property at the root holding a Value.
  TicketBuilder& Property(TicketNs ns,
                          const std::string& name,
                          const std::string& value,
                          const std::string& type = "string");

  // The qualified name the builder writes for a name of that namespace.
  std::string Name(TicketNs ns, const std::string& name) const;
  const TicketPrefixes& Prefixes() const { return prefixes_; }

  // The ticket's markup, with the XML declaration.
  std::string Xml() const;
  // The ticket as a DOMDocument60; empty (and a test failure) when it does not load.
  ComRef<IXMLDOMDocument2> Load() const;

 private:
  struct Element;
  Element& Open();
  // A ScoredProperty in the open Feature's Option; null (and a test failure) without one.
  Element* AddScoredProperty(TicketNs ns, const std::string& name);
  Element& AddValue(Element& parent, const std::string& value, const std::string& type);
  std::string Tag(const std::string& localName) const;
  static void Write(const Element& element, std::string* xml);

  TicketPrefixes prefixes_;
  std::unique_ptr<Element> root_;
  // The open Features, innermost last; each is owned by its parent.
  std::vector<Element*> open_;
};

}  // namespace xps_test
