/*
 * Tests the merge of a delta ticket onto a base ticket, mostly by running it on XML text through
 * RunMerge and querying the resulting XML with XPath. The early tests cover input that must be
 * refused and the code each refusal gives; the next ones cover roots, empty tickets, scope
 * filtering, prefixes and names with quotes. The last two run over print tickets read from the
 * corpus packages, comparing input with output or checking that a failed merge leaves no result.
 * Expected strings depend on document order, because SelectTexts joins the texts in the order the
 * nodes are selected.
 */
#include "xps/filter/printticket/ticket_merge.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <vector>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "tests/support/test_package.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/printticket/ticket_loader.h"
#include "xps/platform/com/hglobal_stream.h"

namespace {

using namespace xps_test;

const std::string kEmptyTicket = TicketXml();

// The trailing space lets several declarations be joined with + and handed to TicketWith as one
// string.
std::string Decl(const std::string& prefix, const std::string& uri) {
  return "xmlns:" + prefix + "=\"" + uri + "\" ";
}

// The text as the value of a double-quoted attribute.
std::string AttributeEscape(const std::string& text) {
  // Only the double quote is replaced, so psk:Double"Quote becomes psk:Double&quot;Quote. An
  // ampersand or a less-than sign would pass through unchanged, so names given here must not hold
  // one.
  std::string escaped;
  for (char c : text)
    escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
  return escaped;
}

// ---- tickets that cannot be loaded ----

// "MergePrintTicket IXMLDOMParseError: (ErrCode)" + lower-case hex + " (Reason)" + the reason
// + a line feed.
bool IsParseMessage(const std::string& text) {
  const std::string head = "MergePrintTicket IXMLDOMParseError: (ErrCode)";
  if (text.compare(0, head.size(), head) != 0)
    return false;
  size_t i = head.size();
  const size_t digits = i;
  // The cast matters because isxdigit is undefined for a negative char. Upper-case digits end the
  // run, so an upper-case code fails the comparison with " (Reason)" that follows.
  while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) &&
         !std::isupper(static_cast<unsigned char>(text[i]))) {
    ++i;
  }
  const std::string reason = " (Reason)";
  // If i has not moved, there was no digit at all and the message has no code.
  if (i == digits || text.compare(i, reason.size(), reason) != 0)
    return false;
  i += reason.size();
  // Here i is where the reason begins. At least one character must come before the line feed, so a
  // rest of "x\n" passes and "\n" alone does not; the line feed must also be the only one in the
  // whole text.
  return text.size() > i + 1 && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

struct UnreadableCase {
  const char* title;
  std::string base;
  std::string delta;
  HRESULT expected;
};

TEST(TicketMergeTest, UnreadableTicketsGiveTheirCodeAndTheParserMessage) {
  // A declaration whose prefix holds a colon: no namespace-well-formed ticket, though one
  // that libxml2 alone reads without complaint.
  const std::string twoColons =
      TicketWith(Decl("psf", kPsfUri) + Decl("psk", kPskUri) + Decl("ns000xmlns:0", "urn:x"),
                 PskFeature("PageMediaSize", "ISOA4"));
  // The code tells which side could not be read: E_PRINTTICKET_FORMAT for the base,
  // E_DELTA_PRINTTICKET_FORMAT for the delta. When both are broken the base's code is expected, so
  // the order in which the two are checked is part of what this table fixes.
  const UnreadableCase cases[] = {
      {"base declares a prefix with a colon", twoColons, kEmptyTicket, E_PRINTTICKET_FORMAT},
      {"delta declares a prefix with a colon", kEmptyTicket, twoColons, E_DELTA_PRINTTICKET_FORMAT},
      {"a ticket with a prefix with a colon merged onto itself", twoColons, twoColons,
       E_PRINTTICKET_FORMAT},
      {"base is not XML", "not a ticket", kEmptyTicket, E_PRINTTICKET_FORMAT},
      {"base is cut short", "<psf:PrintTicket xmlns:psf='x'>", kEmptyTicket, E_PRINTTICKET_FORMAT},
      {"base has a DOCTYPE", "<!DOCTYPE t [<!ENTITY e 'x'>]><psf:PrintTicket xmlns:psf='x'/>",
       kEmptyTicket, E_PRINTTICKET_FORMAT},
      {"delta is not XML", kEmptyTicket, "<<<", E_DELTA_PRINTTICKET_FORMAT},
      {"both broken: the base is reported", "", "<<<", E_PRINTTICKET_FORMAT},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.title);
    const MergeOutcome outcome = RunMerge(c.base, c.delta, kTicketLevelJob);
    EXPECT_EQ(c.expected, outcome.result);
    EXPECT_TRUE(IsParseMessage(outcome.error)) << outcome.error;
    // A refused merge must leave the result stream as empty as RunMerge created it.
    EXPECT_EQ("", outcome.xml);
  }
}

