// The index of a ticket answers every path as XPath over the document does, on tickets
// with repeated names, elements of other namespaces, names full of quotes, and after nodes
// were added and removed; and its child lists stay the document's.
#include "xps/filter/printticket/ticket_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/printticket/print_schema_node_kind.h"

namespace {

using namespace xps_test;

// The last three names hold a double quote, a single quote and both, which leads Literal through
// each of its three forms. AnyName draws an index below 5, so the two must change together.
const char* const kNames[] = {"psk:A", "psk:B", "a\"b", "it's", "x'y\"z"};
// AnyKind draws an index below 7, the length of this list.
const PrintSchemaNodeKind kKinds[] = {kNodeFeature,  kNodeOption,        kNodeScoredProperty,
                                      kNodeProperty, kNodeParameterInit, kNodeParameterRef,
                                      kNodeValue};
constexpr char kOtherUri[] = "urn:other";

// Only quotes are replaced, so the names above must not hold an ampersand or a less-than sign,
// which would break the generated markup.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"')
      out += "&quot;";
    else if (c == '\'')
      out += "&apos;";
    else
      out += c;
  }
  return out;
}

// An XPath string literal that stands for text, whatever quotes it holds.
std::string Literal(const std::string& text) {
  if (text.find('"') == std::string::npos)
    return "\"" + text + "\"";
  if (text.find('\'') == std::string::npos)
    return "'" + text + "'";
  // XPath 1.0 has no escape inside a literal, so a text with both quotes is joined from pieces:
  // x'y"z becomes concat("x'y", '"', "z"). This point is reached only with a double quote present,
  // so concat gets at least the two arguments it needs.
  std::string out = "concat(\"";
  for (char c : text)
    out += c == '"' ? std::string("\", '\"', \"") : std::string(1, c);
  return out + "\")";
}

// One generator makes the ticket and then picks the paths and the edits, so a seed fixes a whole
// run. The distribution's results may differ between standard libraries, so a seed repeats its run
// only with the same one.
class RandomTicket {
 public:
  explicit RandomTicket(unsigned seed) : random_(seed) {}

  std::string Make() {
    std::string body;
    // The last top-level element is finished with all its descendants, so the ticket may hold more
    // than 40. The count is not reset: a second call would return a root without children.
    while (elements_ < 40)
      body += Element(0);
    return "<psf:PrintTicket xmlns:psf=\"" + std::string(kPsfUri) + "\" xmlns:other=\"" +
           kOtherUri + "\" xmlns:q=\"" + kOtherUri + "\">" + body + "</psf:PrintTicket>";
  }

  // The upper bound of the distribution is inclusive, hence n - 1; n must be at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  const char* AnyName() { return kNames[Below(5)]; }
  PrintSchemaNodeKind AnyKind() { return kKinds[Below(7)]; }
  std::string NextId() { return "n" + std::to_string(ids_++); }

 private:
  std::string Element(int depth) {
    ++elements_;
    // One element in twenty is a Feature of another namespace and one in twenty has an unknown
    // name. No path step can select them, but the index must still keep them among the children.
    const int pick = Below(20);
    std::string tag = "psf:" + Narrow(PrintSchemaElementName(AnyKind()));
    if (pick == 0)
      tag = "other:Feature";
    else if (pick == 1)
      tag = "psf:Unknown";
    std::string attributes = " id=\"" + NextId() + "\"";
    if (Below(10) != 0)
      attributes += " name=\"" + Escaped(AnyName()) + "\"";
    // An attribute called name in another namespace must not satisfy @name, least of all on an
    // element without a plain name.
    if (Below(10) == 0)
      attributes += " q:name=\"" + Escaped(AnyName()) + "\"";
    std::string children;
    // Depths run from 0 to 3, so recursion ends at the fourth level below the root. The comments
    // mixed in are child nodes that are not elements.
    if (depth < 3) {
      for (int n = Below(4); n > 0; --n)
        children += Below(8) == 0 ? "<!--c-->" : Element(depth + 1);
    }
    return "<" + tag + attributes + ">" + children + "</" + tag + ">";
  }

  std::mt19937 random_;
  int elements_ = 0;
  int ids_ = 0;
};

std::string IdOf(IXMLDOMNode* node) {
  return ElementAttribute(node, "id");
}

// What the DOM's own XPath selects for the path.
std::string SelectedByXPath(IXMLDOMDocument2* document, const CXDTicketPath& path) {
  std::string xpath = "/psf:PrintTicket";
  for (const CXDTicketStep& step : path) {
    // A step without a name adds no predicate and so matches any element of its kind; one named
    // psk:A adds [@name = "psk:A"].
    xpath += "/psf:" + Narrow(PrintSchemaElementName(step.kind));
    if (!step.name.empty())
      xpath += "[@name = " + Literal(Narrow(step.name.c_str())) + "]";
  }
  ComRef<IXMLDOMNode> node;
  BSTR query = SysAllocString(Utf16Of(xpath).c_str());
  const HRESULT hr = document->selectSingleNode(query, node.Put());
  SysFreeString(query);
  // A query that finds nothing is no failure in MSXML. A query that cannot be run gives a text
  // that no id equals, so the comparison fails and shows the query.
  return FAILED(hr) ? "#failed " + xpath : IdOf(node.get());
}

