// Random edits of a document, each followed by a look at the markup: whatever was built,
// moved, renamed, declared, undeclared or removed, the markup of the document and of any
// node reads back with the same qualified names, namespaces, attribute values and
// texts. Seeded and deterministic; a failure names the seed and the step.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/msxml/dom_fixture.h"

namespace dom_test {
namespace {

// At most 150 * 40 = 6000 edits run, and each is followed by two round trips, one of the document
// and one of a single element.
constexpr uint32_t kSeeds = 150;
constexpr int kStepsPerSeed = 40;
// Elements made or met, attached or not, beyond which no more are made.
constexpr size_t kMaxElements = 40;

// Few names, so that prefixes meet other URIs and names meet each other often.
const char* const kPrefixes[] = {"a", "b", "c"};
// Three prefixes over three URIs make rebinding common: a prefix bound to urn:1 on one element
// soon means urn:2 on a neighbour.
const char* const kUris[] = {"urn:1", "urn:2", "urn:3"};
const char* const kLocalNames[] = {"x", "y", "z"};
// The last two values cannot be written raw into an attribute: markup characters would end or
// break it, and a parser turns a raw tab or line end there into a space.
const char* const kValues[] = {"1", "two words", "a&b<c>\"d\"", "\ttab\nline\r"};

// Here urn:1 goes by two prefixes, a and c, and c is bound on its own element alone, so a move or
// an undeclaration can take a name out of reach of its declaration.
const char kStart[] =
    "<r xmlns='urn:3' xmlns:a='urn:1' xmlns:b='urn:2'>"
    "<a:x b:y='1'><b:z a:x='2'>text</b:z></a:x><y a:z='3'/><c:w xmlns:c='urn:1'/></r>";

// The edits work on a pool of elements that grows but does not shrink, so an element taken out of
// the tree can still be changed and put back. An edit that does not apply returns "nothing" and
// still counts as a step. All choices come from one generator, so adding, dropping or reordering a
// draw changes what every seed does.
class RandomEdits {
 public:
  // The five elements of kStart fill the pool before the first step, so AnyElement always has
  // something to choose from.
  explicit RandomEdits(uint32_t seed) : random_(seed), document_(Parse(kStart)) {
    ComRef<IXMLDOMNodeList> all;
    EXPECT_EQ(S_OK, document_->selectNodes(Bstr("//*"), all.Put()));
    LONG count = 0;
    all->get_length(&count);
    for (LONG i = 0; i < count; ++i) {
      ComRef<IXMLDOMNode> element;
      all->get_item(i, element.Put());
      elements_.push_back(element);
    }
  }

  IXMLDOMDocument2* document() const { return document_; }
  // One of the elements, attached or not.
  IXMLDOMNode* AnyElement() { return elements_[Pick(elements_.size())]; }

  // One random edit; its name, for the failure message.
  std::string Step() {
    // Move has two of the eleven numbers and every other edit has one; default is reached by 10
    // alone.
    switch (Pick(11)) {
      case 0:
        return Create();
      case 1:
      case 2:
        return Move();
      case 3:
        return Remove();
      case 4:
        return Declare();
      case 5:
        return Undeclare();
      case 6:
        return SetNamespacedAttribute();
      case 7:
        return SetAttributeByName();
      case 8:
        return RemoveAttribute();
      case 9:
        return ChangeDeclarationNode();
      default:
        return CloneOrText();
    }
  }

 private:
  // The count must not be zero, as the remainder would be undefined. The standard fixes the output
  // of mt19937 but not that of its distributions, so a plain remainder keeps a draw independent of
  // the library.
  size_t Pick(size_t count) { return static_cast<size_t>(random_() % count); }
  template <class T, size_t N>
  const T& PickOf(const T (&choices)[N]) {
    return choices[Pick(N)];
  }
  ComRef<IXMLDOMElement> AnyElementAs() {
    return ComRef<IXMLDOMNode>(AnyElement()).As<IXMLDOMElement>();
  }
  // The four possible names come about equally often: xmlns in one draw of four, and the other
  // three draws are shared by three prefixes.
  std::string Declaration() {
    return Pick(4) == 0 ? "xmlns" : std::string("xmlns:") + PickOf(kPrefixes);
  }

  std::string Create() {
    if (elements_.size() >= kMaxElements)
      return "nothing";
    const bool prefixed = Pick(3) != 0;
    const std::string name =
        prefixed ? std::string(PickOf(kPrefixes)) + ":" + PickOf(kLocalNames) : PickOf(kLocalNames);
    // An unprefixed name may be in no namespace; a prefixed one has its namespace.
    const std::string uri = !prefixed && Pick(3) == 0 ? "" : PickOf(kUris);
    // The new element has no parent yet; Move is the edit that can give it one.
    elements_.push_back(CreateNode(document_, NODE_ELEMENT, name, uri));
    return "create " + name + " in " + uri;
  }

