/*
 * Exercises CXDNamespaceDecls, an ordered list of prefix declarations with their URIs. The tests
 * fill lists with Add, look entries up by index, name or URI, and then have MakeUniquePrefix
 * rename an entry to a generated name that neither of two lists uses.
 */
#include "xps/filter/printticket/namespace_decls.h"

#include <gtest/gtest.h>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "xps/filter/printticket/merge_result_codes.h"

namespace {

using xps_test::Narrow;

// The URI is not wanted, so null is passed for it. An index past the end leaves the name empty, so
// the result is "".
std::string NameAt(const CXDNamespaceDecls& list, int index) {
  CXDWideString name;
  list.GetAt(index, &name, nullptr);
  return Narrow(name.GetBuffer());
}

// Add answers S_OK for names it drops as well, so the count is what shows the filter. The default
// "xmlns" has no prefix, and "axmlns:p" shows that "xmlns:" must stand at the start.
TEST(NamespaceDeclsTest, KeepsOnlyPrefixedDeclarations) {
  CXDNamespaceDecls list;
  const struct {
    const char16_t* name;
    bool kept;
  } cases[] = {
      {u"xmlns:psk", true}, {u"xmlns", false},   {u"version", false},
      {u"axmlns:p", false}, {u"xmlns:zo", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(S_OK, list.Add(c.name, u"urn:u"));
  ASSERT_EQ(2, list.GetCount());
  EXPECT_EQ("xmlns:psk", NameAt(list, 0));
  EXPECT_EQ("xmlns:zo", NameAt(list, 1));
}

// Two entries share urn:one, and the lower index wins. Names and URIs are compared with case, so
// "xmlns:A" and "urn:ONE" are not found.
TEST(NamespaceDeclsTest, FindsTheFirstMatchByNameOrUri) {
  CXDNamespaceDecls list;
  list.Add(u"xmlns:a", u"urn:one");
  list.Add(u"xmlns:b", u"urn:two");
  list.Add(u"xmlns:c", u"urn:one");
  int index = -1;
  EXPECT_EQ(MERGE_FOUND, list.FindByUri(u"urn:one", &index));
  EXPECT_EQ(0, index);
  EXPECT_EQ(MERGE_FOUND, list.FindByName(u"xmlns:c", &index));
  EXPECT_EQ(2, index);
  EXPECT_EQ(MERGE_NOT_FOUND, list.FindByName(u"xmlns:A", &index));
  EXPECT_EQ(MERGE_NOT_FOUND, list.FindByUri(u"urn:ONE", &index));
}

TEST(NamespaceDeclsTest, IndexPastTheEndChangesNothing) {
  CXDNamespaceDecls list;
  list.Add(u"xmlns:a", u"urn:one");
  CXDWideString name(u"kept");
  // An index past the end is S_OK and not an error, so a caller cannot tell from the result that
  // the name was left as it was.
  EXPECT_EQ(S_OK, list.GetAt(1, &name, nullptr));
  EXPECT_EQ("kept", Narrow(name.GetBuffer()));
  EXPECT_EQ(S_OK, list.SetNameAt(1, u"xmlns:z"));
  EXPECT_EQ(1, list.GetCount());
  EXPECT_EQ("xmlns:a", NameAt(list, 0));
}

TEST(NamespaceDeclsTest, UniquePrefixesSkipNamesOfBothLists) {
  CXDNamespaceDecls subject;
  subject.Add(u"xmlns:q", u"urn:one");
  subject.Add(u"xmlns:r", u"urn:two");
  subject.Add(u"xmlns:ns0001", u"urn:three");
  CXDNamespaceDecls other;
  other.Add(u"xmlns:ns0000", u"urn:four");

  CXDWideString fresh;
  // ns0000 is taken in the other list and ns0001 in the subject itself, so the first free
  // candidate is ns0002. The entry is renamed in place and keeps its index.
  ASSERT_EQ(S_OK, subject.MakeUniquePrefix(0, other, &fresh));
  EXPECT_EQ("xmlns:ns0002", Narrow(fresh.GetBuffer()));
  EXPECT_EQ("xmlns:ns0002", NameAt(subject, 0));
  // The entry took its new name, so the next clash gets the next number.
  ASSERT_EQ(S_OK, subject.MakeUniquePrefix(1, other, &fresh));
  EXPECT_EQ("xmlns:ns0003", Narrow(fresh.GetBuffer()));
}

TEST(NamespaceDeclsTest, UniquePrefixesUseFourUpperCaseHexDigits) {
  CXDNamespaceDecls subject;
  CXDNamespaceDecls other;
  subject.Add(u"xmlns:p", u"urn:p");
  // Takes the 171 names from ns0000 to ns00AA, so the next number is 0xAB. That value shows both
  // the hex letters in upper case and the padding to four digits.
  for (int n = 0; n < 0xAB; ++n) {
    CXDWideString taken;
    taken.Format(u"xmlns:ns%.4X", n);
    other.Add(taken.GetBuffer(), u"urn:taken");
  }
  CXDWideString fresh;
  ASSERT_EQ(S_OK, subject.MakeUniquePrefix(0, other, &fresh));
  EXPECT_EQ("xmlns:ns00AB", Narrow(fresh.GetBuffer()));
}

TEST(NamespaceDeclsTest, NoFreeCandidateIsAFailure) {
  CXDNamespaceDecls subject;
  CXDNamespaceDecls other;
  subject.Add(u"xmlns:p", u"urn:p");
  // Names ns0000 to nsFFFE are enough to exhaust the search. The entry must then keep its old
  // name, so a failure leaves the list usable.
  for (int n = 0; n < 0xFFFF; ++n) {
    CXDWideString taken;
    taken.Format(u"xmlns:ns%.4X", n);
    other.Add(taken.GetBuffer(), u"urn:taken");
  }
  CXDWideString fresh;
  EXPECT_EQ(E_FAIL, subject.MakeUniquePrefix(0, other, &fresh));
  EXPECT_EQ("xmlns:p", NameAt(subject, 0));
}

}  // namespace
