// The XPath query builder: exact expressions, and refusal of what would change them.
#include <gtest/gtest.h>

#include <functional>

#include "tests/filter/printticket/print_schema_fixture.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/printticket/xpath_query.h"

namespace print_schema_test {
namespace {

// One row of the table. Rows with several appends return only the answer of the last one; the
// earlier steps are checked through the finished text.
struct QueryCase {
  const char* name;
  // Expected to end with its colon, unlike a bare namespace prefix. Null, empty, colon-less and
  // malformed values have rows of their own that must fail.
  const WCHAR* framework_prefix;
  std::function<HRESULT(CXDXPathQuery&)> build;  // the last append's answer
  HRESULT hr;
  // The whole text after the build. For a refused append it is what stood there before, which is
  // empty when that append was the first.
  const char* query;
};

class XPathQueryTest : public testing::TestWithParam<QueryCase> {};

TEST_P(XPathQueryTest, BuildsTheExpression) {
  const QueryCase& c = GetParam();
  // A bad framework prefix goes unnoticed here, as a constructor returns no result; the first
  // append that needs it answers E_FAIL.
  CXDXPathQuery query(c.framework_prefix);
  EXPECT_EQ(c.hr, c.build(query));
  CXDBstr text;
  // Asked for after a refused append too: GetQuery still succeeds, and its text proves that the
  // refused step left nothing half written.
  ASSERT_EQ(S_OK, query.GetQuery(text.Put()));
  EXPECT_EQ(c.query, Utf8(text.Text()));
}

// A step begins with //, so a second one matches at any depth below the first. Keyword prefix and
// name are joined inside the quotes, and a null or empty prefix adds nothing. The row's name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps,
    XPathQueryTest,
    testing::Values(
        QueryCase{"Feature", u"psf:",
                  [](CXDXPathQuery& q) { return q.AppendFeature(u"zodm:", u"PageZOdmNin1"); }, S_OK,
                  "//psf:Feature[@name = \"zodm:PageZOdmNin1\"]"},
        QueryCase{"FeatureWithoutKeywordPrefix", u"psf:",
                  [](CXDXPathQuery& q) { return q.AppendFeature(u"", u"DocumentDuplex"); }, S_OK,
                  "//psf:Feature[@name = \"DocumentDuplex\"]"},
        QueryCase{"Property", u"p:",
                  [](CXDXPathQuery& q) { return q.AppendProperty(nullptr, u"ZOdmOverlay"); }, S_OK,
                  "//p:Property[@name = \"ZOdmOverlay\"]"},
        QueryCase{"ScoredPropertyBelowFeature", u"psf:",
                  [](CXDXPathQuery& q) {
                    q.AppendFeature(u"zodm:", u"PageZOdmScaling");
                    return q.AppendScoredProperty(u"zodm:", u"Ref");
                  },
                  S_OK,
                  "//psf:Feature[@name = \"zodm:PageZOdmScaling\"]"
                  "//psf:ScoredProperty[@name = \"zodm:Ref\"]"},
        QueryCase{"ParameterInit", u"psf:",
                  [](CXDXPathQuery& q) { return q.AppendParameterInit(u"psk:", u"Copies"); }, S_OK,
                  "//psf:ParameterInit[@name = \"psk:Copies\"]"},
        QueryCase{"OptionName", u"psf:",
                  [](CXDXPathQuery& q) {
                    // AppendOptionName uses the path so far twice, joined by a union. One half
                    // finds the Option element, the other the value of an OptionName property, so
                    // either way of writing the choice is found. The single slash keeps both to
                    // direct children of the feature.
                    q.AppendFeature(u"zodm:", u"PageZOdmNin1");
                    return q.AppendOptionName(u"zodm:");
                  },
                  S_OK,
                  "//psf:Feature[@name = \"zodm:PageZOdmNin1\"]/psf:Option | "
                  "//psf:Feature[@name = \"zodm:PageZOdmNin1\"]"
                  "/psf:ScoredProperty[@name = \"zodm:OptionName\"]/psf:Value"},
        QueryCase{"OptionNameWithoutKeywordPrefix", u"psf:",
                  [](CXDXPathQuery& q) {
                    // The empty prefix concerns the OptionName literal alone; the feature keeps
                    // the psk: it was appended with.
                    q.AppendFeature(u"psk:", u"DocumentDuplex");
                    return q.AppendOptionName(u"");
                  },
                  S_OK,
                  "//psf:Feature[@name = \"psk:DocumentDuplex\"]/psf:Option | "
                  "//psf:Feature[@name = \"psk:DocumentDuplex\"]"
                  "/psf:ScoredProperty[@name = \"OptionName\"]/psf:Value"},
        QueryCase{"SubFeature", u"psf:",
                  [](CXDXPathQuery& q) {
                    q.AppendFeature(u"zodm:", u"A");
                    return q.AppendFeature(u"zodm:", u"B");
                  },
                  S_OK, "//psf:Feature[@name = \"zodm:A\"]//psf:Feature[@name = \"zodm:B\"]"},
        QueryCase{"Text", u"psf:", [](CXDXPathQuery& q) { return q.AppendText(u"/x"); }, S_OK,
                  "/x"},
        QueryCase{"NoFrameworkPrefix", nullptr,
                  [](CXDXPathQuery& q) { return q.AppendFeature(u"zodm:", u"A"); }, E_FAIL, ""},
        QueryCase{"EmptyFrameworkPrefix", u"",
                  [](CXDXPathQuery& q) { return q.AppendOptionName(u"zodm:"); }, E_FAIL, ""},
        QueryCase{"FrameworkPrefixWithoutColon", u"psf",
                  [](CXDXPathQuery& q) { return q.AppendProperty(u"zodm:", u"A"); }, E_FAIL, ""},
        QueryCase{"FrameworkPrefixThatIsNoName", u"x|y:",
                  [](CXDXPathQuery& q) { return q.AppendScoredProperty(u"", u"A"); }, E_FAIL, ""},
        QueryCase{"NameLeavingItsLiteral", u"psf:",
                  [](CXDXPathQuery& q) {
                    // The quote in the second name would end its literal, and the rest would add
                    // feature C to the selection. The append is refused, and the step for feature
                    // A stays as it was.
                    q.AppendFeature(u"zodm:", u"A");
                    return q.AppendFeature(u"zodm:", u"B\"] | //psf:Feature[@name = \"C");
                  },
                  E_INVALIDARG, "//psf:Feature[@name = \"zodm:A\"]"},
        QueryCase{"KeywordPrefixLeavingItsLiteral", u"psf:",
                  [](CXDXPathQuery& q) { return q.AppendOptionName(u"\" or \"\"=\""); },
                  E_INVALIDARG, ""}),
    [](const testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

// A null target is answered with E_POINTER. A query without steps is no error: it yields an empty
// text.
TEST(XPathQuery, GetQueryReplacesWhatTheStringHeld) {
  CXDXPathQuery query(u"psf:");
  EXPECT_EQ(E_POINTER, query.GetQuery(nullptr));
  // The variable starts with a live string, so leaving it alone would show as old instead of the
  // empty text. What it holds after the call belongs to the caller, who frees it below.
  BSTR text = SysAllocString(u"old");
  ASSERT_EQ(S_OK, query.GetQuery(&text));
  EXPECT_EQ("", Utf8(text));
  SysFreeString(text);
}

}  // namespace
}  // namespace print_schema_test