  // Climbs from node to the top of its tree. Identities are compared, not pointers, since one node
  // may be reached through different interfaces. A detached top has no parent, which leaves the
  // reference null and ends the loop.
  static bool IsAncestorOrSelf(IXMLDOMNode* candidate, IXMLDOMNode* node) {
    ComRef<IXMLDOMNode> at(node);
    while (at) {
      if (IdentityOf(at) == IdentityOf(candidate))
        return true;
      ComRef<IXMLDOMNode> parent;
      at->get_parentNode(parent.Put());
      at = parent;
    }
    return false;
  }

  std::string Move() {
    IXMLDOMNode* child = AnyElement();
    IXMLDOMNode* parent = AnyElement();
    ComRef<IXMLDOMElement> root = Root(document_);
    // The root stays where it is, so the document keeps its element and Root has an answer in
    // later steps. A move into the node itself or below it would be refused, and insertBefore is
    // expected to succeed here.
    if (IdentityOf(child) == IdentityOf(root) || IsAncestorOrSelf(child, parent))
      return "nothing";
    ComRef<IXMLDOMNodeList> children;
    parent->get_childNodes(children.Put());
    LONG count = 0;
    children->get_length(&count);
    ComRef<IXMLDOMNode> before;
    // The count is tested first because Pick cannot choose out of none. The chosen child may be
    // the moved node itself, and that move has to succeed too.
    if (count > 0 && Pick(2) == 0)
      children->get_item(static_cast<LONG>(Pick(static_cast<size_t>(count))), before.Put());
    VARIANT reference;
    VariantInit(&reference);
    if (before) {
      reference.vt = VT_UNKNOWN;
      // The variant borrows the pointer from before, which outlives the call; clearing it would
      // release a reference it does not own.
      reference.punkVal = before.get();
    }
    EXPECT_EQ(S_OK, parent->insertBefore(child, reference, nullptr));
    return "move " + NameOf(child) + " under " + NameOf(parent);
  }

  std::string Remove() {
    IXMLDOMNode* child = AnyElement();
    ComRef<IXMLDOMNode> parent;
    // The parent is set only when the call gives S_OK, so a detached element must be ruled out
    // before the identities are compared. An element directly under the document is the root and
    // stays.
    if (child->get_parentNode(parent.Put()) != S_OK ||
        IdentityOf(parent) == IdentityOf(document_)) {
      return "nothing";
    }
    EXPECT_EQ(S_OK, parent->removeChild(child, nullptr));
    return "remove " + NameOf(child);
  }

  std::string Declare() {
    ComRef<IXMLDOMElement> element = AnyElementAs();
    const std::string name = Declaration();
    const std::string uri = PickOf(kUris);
    // A default namespace over an unprefixed element without namespace is refused.
    const HRESULT hr = element->setAttribute(Bstr(name), TextVariant(uri));
    // Only the name xmlns excuses a refusal: E_INVALIDARG for xmlns:a fails the test.
    EXPECT_TRUE(hr == S_OK || (hr == E_INVALIDARG && name == "xmlns")) << hr;
    return "declare " + name + "=" + uri + " on " + NameOf(element);
  }

  std::string Undeclare() {
    ComRef<IXMLDOMElement> element = AnyElementAs();
    const std::string name = Declaration();
    ComRef<IXMLDOMAttribute> declaration;
    // The node is kept before it comes off, so that ChangeDeclarationNode can later write to a
    // declaration no element has. Names below that used it must still read back.
    if (element->getAttributeNode(Bstr(name), declaration.Put()) == S_OK)
      declarations_.push_back(declaration);
    element->removeAttribute(Bstr(name));
    return "undeclare " + name + " on " + NameOf(element);
  }

  std::string SetNamespacedAttribute() {
    ComRef<IXMLDOMElement> element = AnyElementAs();
    const std::string name = std::string(PickOf(kPrefixes)) + ":" + PickOf(kLocalNames);
    const std::string uri = PickOf(kUris);
    ComRef<IXMLDOMAttribute> attribute =
        CreateNode(document_, NODE_ATTRIBUTE, name, uri).As<IXMLDOMAttribute>();
    EXPECT_EQ(S_OK, attribute->put_value(TextVariant(PickOf(kValues))));
    // The pair of prefix and URI is drawn without a look at the element, so a:x in urn:2 may land
    // where a means urn:1.
    EXPECT_EQ(S_OK, element->setAttributeNode(attribute, nullptr));
    return "attribute " + name + " in " + uri + " on " + NameOf(element);
  }