std::string SelectedByIndex(const CXDTicketIndex& index, const CXDTicketPath& path) {
  const CXDTicketIndex::Node* node = index.Find(path);
  // The dash stands for nothing found. SelectedByXPath must give the same text when its node is
  // null, or a miss on both sides would not compare equal.
  return node == nullptr ? "-" : IdOf(node->dom);
}

// The psf prefix in a query is resolved through SelectionNamespaces, not through the declarations
// in the ticket, so this must run before the first selectSingleNode.
void SetSelectionNamespaces(IXMLDOMDocument2* document) {
  const std::u16string names[][2] = {
      {u"SelectionLanguage", u"XPath"},
      {u"SelectionNamespaces", u"xmlns:psf='" + Utf16Of(kPsfUri) + u"'"}};
  for (const auto& name : names) {
    BSTR property = SysAllocString(name[0].c_str());
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(name[1].c_str());
    document->setProperty(property, value);
    // Clearing the variant frees the string it holds; the property name is a separate string and
    // is freed on its own.
    VariantClear(&value);
    SysFreeString(property);
  }
}

// The path of a node the index holds, each step named or not at random: a path that
// selects something, the node or one before it.
CXDTicketPath PathTo(const CXDTicketIndex::Node* node, RandomTicket* random) {
  CXDTicketPath path;
  // The walk goes from the node up, so each step is put in front. It stops at the node without a
  // parent, because the root is not a step of the path.
  for (; node->parent != nullptr; node = node->parent) {
    const std::string name = ElementAttribute(node->dom, "name");
    const bool named = random->Below(3) != 0 && name != "-";
    path.emplace(path.begin(), node->kind, named ? Utf16Of(name).c_str() : u"");
  }
  return path;
}

// Every node of the index, root first.
void Collect(CXDTicketIndex::Node* node, std::vector<CXDTicketIndex::Node*>* nodes) {
  nodes->push_back(node);
  for (CXDTicketIndex::Node* child : node->children)
    Collect(child, nodes);
}

// The child lists of the index are the document's, node for node.
void ExpectChildListsAreTheDocuments(CXDTicketIndex::Node* node) {
  std::vector<std::string> fromDocument;
  ComRef<IXMLDOMNode> child;
  node->dom->get_firstChild(child.Put());
  while (child) {
    BSTR name = nullptr;
    child->get_nodeName(&name);
    // Comments have no id, so the node name is part of the label and tells them from elements.
    fromDocument.push_back(Narrow(name) + "#" + IdOf(child.get()));
    SysFreeString(name);
    ComRef<IXMLDOMNode> next;
    child->get_nextSibling(next.Put());
    // The sibling is fetched into a reference of its own, so the current node stays alive during
    // the call.
    child = next;
  }
  std::vector<std::string> fromIndex;
  for (CXDTicketIndex::Node* c : node->children) {
    BSTR name = nullptr;
    c->dom->get_nodeName(&name);
    fromIndex.push_back(Narrow(name) + "#" + IdOf(c->dom));
    SysFreeString(name);
  }
  // A fatal failure leaves only this call, so the callers still go on to the other subtrees.
  ASSERT_EQ(fromDocument, fromIndex) << IdOf(node->dom);
  for (CXDTicketIndex::Node* c : node->children)
    ExpectChildListsAreTheDocuments(c);
}

// A new framework element of any kind and name, with its own id, appended to parent in the
// document and in the index.
void AppendElement(IXMLDOMDocument2* document,
                   CXDTicketIndex* index,
                   CXDTicketIndex::Node* parent,
                   RandomTicket* random) {
  const PrintSchemaNodeKind kind = random->AnyKind();
  VARIANT type;
  VariantInit(&type);
  type.vt = VT_I4;
  type.lVal = NODE_ELEMENT;
  BSTR name = SysAllocString((u"psf:" + std::u16string(PrintSchemaElementName(kind))).c_str());
  BSTR uri = SysAllocString(Utf16Of(kPsfUri).c_str());
  ComRef<IXMLDOMNode> node;
  // The node is created with its namespace URI, since the prefix alone would not let psf:-queries
  // or the index take it for a framework element.
  ASSERT_EQ(S_OK, document->createNode(type, name, uri, node.Put()));
  SysFreeString(name);
  SysFreeString(uri);
  ComRef<IXMLDOMElement> element;
  node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.Put()));
  const std::pair<std::u16string, std::u16string> attributes[] = {
      {u"id", Utf16Of(random->NextId() + "new")}, {u"name", Utf16Of(random->AnyName())}};
  for (const auto& attribute : attributes) {
    BSTR attributeName = SysAllocString(attribute.first.c_str());
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(attribute.second.c_str());
    element->setAttribute(attributeName, value);
    VariantClear(&value);
    SysFreeString(attributeName);
  }
  // Both sides add the node as the last child, so the order of siblings, which decides the first
  // match, stays the same in the document and the index.
  ASSERT_EQ(S_OK, parent->dom->appendChild(node.get(), nullptr));
  ASSERT_EQ(S_OK, index->Append(parent, node.get()));
}