TEST(TicketMergeTest, NullStreamsAreUnreadableTicketsAndANullResultIsRefused) {
  // This one stream is used for several calls, and as both base and delta in some of them.
  // StreamOf leaves it at its end, so each load has to seek to the start itself.
  ComRef<IStream> ticket = StreamOf(kEmptyTicket);
  ComRef<IStream> result;
  ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, result.Put()));
  BSTR error = reinterpret_cast<BSTR>(1);  // must be cleared, never read
  EXPECT_EQ(E_PRINTTICKET_FORMAT,
            MergeAndValidateTicket(nullptr, ticket, kTicketLevelJob, result, &error));
  // With no stream there is nothing to parse and so no parser message: the caller gets the code
  // alone, and the error pointer must be null.
  EXPECT_EQ(nullptr, error);
  EXPECT_EQ(E_DELTA_PRINTTICKET_FORMAT,
            MergeAndValidateTicket(ticket, nullptr, kTicketLevelJob, result, &error));
  EXPECT_EQ(nullptr, error);
  EXPECT_EQ(E_POINTER, MergeAndValidateTicket(ticket, ticket, kTicketLevelJob, nullptr, &error));
  // The error text may be left out when nothing fails to parse.
  EXPECT_EQ(S_PT_NO_CONFLICT,
            MergeAndValidateTicket(ticket, ticket, kTicketLevelJob, result, nullptr));
}

TEST(TicketMergeTest, TicketsOfTooManyElementsAreRefusedAsUnreadable) {
  // The root and the parameters: exactly as many elements as a ticket may hold, then one more.
  const int most = kMaxTicketElements - 1;
  const std::string base = TicketXml(PskFeature("PageMediaSize", "ISOA4"));
  const std::string full = TicketXml(ParameterInits(most));
  // Merging the full ticket onto itself adds no elements, since each parameter meets its own name
  // in the base, so the result is still exactly at the limit.
  const MergeOutcome atLimit = RunMerge(full, full, kTicketLevelJob);
  EXPECT_EQ(S_PT_NO_CONFLICT, atLimit.result);
  const MergeOutcome delta = RunMerge(base, TicketXml(ParameterInits(most + 1)), kTicketLevelJob);
  EXPECT_EQ(E_DELTA_PRINTTICKET_FORMAT, delta.result);
  // The XML itself is well formed, so the code is that of an unreadable ticket but there is no
  // parser message to go with it.
  EXPECT_EQ("", delta.error);
  EXPECT_EQ("", delta.xml);
  const MergeOutcome baseOver =
      RunMerge(TicketXml(ParameterInits(most + 1)), base, kTicketLevelJob);
  EXPECT_EQ(E_PRINTTICKET_FORMAT, baseOver.result);
}

