/*
 * Tests how CXDNamespaceMerger brings the prefixes of a delta ticket in line with those of a base
 * ticket. The first tests work on declaration lists and plain names: BuildPrefixRemap decides
 * which prefixes change, and RenamePrefix applies such a change to one name. The later ones load
 * two whole documents, run Reconcile and query both afterwards, because the delta is rewritten
 * while the base can gain declarations and, for some prefixes, be renamed too.
 */
#include "xps/filter/printticket/namespace_merger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "xps/filter/printticket/ticket_merge.h"

namespace {

using namespace xps_test;

// The trailing space lets several declarations be joined with + inside one start tag.
std::string Decl(const std::string& prefix, const std::string& uri) {
  return "xmlns:" + prefix + "=\"" + uri + "\" ";
}

std::string Ticket(const std::string& declarations, const std::string& features = "") {
  return TicketWith(Decl("psf", kPsfUri) + declarations, features);
}

// The text of the declaration attribute, or "-" when the root lacks it.
std::string Declared(IXMLDOMDocument2* document, const std::string& name) {
  return RootAttribute(document, name);
}

// Keeps both documents alive next to the result so that a test can query them after the merger is
// gone. The result starts as E_FAIL, so a ticket that did not load fails the test's first
// assertion.
struct Reconciled {
  ComRef<IXMLDOMDocument2> base;
  ComRef<IXMLDOMDocument2> delta;
  HRESULT result = E_FAIL;
};

// The order of the arguments matters: the first ticket sets the prefixes and the second adapts to
// them.
Reconciled Reconcile(const std::string& base, const std::string& delta) {
  Reconciled r;
  r.base = LoadDocumentXml(base);
  r.delta = LoadDocumentXml(delta);
  CXDNamespaceMerger merger;
  if (r.base && r.delta)
    r.result = merger.Reconcile(r.base, r.delta);
  return r;
}

// ---- the remap, on declaration lists alone ----

struct RemapCase {
  // The pairs are declaration name and URI, in list order. Order counts, because it decides which
  // reference entry wins and which number a clash gets.
  const char* title;
  std::vector<std::pair<const char16_t*, const char16_t*>> reference;
  std::vector<std::pair<const char16_t*, const char16_t*>> subject;
  std::string expected;  // "old>new@uri;" per entry
};

TEST(NamespaceMergerTest, BuildPrefixRemapTable) {
  const char16_t* psf =
      u"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
  // An entry is looked up by URI first. If the reference has that URI under another prefix, the
  // subject takes that prefix. If the URI is new but its prefix is in use, the subject gets a
  // generated one: q bound to u1 against q bound to u9 becomes ns0000. If the URI is new and the
  // prefix free, or nothing differs, there is no entry in the table.
  const RemapCase cases[] = {
      {"same prefix, same URI", {{u"xmlns:p", u"u1"}}, {{u"xmlns:p", u"u1"}}, ""},
      {"URI under another prefix",
       {{u"xmlns:q", u"u1"}},
       {{u"xmlns:p", u"u1"}},
       "xmlns:p>xmlns:q@u1;"},
      {"prefix taken for another URI",
       {{u"xmlns:q", u"u9"}},
       {{u"xmlns:q", u"u1"}},
       "xmlns:q>xmlns:ns0000@u1;"},
      {"two clashes get two numbers",
       {{u"xmlns:q", u"u9"}, {u"xmlns:r", u"u8"}},
       {{u"xmlns:q", u"u1"}, {u"xmlns:r", u"u2"}},
       "xmlns:q>xmlns:ns0000@u1;xmlns:r>xmlns:ns0001@u2;"},
      {"new URI under a free prefix", {{u"xmlns:q", u"u9"}}, {{u"xmlns:v", u"u3"}}, ""},
      {"framework never remapped", {{u"xmlns:psf", psf}}, {{u"xmlns:f", psf}}, ""},
      {"swapped prefixes",
       {{u"xmlns:a", u"u1"}, {u"xmlns:b", u"u2"}},
       {{u"xmlns:b", u"u1"}, {u"xmlns:a", u"u2"}},
       "xmlns:b>xmlns:a@u1;xmlns:a>xmlns:b@u2;"},
      {"first reference entry of a URI wins",
       {{u"xmlns:x", u"u1"}, {u"xmlns:y", u"u1"}},
       {{u"xmlns:p", u"u1"}},
       "xmlns:p>xmlns:x@u1;"},
  };
  for (const RemapCase& c : cases) {
    SCOPED_TRACE(c.title);
    CXDNamespaceDecls reference;
    CXDNamespaceDecls subject;
    for (const auto& [name, uri] : c.reference)
      reference.Add(name, uri);
    for (const auto& [name, uri] : c.subject)
      subject.Add(name, uri);
    CXDPrefixRemap remap;
    CXDNamespaceMerger merger;
    // The subject is passed by pointer because a generated name is written back into it. That is
    // how the second clash sees ns0000 as taken and gets ns0001.
    ASSERT_EQ(S_OK, merger.BuildPrefixRemap(reference, &subject, &remap));
    std::string got;
    // Flattens the table into one string, so a failure shows the whole table with its order and a
    // surplus entry cannot go unnoticed.
    for (int i = 0; i < remap.GetCount(); ++i) {
      CXDWideString oldName, newName, uri;
      remap.GetAt(i, &oldName, &newName, &uri);
      got += Narrow(oldName.GetBuffer()) + ">" + Narrow(newName.GetBuffer()) + "@" +
             Narrow(uri.GetBuffer()) + ";";
    }
    EXPECT_EQ(c.expected, got);
  }
}

// The old prefix, colon included, has to stand at the start of the text. "aq:Foo" and "psk:Foo"
// contain "q:" and "k:" further in and stay as they are, and in "q:Foo:q:Bar" the second "q:" is
// kept.
TEST(NamespaceMergerTest, RenamesOnlyTheLeadingPrefix) {
  CXDNamespaceMerger::PrefixRenamings renamings;
  renamings.push_back({CXDWideString(u"q:"), CXDWideString(u"ns0000:")});
  renamings.push_back({CXDWideString(u"k:"), CXDWideString(u"psk:")});
  const struct {
    const char16_t* text;
    const char* expected;  // null: not renamed
  } cases[] = {
      {u"q:Foo", "ns0000:Foo"},
      {u"aq:Foo", nullptr},
      {u"psk:Foo", nullptr},
      {u"k:Foo", "psk:Foo"},
      {u"Foo", nullptr},
      {u":Foo", nullptr},
      {u"q:Foo:q:Bar", "ns0000:Foo:q:Bar"},
      {u"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    // The marker text shows that the output is not written when no prefix matches, so callers must
    // go by the returned bool.
    CXDWideString renamed(u"untouched");
    const bool changed = CXDNamespaceMerger::RenamePrefix(c.text, renamings, &renamed);
    EXPECT_EQ(c.expected != nullptr, changed);
    EXPECT_EQ(c.expected != nullptr ? c.expected : "untouched", Narrow(renamed.GetBuffer()));
  }
}

// The result keeps its colon, the form the renamings above use; without it, "p" would also match
// the start of "psk:Foo". A default declaration has no prefix to give, and "xmlns:" later in the
// name does not count, so both fail.
TEST(NamespaceMergerTest, DeclarationToPrefix) {
  CXDWideString prefix;
  EXPECT_EQ(S_OK, CXDNamespaceMerger::DeclarationToPrefix(u"xmlns:p", &prefix));
  EXPECT_EQ("p:", Narrow(prefix.GetBuffer()));
  EXPECT_EQ(E_FAIL, CXDNamespaceMerger::DeclarationToPrefix(u"xmlns", &prefix));
  EXPECT_EQ(E_FAIL, CXDNamespaceMerger::DeclarationToPrefix(u"p:xmlns:q", &prefix));
}

// ---- reconciliation of loaded tickets ----

const char kDeltaBody[] =
    "<psf:Feature name=\"p:Foo\"><psf:Option name=\"p:Bar\">"
    "<psf:ScoredProperty name=\"p:Size\"><psf:Value xsi:type=\"p:Kind\">42</psf:Value>"
    "</psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"p:Ref\"><psf:Value xsi:type=\"xsd:QName\">p:Baz</psf:Value>"
    "</psf:ScoredProperty>"
    "<psf:Property name=\"aq:Other\"/></psf:Option></psf:Feature>";

TEST(NamespaceMergerTest, DeltaAdoptsTheBasePrefixOfAUri) {
  // Both tickets declare xsi and xsd alike, so the one difference left is urn:u1, which is q in
  // the base and p in the delta.
  const std::string schema = Decl("xsi", kXsiUri) + Decl("xsd", kXsdUri);
  Reconciled r = Reconcile(Ticket(schema + Decl("q", "urn:u1"), "<psf:Property name=\"q:X\"/>"),
                           Ticket(schema + Decl("p", "urn:u1"), kDeltaBody));
  ASSERT_EQ(S_OK, r.result);
  EXPECT_EQ("urn:u1", Declared(r.delta, "xmlns:q"));
  // The old declaration is replaced, not kept beside the new one.
  EXPECT_EQ("-", Declared(r.delta, "xmlns:p"));
  EXPECT_EQ("q:Foo", SelectTexts(r.delta, "//psf:Feature/@name"));
  EXPECT_EQ("q:Bar", SelectTexts(r.delta, "//psf:Option/@name"));
  EXPECT_EQ("q:Size|q:Ref", SelectTexts(r.delta, "//psf:ScoredProperty/@name"));
  // The type is itself a prefixed name, so its value changes from p:Kind to q:Kind, while
  // xsd:QName already agrees with the base.
  EXPECT_EQ("q:Kind|xsd:QName", SelectTexts(r.delta, "//psf:Value/@xsi:type"));
  // Element text is renamed where the type says it is a qualified name: p:Baz becomes q:Baz.
  EXPECT_EQ("42|q:Baz", SelectTexts(r.delta, "//psf:Value"));
  // A name whose prefix merely ends in the old prefix keeps it.
  EXPECT_EQ("aq:Other", SelectTexts(r.delta, "//psf:Property/@name"));
  // The base keeps its declarations.
  EXPECT_EQ("urn:u1", Declared(r.base, "xmlns:q"));
  EXPECT_EQ("-", Declared(r.base, "xmlns:p"));
}

// Here q and r mean different namespaces in the two tickets, so neither side's prefix can serve
// both. The delta moves to ns0000 and ns0001, and the base keeps q and r for its own names but
// also declares the new ones, so that names later taken over from the delta have a bound prefix
// there.
TEST(NamespaceMergerTest, ClashingPrefixesGetFreshNamesDeclaredOnTheBase) {
  Reconciled r =
      Reconcile(Ticket(Decl("q", "urn:u9") + Decl("r", "urn:u8")),
                Ticket(Decl("q", "urn:u1") + Decl("r", "urn:u2"),
                       "<psf:Feature name=\"q:One\"><psf:Option name=\"r:Two\"/></psf:Feature>"));
  ASSERT_EQ(S_OK, r.result);
  EXPECT_EQ("urn:u1", Declared(r.delta, "xmlns:ns0000"));
  EXPECT_EQ("urn:u2", Declared(r.delta, "xmlns:ns0001"));
  EXPECT_EQ("ns0000:One", SelectTexts(r.delta, "//psf:Feature/@name"));
  EXPECT_EQ("ns0001:Two", SelectTexts(r.delta, "//psf:Option/@name"));
  EXPECT_EQ("urn:u1", Declared(r.base, "xmlns:ns0000"));
  EXPECT_EQ("urn:u2", Declared(r.base, "xmlns:ns0001"));
  EXPECT_EQ("urn:u9", Declared(r.base, "xmlns:q"));
  EXPECT_EQ("urn:u8", Declared(r.base, "xmlns:r"));
}

// The two renamings are b to a and a to b. Applied one after the other to the same name, b:One
// would become a:One and then b:One again. A name must therefore be renamed once, by the first
// prefix that matches its original text.
TEST(NamespaceMergerTest, SwappedPrefixesKeepEveryUrisNames) {
  Reconciled r = Reconcile(Ticket(Decl("a", "urn:u1") + Decl("b", "urn:u2")),
                           Ticket(Decl("b", "urn:u1") + Decl("a", "urn:u2"),
                                  "<psf:Feature name=\"b:One\"/><psf:Feature name=\"a:Two\"/>"));
  ASSERT_EQ(S_OK, r.result);
  EXPECT_EQ("urn:u1", Declared(r.delta, "xmlns:a"));
  EXPECT_EQ("urn:u2", Declared(r.delta, "xmlns:b"));
  // One was in u1 and is now written a:, Two was in u2 and is now written b:.
  EXPECT_EQ("a:One|b:Two", SelectTexts(r.delta, "//psf:Feature/@name"));
}

// The framework namespace is f in the delta and psf in the base, and it stays f. The names inside
// still change, k to psk, so the elements must be recognised by their namespace and not by the
// prefix psf.
TEST(NamespaceMergerTest, FrameworkUnderAnotherPrefixIsLeftAlone) {
  Reconciled r = Reconcile(Ticket(Decl("psk", kPskUri)),
                           TicketWith(Decl("f", kPsfUri) + Decl("k", kPskUri),
                                      "<f:Feature name=\"k:PageMediaSize\"/>", "f:PrintTicket"));
  ASSERT_EQ(S_OK, r.result);
  EXPECT_EQ(kPsfUri, Declared(r.delta, "xmlns:f"));
  // The base already binds this URI as psf, so no second declaration is added.
  EXPECT_EQ("-", Declared(r.base, "xmlns:f"));
  EXPECT_EQ("psk:PageMediaSize", SelectTexts(r.delta, "//psf:Feature/@name"));
}

TEST(NamespaceMergerTest, RenamedTypeAttributeKeepsItsValueAndSiblings) {
  // The type attribute needs two changes at once: its own prefix goes from i to xsi, and its value
  // from s:integer to xsd:integer. Changing an attribute's qualified name means replacing the
  // attribute, which alters the list while it is being walked; the neighbours show whether one was
  // skipped or lost.
  Reconciled r = Reconcile(Ticket(Decl("xsi", kXsiUri) + Decl("xsd", kXsdUri)),
                           Ticket(Decl("i", kXsiUri) + Decl("s", kXsdUri),
                                  "<psf:ParameterInit name=\"Copies\">"
                                  "<psf:Value i:type=\"s:integer\" name=\"s:Label\" extra=\"1\" "
                                  "s:other=\"s:keep\">2</psf:Value>"
                                  "</psf:ParameterInit>"));
  ASSERT_EQ(S_OK, r.result);
  EXPECT_EQ("xsd:integer", SelectTexts(r.delta, "//psf:Value/@xsi:type"));
  EXPECT_EQ("1", SelectTexts(r.delta, "//psf:Value/@extra"));
  // The attribute after the renamed type is visited too.
  EXPECT_EQ("xsd:Label", SelectTexts(r.delta, "//psf:Value/@name"));
  // Only the type attribute of a Value is renamed, and only its qualified name and value.
  EXPECT_EQ("s:keep", SelectTexts(r.delta, "//psf:Value/@*[local-name()='other']"));
  // Four attributes joined with "|" give three separators. A fourth would mean that the old type
  // attribute was left beside the new one.
  const std::string values = SelectTexts(r.delta, "//psf:Value/@*");
  EXPECT_EQ(3, std::count(values.begin(), values.end(), '|')) << values;
  // The query compares the written name with its prefix, because a test by namespace would find
  // the attribute under either prefix.
  EXPECT_EQ("", SelectTexts(r.delta, "//psf:Value/@*[name()='i:type']"));
}

TEST(NamespaceMergerTest, StandardPrivatePrefixesAreFreedForTheirNamespaces) {
  // Both tickets use "zodm" for a namespace of their own and lack the device namespace.
  Reconciled r = Reconcile(
      Ticket(Decl("zodm", "urn:base-own"), "<psf:Feature name=\"zodm:Mine\"/>"),
      Ticket(Decl("zodm", "urn:delta-own") + Decl("zo", "urn:delta-zo"),
             "<psf:Feature name=\"zodm:Theirs\"><psf:Option name=\"zo:Opt\"/></psf:Feature>"));
  ASSERT_EQ(S_OK, r.result);
  // The prefix is no longer bound to the base's own namespace, and no new declaration takes its
  // place on the root at this stage.
  EXPECT_EQ("-", Declared(r.base, "xmlns:zodm"));
  EXPECT_EQ("urn:base-own", Declared(r.base, "xmlns:ns0000"));
  EXPECT_EQ("ns0000:Mine", SelectTexts(r.base, "//psf:Feature/@name"));
  EXPECT_EQ("-", Declared(r.delta, "xmlns:zodm"));
  EXPECT_EQ("-", Declared(r.delta, "xmlns:zo"));
  // The delta's own names were moved first, then brought in line with the base.
  const std::string feature = SelectTexts(r.delta, "//psf:Feature/@name");
  const std::string option = SelectTexts(r.delta, "//psf:Option/@name");
  // The number after "ns" is left open for the delta, since it depends on how the two steps of
  // renaming fall out. The test takes whatever prefix each name now has and checks which URI it is
  // bound to.
  ASSERT_EQ(0u, feature.find("ns"));
  ASSERT_EQ(0u, option.find("ns"));
  const std::string featurePrefix = feature.substr(0, feature.find(':'));
  const std::string optionPrefix = option.substr(0, option.find(':'));
  EXPECT_EQ("urn:delta-own", Declared(r.delta, "xmlns:" + featurePrefix));
  EXPECT_EQ("urn:delta-zo", Declared(r.delta, "xmlns:" + optionPrefix));
  // The same prefixes must mean the same URIs in the base, or the delta's names would change their
  // meaning once merged.
  EXPECT_EQ("urn:delta-own", Declared(r.base, "xmlns:" + featurePrefix));
  EXPECT_EQ("urn:delta-zo", Declared(r.base, "xmlns:" + optionPrefix));
}

// The prefix v is free in the base and its URI is new, so no renaming takes place. The declaration
// has to be copied all the same, which shows that an empty remap table does not mean the base is
// left untouched.
TEST(NamespaceMergerTest, DeltaOnlyNamespaceIsDeclaredOnTheBase) {
  Reconciled r = Reconcile(
      Ticket(Decl("psk", kPskUri)),
      Ticket(Decl("psk", kPskUri) + Decl("v", "urn:vendor"), "<psf:Feature name=\"v:Stapling\"/>"));
  ASSERT_EQ(S_OK, r.result);
  // Without it the merged ticket would carry v:Stapling with an unbound prefix.
  EXPECT_EQ("urn:vendor", Declared(r.base, "xmlns:v"));
  EXPECT_EQ("-", Declared(r.base, "xmlns:f"));
}

}  // namespace