TEST(TicketIndexTest, SelectsWhatXPathSelectsAsTheTicketChanges) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    RandomTicket random(seed);
    const std::string xml = random.Make();
    ComRef<IXMLDOMDocument2> document = LoadDocumentXml(xml);
    ASSERT_TRUE(document) << xml;
    SetSelectionNamespaces(document.get());
    ComRef<IXMLDOMElement> root;
    ASSERT_EQ(S_OK, document->get_documentElement(root.Put()));
    CXDTicketIndex index;
    ASSERT_EQ(S_OK, index.Build(root.get()));

    for (int round = 0; round < 3; ++round) {
      // The list is gathered anew each round, because the edits at the end of the round before
      // took nodes out and put others in.
      std::vector<CXDTicketIndex::Node*> nodes;
      Collect(index.Root(), &nodes);
      // The nodes a path of steps can reach: selectable, below the root or such a node.
      std::vector<CXDTicketIndex::Node*> reachable;
      for (CXDTicketIndex::Node* node : nodes) {
        // A node counts only if the climb to the root passes selectable nodes alone. A Feature
        // below a psf:Unknown element is left out, as no path can step through its parent.
        const CXDTicketIndex::Node* up = node;
        while (up != index.Root() && up->selectable)
          up = up->parent;
        if (node != index.Root() && up == index.Root())
          reachable.push_back(node);
      }
      for (int n = 0; n < 40; ++n) {
        CXDTicketPath path;
        // Even turns take a path built from an existing node, so that many queries hit something;
        // odd turns take one to four random steps, which often miss.
        if (n % 2 == 0 && !reachable.empty()) {
          const int pick = random.Below(static_cast<int>(reachable.size()));
          path = PathTo(reachable[static_cast<size_t>(pick)], &random);
        } else {
          for (int steps = 1 + random.Below(4); steps > 0; --steps) {
            const bool named = random.Below(3) != 0;
            path.emplace_back(random.AnyKind(), named ? Utf16Of(random.AnyName()).c_str() : u"");
          }
        }
        ASSERT_EQ(SelectedByXPath(document.get(), path), SelectedByIndex(index, path)) << xml;
      }
      ExpectChildListsAreTheDocuments(index.Root());
      // Take some framework elements out, and put new ones in, as the merge does.
      for (int n = 0; n < 4; ++n) {
        CXDTicketIndex::Node* node =
            nodes[static_cast<size_t>(random.Below(static_cast<int>(nodes.size())))];
        // The list dates from before the edits, so a pick may already have been removed in this
        // loop. Its parent is read all the same, so nodes must stay readable after Remove.
        if (node == index.Root() || node->parent == nullptr)
          continue;
        if (random.Below(2) == 0 && node->selectable) {
          ComRef<IXMLDOMNode> removed;
          // The document goes first, while the index node still leads to its DOM parent. The
          // removed reference keeps the DOM node alive until the index has let go of it too.
          ASSERT_EQ(S_OK, node->parent->dom->removeChild(node->dom, removed.Put()));
          index.Remove(node);
        } else if (node->selectable) {
          AppendElement(document.get(), &index, node, &random);
        }
      }
    }
  }
}

TEST(TicketIndexTest, AnEmptyPathIsTheRootAndAnUnbuiltIndexFindsNothing) {
  CXDTicketIndex unbuilt;
  // Without Build there is no root to hand out, so even the empty path gives null.
  EXPECT_EQ(nullptr, unbuilt.Find({}));
  ComRef<IXMLDOMDocument2> document =
      LoadDocumentXml(TicketXml(PskFeature("PageMediaSize", "ISOA4")));
  ComRef<IXMLDOMElement> root;
  ASSERT_EQ(S_OK, document->get_documentElement(root.Put()));
  CXDTicketIndex index;
  ASSERT_EQ(S_OK, index.Build(root.get()));
  EXPECT_EQ(index.Root(), index.Find({}));
  EXPECT_EQ(E_POINTER, index.Build(nullptr));
}

}  // namespace