TEST(TicketMergeTest, AMergeLargerThanATicketMayBeIsRefused) {
  // Each ticket within the limit, their merge one element beyond it: the result could be
  // loaded by no later level, so the merge itself fails and writes nothing.
  const int half = kMaxTicketElements / 2;
  // The "A" and "B" sets share no names, so the merge keeps both. With a limit of 10, each ticket
  // has 5 parameters and a root, 6 elements in all, while the merge has 5 + 5 + 1 = 11 and is
  // refused. One parameter fewer in the delta gives 5 + 4 + 1 = 10, which still fits.
  const std::string base = TicketXml(ParameterInits(half, "A"));
  const MergeOutcome over = RunMerge(base, TicketXml(ParameterInits(half, "B")), kTicketLevelJob);
  EXPECT_EQ(E_TICKET_TOO_LARGE, over.result);
  EXPECT_TRUE(over.xml.empty()) << over.xml.size() << " bytes written";
  const MergeOutcome within =
      RunMerge(base, TicketXml(ParameterInits(half - 1, "B")), kTicketLevelJob);
  EXPECT_EQ(S_PT_NO_CONFLICT, within.result);
}

// ---- roots ----

TEST(TicketMergeTest, TicketsWithoutAPrintTicketRootFail) {
  const std::string feature = "<psf:Feature name=\"psk:X\"/>";
  // All four roots are in the framework namespace. What rules them out is the prefix zo or zodm,
  // the lack of any prefix, or a local name other than PrintTicket.
  const std::string roots[] = {
      TicketWith(Decl("zo", kPsfUri), "", "zo:PrintTicket"),
      TicketWith(Decl("zodm", kPsfUri), "", "zodm:PrintTicket"),
      "<PrintTicket xmlns=\"" + std::string(kPsfUri) + "\" version=\"1\"/>",
      TicketWith(Decl("psf", kPsfUri), "", "psf:PrintCapabilities"),
  };
  for (const std::string& root : roots) {
    SCOPED_TRACE(root);
    // The other ticket is valid and has a feature, so the bad root alone causes the failure, and
    // it must do so on either side.
    EXPECT_EQ(E_FAIL, RunMerge(root, TicketXml(feature), kTicketLevelJob).result);
    EXPECT_EQ(E_FAIL, RunMerge(TicketXml(feature), root, kTicketLevelJob).result);
  }
}

TEST(TicketMergeTest, TheRootIsTheFirstPrefixedPrintTicket) {
  // The declaration, the comment and the processing instruction put other nodes ahead of the root
  // element, so taking the document's first child would not find it.
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(
      "<?xml version=\"1.0\"?><!-- before --><?pi data?>" + TicketWith(Decl("psf", kPsfUri), ""));
  ASSERT_TRUE(document);
  ComRef<IXMLDOMNode> root;
  ASSERT_EQ(S_OK, FindTicketRoot(document, root.Put()));
  BSTR name = nullptr;
  root->get_nodeName(&name);
  EXPECT_EQ("psf:PrintTicket", Narrow(name));
  SysFreeString(name);
}

// ---- empty tickets ----

TEST(TicketMergeTest, ClassifiesWhichTicketsHaveContent) {
  const std::string filled = TicketXml(PskFeature("PageMediaSize", "ISOA4"));
  // The last case shows that white space inside the root does not count as content.
  const struct {
    std::string base;
    std::string delta;
    TicketFill expected;
  } cases[] = {
      {filled, filled, kBothFilled},
      {kEmptyTicket, filled, kBaseEmpty},
      {filled, kEmptyTicket, kDeltaEmpty},
      {kEmptyTicket, TicketXml("\n  \n"), kBothEmpty},
  };
  for (const auto& c : cases) {
    TicketFill fill = kBothFilled;
    EXPECT_EQ(S_OK, ClassifyTickets(LoadDocumentXml(c.base), LoadDocumentXml(c.delta), &fill));
    EXPECT_EQ(c.expected, fill);
  }
}

