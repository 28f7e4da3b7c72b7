/*
 * Builds a tree of elements in memory and turns it into markup when Xml or Load is called. Calls
 * that open a Feature push it on a stack, and End pops it; the top of the stack decides where
 * sub-features and scored properties go, while parameters and device properties go to the root.
 * Misuse such as an End too many is a non-fatal test failure, and the chain of calls carries on.
 * Features still open are written complete, so Xml can be called at any time.
 */
#include "tests/support/ticket_builder.h"

#include <gtest/gtest.h>

#include "tests/support/dom_documents.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/framework/xml_escape.h"

namespace xps_test {

// One element of the markup. Children are held by pointer, so an Element keeps its address when
// its parent's list grows; the option pointer, the open_ stack and the references returned by Add
// rely on that.
struct TicketBuilder::Element {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<std::unique_ptr<Element>> children;
  // A Feature's Option, which holds its scored properties.
  Element* option = nullptr;

  Element& Add(const std::string& childTag) {
    children.push_back(std::make_unique<Element>());
    children.back()->tag = childTag;
    return *children.back();
  }
};

namespace {

// The escaper appends UTF-16, so the text is converted there and back to UTF-8.
std::string Escaped(const std::string& text) {
  std::u16string escaped;
  AppendXmlEscaped(Utf16Of(text), &escaped);
  return Utf8Of(escaped.data(), escaped.size());
}

}  // namespace

TicketPrefixes TicketPrefixes::Unusual() {
  TicketPrefixes prefixes;
  prefixes.psf = "p";
  prefixes.psk = "k";
  prefixes.zodm = "dm";
  prefixes.zo = "o";
  prefixes.xsi = "i";
  prefixes.xsd = "s";
  return prefixes;
}

// prefixes_ is initialised before the body runs, and Tag and the declarations read it rather than
// the parameter, which has been moved from.
TicketBuilder::TicketBuilder(TicketPrefixes prefixes)
    : prefixes_(std::move(prefixes)), root_(std::make_unique<Element>()) {
  root_->tag = Tag("PrintTicket");
  auto declare = [this](const std::string& prefix, const char* uri) {
    root_->attributes.emplace_back("xmlns:" + prefix, uri);
  };
  // The psf, xsi and xsd prefixes are declared unconditionally, since the builder's own tags and
  // type attributes use them.
  declare(prefixes_.psf, kPsfUri);
  if (prefixes_.declarePsk)
    declare(prefixes_.psk, kPskUri);
  declare(prefixes_.xsi, kXsiUri);
  declare(prefixes_.xsd, kXsdUri);
  if (prefixes_.declareZodm)
    declare(prefixes_.zodm, kZodmUri);
  if (prefixes_.declareZo)
    declare(prefixes_.zo, kZoUri);
  root_->attributes.emplace_back("version", "1");
}

// Defined here because destroying root_ needs the complete Element, which the header only
// declares.
TicketBuilder::~TicketBuilder() = default;

std::string TicketBuilder::Tag(const std::string& localName) const {
  return prefixes_.psf + ":" + localName;
}

// With the usual prefixes, kPsk and "Copies" give "psk:Copies", while kNone gives "Copies".
// Whether the prefix is declared makes no difference here.
std::string TicketBuilder::Name(TicketNs ns, const std::string& name) const {
  switch (ns) {
    case TicketNs::kPsk:
      return prefixes_.psk + ":" + name;
    case TicketNs::kZodm:
      return prefixes_.zodm + ":" + name;
    case TicketNs::kZo:
      return prefixes_.zo + ":" + name;
    case TicketNs::kNone:
      break;
  }
  return name;
}

// With no Feature open this is the root, so the same code adds top-level features and
// sub-features.
TicketBuilder::Element& TicketBuilder::Open() {
  return open_.empty() ? *root_ : *open_.back();
}

// The Option is added at once and remembered for later scored properties. A sub-feature becomes a
// sibling of that Option, not its child: Zodm("A", "ON").Zodm("B", "X") gives Feature zodm:A
// holding Option zodm:ON and then Feature zodm:B.
TicketBuilder& TicketBuilder::Feature(TicketNs ns,
                                      const std::string& name,
                                      const std::string& option,
                                      TicketNs optionNs) {
  Element& feature = Open().Add(Tag("Feature"));
  feature.attributes.emplace_back("name", Name(ns, name));
  feature.option = &feature.Add(Tag("Option"));
  if (!option.empty())
    feature.option->attributes.emplace_back("name", Name(optionNs, option));
  open_.push_back(&feature);
  return *this;
}

TicketBuilder& TicketBuilder::Zodm(const std::string& name, const std::string& option) {
  return Feature(TicketNs::kZodm, name, option, TicketNs::kZodm);
}

TicketBuilder& TicketBuilder::Psk(const std::string& name, const std::string& option) {
  return Feature(TicketNs::kPsk, name, option, TicketNs::kPsk);
}

TicketBuilder& TicketBuilder::Zo(const std::string& name, const std::string& option) {
  return Feature(TicketNs::kZo, name, option, TicketNs::kZo);
}

TicketBuilder& TicketBuilder::End() {
  EXPECT_FALSE(open_.empty()) << "End without an open Feature";
  // EXPECT does not stop the test, and pop_back on an empty vector is undefined, hence the second
  // check.
  if (!open_.empty())
    open_.pop_back();
  return *this;
}

TicketBuilder::Element& TicketBuilder::AddValue(Element& parent,
                                                const std::string& value,
                                                const std::string& type) {
  Element& element = parent.Add(Tag("Value"));
  // With the usual prefixes and type "integer" this writes xsi:type="xsd:integer". The value is
  // not checked against the type, so a test can build a mismatched one.
  element.attributes.emplace_back(prefixes_.xsi + ":type", prefixes_.xsd + ":" + type);
  element.text = value;
  return element;
}

// Adds to the innermost open Feature, so a property meant for the outer one must come before the
// sub-feature is opened or after its End.
TicketBuilder::Element* TicketBuilder::AddScoredProperty(TicketNs ns, const std::string& name) {
  EXPECT_FALSE(open_.empty()) << "a scored property belongs to an open Feature";
  if (open_.empty())
    return nullptr;
  Element& property = open_.back()->option->Add(Tag("ScoredProperty"));
  property.attributes.emplace_back("name", Name(ns, name));
  return &property;
}

TicketBuilder& TicketBuilder::Scored(TicketNs ns,
                                     const std::string& name,
                                     const std::string& value,
                                     const std::string& type) {
  if (Element* property = AddScoredProperty(ns, name))
    AddValue(*property, value, type);
  return *this;
}

// The value is stored apart from the property, joined by name: parameter "P" with value "5" puts a
// ParameterRef psk:P in the property and a ParameterInit psk:P holding 5 at the root. Each call
// adds its own ParameterInit, so using a parameter twice writes two. Without an open Feature
// neither is added.
TicketBuilder& TicketBuilder::ScoredRef(TicketNs ns,
                                        const std::string& name,
                                        const std::string& parameter,
                                        const std::string& value,
                                        const std::string& type) {
  Element* property = AddScoredProperty(ns, name);
  if (property == nullptr)
    return *this;
  Element& reference = property->Add(Tag("ParameterRef"));
  reference.attributes.emplace_back("name", Name(TicketNs::kPsk, parameter));
  return ParameterInit(TicketNs::kPsk, parameter, value, type);
}

TicketBuilder& TicketBuilder::ParameterInit(TicketNs ns,
                                            const std::string& name,
                                            const std::string& value,
                                            const std::string& type) {
  // Goes to the root even while Features are open, and leaves the stack as it is, so the chain can
  // go on inside the same Feature.
  Element& init = root_->Add(Tag("ParameterInit"));
  init.attributes.emplace_back("name", Name(ns, name));
  AddValue(init, value, type);
  return *this;
}

TicketBuilder& TicketBuilder::Property(TicketNs ns,
                                       const std::string& name,
                                       const std::string& value,
                                       const std::string& type) {
  Element& property = root_->Add(Tag("Property"));
  property.attributes.emplace_back("name", Name(ns, name));
  AddValue(property, value, type);
  return *this;
}

// Writes the element and then its children depth first, in the order they were added. No
// whitespace is put between elements, so the tree gains no stray text. Attribute values and text
// are escaped, tags are written as they are.
void TicketBuilder::Write(const Element& element, std::string* xml) {
  *xml += "<" + element.tag;
  for (const auto& [name, value] : element.attributes)
    *xml += " " + name + "=\"" + Escaped(value) + "\"";
  // An Option without properties becomes a single self-closing tag.
  if (element.children.empty() && element.text.empty()) {
    *xml += "/>";
    return;
  }
  *xml += ">" + Escaped(element.text);
  for (const auto& child : element.children)
    Write(*child, xml);
  *xml += "</" + element.tag + ">";
}

std::string TicketBuilder::Xml() const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  Write(*root_, &xml);
  return xml;
}

ComRef<IXMLDOMDocument2> TicketBuilder::Load() const {
  const std::string xml = Xml();
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(xml);
  // The markup is part of the failure message, and the caller still receives the empty reference,
  // so it must check before using it.
  EXPECT_TRUE(document) << "the built ticket does not load:\n" << xml;
  return document;
}

}  // namespace xps_test