  std::string SetAttributeByName() {
    ComRef<IXMLDOMElement> element = AnyElementAs();
    // A prefixed name takes the namespace its prefix has where the element is.
    const bool prefixed = Pick(2) == 0;
    const std::string name =
        prefixed ? std::string(PickOf(kPrefixes)) + ":" + PickOf(kLocalNames) : PickOf(kLocalNames);
    EXPECT_EQ(S_OK, element->setAttribute(Bstr(name), TextVariant(PickOf(kValues))));
    ComRef<IXMLDOMAttribute> attribute;
    // For example, c:x set on the root of kStart finds no binding for c, which is declared further
    // down.
    if (prefixed && element->getAttributeNode(Bstr(name), attribute.Put()) == S_OK &&
        NamespaceOf(attribute).empty()) {
      // Bound nowhere, it has no namespace and no markup could give it one: left out.
      EXPECT_EQ(S_OK, element->removeAttribute(Bstr(name)));
      return "nothing";
    }
    return "set " + name + " on " + NameOf(element);
  }

  std::string RemoveAttribute() {
    ComRef<IXMLDOMElement> element = AnyElementAs();
    ComRef<IXMLDOMNamedNodeMap> attributes;
    element->get_attributes(attributes.Put());
    LONG count = 0;
    attributes->get_length(&count);
    if (count == 0)
      return "nothing";
    ComRef<IXMLDOMNode> attribute;
    // Declarations are in this map as well, so this edit may take one off without keeping it in
    // declarations_.
    attributes->get_item(static_cast<LONG>(Pick(static_cast<size_t>(count))), attribute.Put());
    const std::string name = NameOf(attribute);
    EXPECT_EQ(S_OK, element->removeAttribute(Bstr(name)));
    return "remove " + name + " of " + NameOf(element);
  }

  // A declaration node, attached or removed earlier, gets another URI.
  std::string ChangeDeclarationNode() {
    ComRef<IXMLDOMElement> element = AnyElementAs();
    ComRef<IXMLDOMAttribute> declaration;
    if (!declarations_.empty() && Pick(2) == 0) {
      declaration = declarations_[Pick(declarations_.size())];
    } else if (element->getAttributeNode(Bstr(Declaration()), declaration.Put()) != S_OK) {
      return "nothing";
    }
    const std::string uri = PickOf(kUris);
    const HRESULT hr = declaration->put_value(TextVariant(uri));
    EXPECT_TRUE(hr == S_OK || (hr == E_INVALIDARG && NameOf(declaration) == "xmlns")) << hr;
    return "set " + NameOf(declaration) + "=" + uri + " through its node";
  }

  std::string CloneOrText() {
    IXMLDOMNode* element = AnyElement();
    // With a full pool this falls through to the text edit. Only the top of a copy joins the pool,
    // not the elements below it.
    if (Pick(2) == 0 && elements_.size() < kMaxElements) {
      ComRef<IXMLDOMNode> copy;
      EXPECT_EQ(S_OK, element->cloneNode(VARIANT_TRUE, copy.Put()));
      elements_.push_back(copy);
      return "clone " + NameOf(element);
    }
    // New text replaces the children, so pool elements below this one lose their place while the
    // pool still holds them.
    EXPECT_EQ(S_OK, element->put_text(Bstr(PickOf(kValues))));
    return "text of " + NameOf(element);
  }

  std::mt19937 random_;
  ComRef<IXMLDOMDocument2> document_;
  std::vector<ComRef<IXMLDOMNode>> elements_;
  std::vector<ComRef<IXMLDOMAttribute>> declarations_;
};

TEST(DomRoundTrip, EveryMarkupReadsBackAfterRandomEdits) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    RandomEdits edits(seed);
    std::string history;
    for (int step = 1; step <= kStepsPerSeed; ++step) {
      history += "\n  " + edits.Step();
      const testing::AssertionResult document = ReadsBack(edits.document());
      // This choice draws from the same generator as the edits, so the check is part of the
      // sequence that a seed stands for.
      const testing::AssertionResult node = ReadsBack(edits.AnyElement());
      if (!document || !node) {
        ADD_FAILURE() << "seed " << seed << ", step " << step << ", after:" << history << "\n"
                      << (!document ? document.message() : node.message());
        break;
      }
    }
    // This also catches an expectation that failed inside an edit, which does not stop the
    // remaining steps of its seed.
    if (HasFailure())
      return;
  }
}

}  // namespace
}  // namespace dom_test