TEST(TicketMergeTest, TwoEmptyTicketsGiveTheBaseAsLoaded) {
  const std::string base = TicketWith(Decl("psf", kPsfUri) + Decl("k", kPskUri), "");
  // The prefix k for the keywords differs from the one in the empty delta, so any rewriting of the
  // base would show in the comparison. The expected text goes through the DOM as well, because its
  // output need not match the source text byte for byte.
  const MergeOutcome outcome = RunMerge(base, kEmptyTicket, kTicketLevelPage);
  EXPECT_EQ(S_PT_NO_CONFLICT, outcome.result);
  // Not even the private declarations that any other merge adds.
  EXPECT_EQ(DocumentXml(LoadDocumentXml(base)), outcome.xml);
}

TEST(TicketMergeTest, AnEmptyBaseGivesTheDeltaScopeFilteredAsItIs) {
  const std::string delta = TicketWith(
      Decl("psf", kPsfUri) + Decl("k", kPskUri),
      "<psf:Feature name=\"k:JobStapleAllDocuments\"><psf:Option name=\"k:None\"/></psf:Feature>"
      "<psf:Feature name=\"k:PageMediaSize\"><psf:Option name=\"k:ISOA4\"/></psf:Feature>");
  // At page level the job feature is dropped and the page feature stays. The keywords carry the
  // prefix k here, so the filter has to recognise them by namespace and not by the text "psk:".
  const MergeOutcome outcome = RunMerge(kEmptyTicket, delta, kTicketLevelPage);
  ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
  // No reconciliation: the delta keeps its own prefix for the keywords.
  EXPECT_EQ("k:PageMediaSize", SelectTexts(outcome.xml, "/psf:PrintTicket/psf:Feature/@name"));
  EXPECT_EQ(kPskUri, RootAttribute(outcome.xml, "xmlns:k"));
}

TEST(TicketMergeTest, AnEmptyBaseKeepsTheDeltasOwnMeaningOfOurWords) {
  // The delta gives "zodm" to a namespace of its own; the result must still say so.
  const std::string delta = TicketWith(
      Decl("psf", kPsfUri) + Decl("zodm", "urn:other"),
      "<psf:Feature name=\"zodm:PageZOdmNin1\"><psf:Option name=\"zodm:On\"/></psf:Feature>"
      "<zodm:Note/>");
  const MergeOutcome outcome = RunMerge(kEmptyTicket, delta, kTicketLevelPage);
  ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
  EXPECT_EQ("urn:other", RootAttribute(outcome.xml, "xmlns:zodm"));
  // The prefix zodm is already taken by the delta, so the merge declares its own namespace under a
  // generated prefix instead.
  EXPECT_EQ(kZodmUri, RootAttribute(outcome.xml, "xmlns:ns0000"));
  // The name may stay as written because zodm still stands for urn:other. The prefixes SelectTexts
  // binds affect the query, not the text of the attribute it returns.
  EXPECT_EQ("zodm:PageZOdmNin1", SelectTexts(outcome.xml, "//psf:Feature/@name"));
}

TEST(TicketMergeTest, AnEmptyDeltaGivesTheBaseScopeFiltered) {
  const std::string base =
      TicketXml(PskFeature("DocumentDuplex", "OneSided") + PskFeature("PageMediaSize", "ISOA4"));
  // DocumentDuplex belongs to a wider level than the page, so only PageMediaSize is left.
  const MergeOutcome outcome = RunMerge(base, kEmptyTicket, kTicketLevelPage);
  ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
  EXPECT_EQ("psk:PageMediaSize", SelectTexts(outcome.xml, "//psf:Feature/@name"));
}

TEST(TicketMergeTest, ResultIsWrittenFromTheStartOfTheStream) {
  ComRef<IStream> ticket = StreamOf(TicketXml(PskFeature("PageMediaSize", "ISOA4")));
  // This stream already holds eight bytes and stands after them. A merge that wrote from the
  // current position would leave "leftover" in front of the root element.
  ComRef<IStream> result = StreamOf("leftover");
  ASSERT_EQ(S_PT_NO_CONFLICT,
            MergeAndValidateTicket(ticket, ticket, kTicketLevelJob, result, nullptr));
  const std::string text = StreamText(result);
  EXPECT_EQ(0u, text.find("<psf:PrintTicket")) << text;
  EXPECT_EQ("psk:ISOA4", SelectTexts(text, "//psf:Option/@name"));
}

TEST(TicketMergeTest, NamesCopiedFromTheDeltaKeepABoundPrefix) {
  // The base declares neither the schema namespaces nor the vendor's.
  const std::string base =
      TicketWith(Decl("psf", kPsfUri) + Decl("psk", kPskUri), PskFeature("PageMediaSize", "ISOA4"));
  const std::string delta = TicketXml(
      "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\">"
      "<psf:Value xsi:type=\"xsd:integer\">3</psf:Value></psf:ParameterInit>"
      "<psf:Feature name=\"v:Stapling\" xmlns:v=\"urn:vendor\"><psf:Option name=\"v:On\"/>"
      "</psf:Feature>");
  const MergeOutcome outcome = RunMerge(base, delta, kTicketLevelJob);
  ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
  ComRef<IXMLDOMDocument2> merged = LoadDocumentXml(outcome.xml);
  ASSERT_TRUE(merged) << outcome.xml;
  // The prefix in "xsd:integer" sits inside an attribute value, where copying the node does not
  // bring its declaration along. The root must therefore gain one for xsd, which the next check
  // confirms.
  EXPECT_EQ("xsd:integer", SelectTexts(merged, "//psf:Value/@xsi:type"));
  EXPECT_EQ(kXsdUri, RootAttribute(merged, "xmlns:xsd"));
  // The base's own setting comes first, then those added from the delta in the delta's order.
  EXPECT_EQ("psk:PageMediaSize|psk:JobCopiesAllDocuments|v:Stapling",
            SelectTexts(merged, "/psf:PrintTicket/*/@name"));
}

// ---- names from the ticket never change what a lookup selects ----

TEST(TicketMergeTest, QuotesInNamesAreMatchedLiterally) {
  const char* names[] = {
      "psk:Plain", "psk:Double\"Quote", "psk:Single'Quote", "psk:Both'And\"Quotes", "psk:\"",
      // Unquoted, this name would make the lookup select the base's PageMediaSize.
      "x\"] | //psf:Feature[@name=\"psk:PageMediaSize"};
  for (const char* rawName : names) {
    SCOPED_TRACE(rawName);
    // The escaped form goes into the XML; the comparisons below use rawName, because the parser
    // turns the quotes back.
    const std::string name = AttributeEscape(rawName);
    const auto feature = [&](const char* value) {
      return "<psf:Feature name=\"" + name +
             "\"><psf:Option name=\"psk:On\">"
             "<psf:ScoredProperty name=\"psk:Level\"><psf:Value xsi:type=\"xsd:integer\">" +
             std::string(value) + "</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>";
    };
    // This feature stands first in the base, so a lookup led astray by the last name would change
    // it, and the checks on its name and option would fail.
    const std::string other = PskFeature("PageMediaSize", "ISOA4");
    const MergeOutcome outcome =
        RunMerge(TicketXml(other + feature("1")), TicketXml(feature("2")), kTicketLevelJob);
    ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
    ComRef<IXMLDOMDocument2> merged = LoadDocumentXml(outcome.xml);
    ASSERT_TRUE(merged);
    // One feature of the name, its Value replaced; the other feature untouched.
    EXPECT_EQ("2", SelectTexts(merged, "//psf:Feature[psf:Option/@name='psk:On']//psf:Value"));
    // The feature is found through its option psk:On and not through its own name, so the test's
    // query needs no quoting of that name.
    EXPECT_EQ(rawName, SelectTexts(merged, "//psf:Feature[psf:Option/@name='psk:On']/@name"));
    EXPECT_EQ("psk:PageMediaSize|" + std::string(rawName),
              SelectTexts(merged, "/psf:PrintTicket/psf:Feature/@name"));
    EXPECT_EQ("psk:ISOA4", SelectTexts(merged, "//psf:Feature[1]/psf:Option/@name"));
  }
}

// ---- the corpus ----

struct PackageTickets {
  std::string job;
  std::string document;
};

// The print ticket a relationships part names, found by its relationship type.
std::string TicketNamedBy(const TestPackage& zip, const std::string& relationships) {
  const std::string rels = zip.Read(relationships);
  const std::string type = "Type=\"http://schemas.microsoft.com/xps/2005/06/printticket\"";
  // The search starts from the type and widens to the element around it, back to the nearest
  // "<Relationship" and on to the next ">". Target may therefore stand before or after Type.
  const size_t at = rels.find(type);
  if (at == std::string::npos)
    return {};
  const size_t start = rels.rfind("<Relationship", at);
  const size_t end = rels.find('>', at);
  const std::string element = rels.substr(start, end - start);
  const std::string target = "Target=\"";
  const size_t value = element.find(target);
  if (value == std::string::npos)
    return {};
  std::string name = element.substr(value + target.size());
  name = name.substr(0, name.find('"'));
  // Part names in a package start with a slash but zip entry names do not, so
  // "/Metadata/Job_PT.xml" is read as "Metadata/Job_PT.xml".
  if (!name.empty() && name[0] == '/')
    name.erase(0, 1);
  return zip.Read(name);
}

PackageTickets ReadTickets(const std::string& package) {
  PackageTickets tickets;
  const TestPackage zip(package);
  // The job ticket hangs on the document sequence and the document ticket on the first document. A
  // field stays empty when its relationships name no ticket.
  tickets.job = TicketNamedBy(zip, "_rels/FixedDocumentSequence.fdseq.rels");
  tickets.document = TicketNamedBy(zip, "Documents/1/_rels/FixedDocument.fdoc.rels");
  return tickets;
}

TEST(TicketMergeTest, CorpusTicketsMergeOntoAnEmptyBase) {
  // Counts the packages whose job ticket merged. The check after the loop uses it, since a folder
  // without usable packages would otherwise pass without testing anything.
  int merged = 0;
  for (const auto& file : std::filesystem::directory_iterator(XPS_CORPUS_DIR "/real")) {
    if (file.path().extension() != ".xps")
      continue;
    SCOPED_TRACE(file.path().filename().string());
    const PackageTickets tickets = ReadTickets(file.path().string());
    // A package without tickets is skipped, but one with a single ticket goes on and fails an
    // assertion below, as the steps need both.
    if (tickets.job.empty() && tickets.document.empty())
      continue;

    // The job ticket onto the empty base ticket at the job level: every setting kept.
    ASSERT_FALSE(tickets.job.empty());
    const MergeOutcome job = RunMerge(kEmptyTicket, tickets.job, kTicketLevelJob);
    ASSERT_EQ(S_PT_NO_CONFLICT, job.result);
    ComRef<IXMLDOMDocument2> jobTicket = LoadDocumentXml(job.xml);
    ASSERT_TRUE(jobTicket) << job.xml;
    EXPECT_EQ(SelectTexts(tickets.job, "/psf:PrintTicket/*/@name"),
              SelectTexts(jobTicket, "/psf:PrintTicket/*/@name"));
    EXPECT_EQ(SelectTexts(tickets.job, "//psf:Value"), SelectTexts(jobTicket, "//psf:Value"));
    ++merged;

    // The document ticket onto that job level at the document level: its own settings
    // kept, and the job's parameters dropped from the document's scope.
    ASSERT_FALSE(tickets.document.empty());
    // The base is the result of the previous merge and not the raw job ticket, so the levels are
    // chained and the output of one merge is proved usable as input to the next.
    const MergeOutcome document = RunMerge(job.xml, tickets.document, kTicketLevelDocument);
    ASSERT_EQ(S_PT_NO_CONFLICT, document.result);
    ComRef<IXMLDOMDocument2> documentTicket = LoadDocumentXml(document.xml);
    ASSERT_TRUE(documentTicket) << document.xml;
    // Equal lists mean both that no feature of the document was lost and that none from the job
    // was added.
    EXPECT_EQ(SelectTexts(tickets.document, "/psf:PrintTicket/psf:Feature/@name"),
              SelectTexts(documentTicket, "/psf:PrintTicket/psf:Feature/@name"));
    EXPECT_EQ(SelectTexts(tickets.document, "//psf:Option/@name"),
              SelectTexts(documentTicket, "//psf:Option/@name"));
    EXPECT_EQ(SelectTexts(tickets.document, "//psf:Value"),
              SelectTexts(documentTicket, "//psf:Value"));
    // No selected node gives an empty string. The query compares the attribute as text, so it
    // looks for names written with the prefix psk.
    EXPECT_EQ("", SelectTexts(documentTicket, "//*[starts-with(@name, 'psk:Job')]/@name"));

    // The document ticket alone onto the empty base.
    const MergeOutcome alone = RunMerge(kEmptyTicket, tickets.document, kTicketLevelDocument);
    ASSERT_EQ(S_PT_NO_CONFLICT, alone.result);
    EXPECT_EQ(SelectTexts(tickets.document, "//psf:Option/@name"),
              SelectTexts(alone.xml, "//psf:Option/@name"));
  }
  // mb06 carries a job and a document ticket.
  EXPECT_GE(merged, 1);
}

// Every print-ticket part of the corpus, broken packages included.
std::vector<std::string> CorpusTicketParts() {
  std::vector<std::string> tickets;
  // Walks the whole corpus, subfolders included, and picks entries by name without following
  // relationships, so a package with damaged relationships still gives its tickets.
  for (const auto& file : std::filesystem::recursive_directory_iterator(XPS_CORPUS_DIR)) {
    if (file.path().extension() != ".xps")
      continue;
    const TestPackage zip(file.path().string());
    for (const std::string& entry : zip.EntryNames()) {
      // The length test comes before the subtraction because size() is unsigned: for a
      // three-character name, size() - 4 would wrap round and compare would throw.
      if (entry.find("_PT") != std::string::npos && entry.size() > 4 &&
          entry.compare(entry.size() - 4, 4, ".xml") == 0) {
        tickets.push_back(zip.Read(entry));
      }
    }
  }
  return tickets;
}

TEST(TicketMergeTest, EveryCorpusTicketMergesOrFailsCleanly) {
  const std::string base =
      TicketXml(PskFeature("PageMediaSize", "ISOA4") + PskFeature("JobInputBin", "AutoSelect"));
  const std::vector<std::string> tickets = CorpusTicketParts();
  // Guards against a corpus that yields hardly any tickets, with which the loops below would prove
  // little.
  EXPECT_GE(tickets.size(), 5u);
  for (const std::string& ticket : tickets) {
    for (TicketLevel scope : {kTicketLevelPage, kTicketLevelDocument, kTicketLevelJob}) {
      // Each ticket is merged in both directions at each of three levels, six merges in all. Both
      // merges of a pair have run before the body sees the first outcome.
      for (const MergeOutcome& outcome :
           {RunMerge(base, ticket, scope), RunMerge(ticket, base, scope)}) {
        if (FAILED(outcome.result)) {
          // Failure is allowed for a broken ticket, but it must not leave a partial result behind.
          EXPECT_EQ("", outcome.xml);
          continue;
        }
        EXPECT_EQ(S_PT_NO_CONFLICT, outcome.result);
        // A merge reported as successful must produce a ticket that loads again, since the next
        // level takes it as its base.
        EXPECT_TRUE(LoadDocumentXml(outcome.xml)) << outcome.xml;
      }
    }
  }
}

}  // namespace
