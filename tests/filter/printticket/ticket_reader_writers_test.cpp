// The ticket writers: each replaces every feature of its keyword in the namespace it
// writes with exactly one, whose option is the documented word of the index in the
// documented namespace, and which reads back; an index outside the table changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/filter/printticket/ticket_reader_fixture.h"
#include "tests/support/dom_documents.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace ticket_reader_test {
namespace {

constexpr TicketNs kPsk = TicketNs::kPsk;
constexpr TicketNs kZodm = TicketNs::kZodm;
constexpr TicketNs kZo = TicketNs::kZo;

using IntWriter = HRESULT (CXDTicketReader::*)(const int32_t*);
using IntGetter = HRESULT (CXDTicketReader::*)(int32_t*);
using Deleter = HRESULT (CXDTicketReader::*)();

// The namespace is kept for each word because it can differ from the feature's own: PageOutputBin
// is a psk feature whose options are all written in zo.
struct Word {
  std::string word;
  TicketNs ns;
};

// Gives every word the same namespace and keeps the order, because a word's position in the list
// is the index passed to the writer.
std::vector<Word> All(TicketNs ns, std::initializer_list<const char*> words) {
  std::vector<Word> list;
  for (const char* word : words)
    list.push_back({word, ns});
  return list;
}

// Both ends are included, so 1 to 13 with "Bin" gives Bin1 through Bin13. The list is empty when
// from is greater than to.
std::vector<Word> Bins(TicketNs ns, int from, int to, const char* stem) {
  std::vector<Word> list;
  for (int i = from; i <= to; ++i)
    list.push_back({stem + std::to_string(i), ns});
  return list;
}

// Takes the first list by value and appends to that copy. The second list's indices therefore
// start at the first one's size: after Auto, MAIN and SUB, Bin1 has index 3 and Bin13 has index
// 15.
std::vector<Word> Concat(std::vector<Word> a, const std::vector<Word>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row describes a writer completely. The member pointers let the same loops drive all the
// writers, and a new writer of this signature needs only a new row.
struct WriterRow {
  const char* writer;
  IntWriter write;
  TicketNs featureNs;
  const char* keyword;
  // The documented options in index order, each in the namespace it is written in.
  std::vector<Word> options;
  IntGetter read;  // null: the keyword has no getter
};

// The order and length of each option list are part of the expectation. The position is the index
// written, and the list's size is used as the first index that must be refused, so a word added to
// a writer's table has to be added here as well.
std::vector<WriterRow> WriterRows() {
  // Deduced as an initializer_list of const char*, which is the parameter type of All. Its backing
  // array lives as long as this variable, so three rows can share it.
  const auto duplexes = {"OneSided", "TwoSidedShortEdge", "TwoSidedLongEdge"};
  return {
      {"SetDocumentDuplex", &CXDTicketReader::SetDocumentDuplex, kPsk, "DocumentDuplex",
       All(kPsk, duplexes), &CXDTicketReader::GetDocumentDuplex},
      {"SetJobDuplexAllDocumentsContiguously",
       &CXDTicketReader::SetJobDuplexAllDocumentsContiguously, kPsk,
       "JobDuplexAllDocumentsContiguously", All(kPsk, duplexes),
       &CXDTicketReader::GetJobDuplexAllDocumentsContiguously},
      {"SetPageOrientation", &CXDTicketReader::SetPageOrientation, kPsk, "PageOrientation",
       All(kPsk, {"Landscape", "Portrait"}), nullptr},
      {"SetPaperOrientation", &CXDTicketReader::SetPaperOrientation, kZodm,
       "PageZOdmPaperOrientation", All(kZodm, {"Landscape", "Portrait"}),
       &CXDTicketReader::GetPaperOrientation},
      {"SetDuplexType", &CXDTicketReader::SetDuplexType, kZodm, "PageZOdmDuplexType",
       All(kZodm, {"Simplex", "Duplex"}), nullptr},
      {"SetPageDuplex", &CXDTicketReader::SetPageDuplex, kZo, "PageDuplex", All(kZo, duplexes),
       nullptr},
      {"SetPageFilterInsertPageType", &CXDTicketReader::SetPageFilterInsertPageType, kZo,
       "PageFilterInsertPageType", All(kZo, {"SeparatorPage", "BlankPage", "CoverPage"}), nullptr},
      {"SetPageOutputBin", &CXDTicketReader::SetPageOutputBin, kPsk, "PageOutputBin",
       Concat(All(kZo, {"Auto", "MAIN", "SUB"}), Bins(kZo, 1, 13, "Bin")), nullptr},
      {"SetPageMediaType", &CXDTicketReader::SetPageMediaType, kPsk, "PageMediaType",
       All(kPsk, {"Any", "Plain", "Recycled", "Thick1", "Thick2", "Label", "Transparency",
                  "Envelope", "Postcard", "Letterhead", "Gloss", "Special", "SingleSidedOnly",
                  "Preprinted", "Prepunched"}),
       nullptr},
  };
}

// A namespace other than ns, for a feature of the same name the writer must leave.
TicketNs OtherThan(TicketNs ns) {
  // The result always differs from the argument: psk gives zo, while zo and zodm both give psk.
  return ns == kPsk ? kZo : kPsk;
}

// A ticket that holds the keyword twice in its namespace, once in another, and an
// unrelated feature.
ComRef<IXMLDOMDocument2> TicketWithTwo(const TicketPrefixes& prefixes,
                                       TicketNs ns,
                                       const std::string& keyword) {
  // The two features to be replaced are separated by the unrelated one, so a writer that stops at
  // the first match, or handles only adjacent ones, leaves Old2 behind. Old1, Old2 and Other are
  // in none of the option tables, so a leftover can't pass for a written value.
  TicketBuilder ticket(prefixes);
  ticket.Feature(ns, keyword, "Old1", ns).End().Zodm("PageZOdmNin1", "ON").End();
  ticket.Feature(ns, keyword, "Old2", ns).End();
  ticket.Feature(OtherThan(ns), keyword, "Other", OtherThan(ns)).End();
  return ticket.Load();
}

// Each index gets a freshly built ticket, so every write starts from two old features and no
// result depends on an earlier index.
TEST(TicketWritersTest, EachIndexReplacesTheKeywordWithOneFeature) {
  for (const PrefixVariant& variant : PrefixVariants()) {
    // This builder never loads a ticket here. It only spells qualified names with the variant's
    // prefixes, so that the expectations match the document under test.
    const TicketBuilder names(variant.prefixes);
    for (const WriterRow& row : WriterRows()) {
      for (int32_t index = 0; index < static_cast<int32_t>(row.options.size()); ++index) {
        SCOPED_TRACE(std::string(variant.name) + ": " + row.writer + " " + std::to_string(index));
        ComRef<IXMLDOMDocument2> document =
            TicketWithTwo(variant.prefixes, row.featureNs, row.keyword);
        ASSERT_TRUE(document);
        CXDTicketReader writer(document);
        ASSERT_EQ((writer.*row.write)(&index), S_OK);

        const TicketView view(document);
        const Word& word = row.options[index];
        // Comparing the whole list checks the number of features and the option together. For
        // SetPageOutputBin with index 3 the list must be just Bin1 in zo; a surviving Old1 or a
        // second copy would make it longer.
        EXPECT_EQ(view.OptionsOf(names.Name(row.featureNs, row.keyword)),
                  std::vector<std::string>{names.Name(word.ns, word.word)})
            << view.Xml();
        EXPECT_EQ(view.OptionsOf(names.Name(OtherThan(row.featureNs), row.keyword)).size(), 1u)
            << "the keyword in another namespace stays";
        EXPECT_EQ(view.OptionsOf(names.Name(kZodm, "PageZOdmNin1")).size(), 1u);
        if (row.read != nullptr) {
          // The getter works on a document parsed again from the serialized text, so the value has
          // to survive saving and loading and can't come from state held by the writer or its DOM.
          CXDTicketReader reader(xps_test::LoadDocumentXml(view.Xml()));
          // -1 is no valid index, so a getter that returns S_OK without storing anything fails the
          // comparison.
          int32_t value = -1;
          EXPECT_EQ((reader.*row.read)(&value), S_OK);
          EXPECT_EQ(value, index);
        }
      }
    }
  }
}

TEST(TicketWritersTest, AnIndexOutsideTheTableLeavesTheTicketAsItWas) {
  for (const PrefixVariant& variant : PrefixVariants()) {
    for (const WriterRow& row : WriterRows()) {
      SCOPED_TRACE(std::string(variant.name) + ": " + row.writer);
      ComRef<IXMLDOMDocument2> document =
          TicketWithTwo(variant.prefixes, row.featureNs, row.keyword);
      ASSERT_TRUE(document);
      CXDTicketReader writer(document);
      const std::string before = xps_test::DocumentXml(document);
      // The size is the first index past the table: a row with three duplex words tries -1, 3 and
      // 1000. All the calls share one document and are compared with the same snapshot, so a
      // refused call must not even remove the old features.
      for (const int32_t index : {-1, static_cast<int32_t>(row.options.size()), 1000}) {
        EXPECT_EQ((writer.*row.write)(&index), E_INVALIDARG) << index;
        EXPECT_EQ(xps_test::DocumentXml(document), before);
      }
      EXPECT_EQ((writer.*row.write)(nullptr), E_POINTER);
      EXPECT_EQ(xps_test::DocumentXml(document), before);
    }
  }
}

// Unlike the table writers, this one has no invalid index. 1 writes ForceFrontSide, while 0, 2 and
// -1 all write None and return S_OK.
TEST(TicketWritersTest, ForceFrontSideWritesNoneForEveryValueButOne) {
  const TicketBuilder names;
  for (const int32_t value : {1, 0, 2, -1}) {
    SCOPED_TRACE(value);
    ComRef<IXMLDOMDocument2> document = TicketWithTwo({}, kPsk, "PageForceFrontSide");
    CXDTicketReader writer(document);
    EXPECT_EQ(writer.SetPageForceFrontSide(&value), S_OK);
    EXPECT_EQ(TicketView(document).OptionsOf("psk:PageForceFrontSide"),
              std::vector<std::string>{value == 1 ? "psk:ForceFrontSide" : "psk:None"});
  }
}

TEST(TicketWritersTest, InputBinTakesTheTrayIndexOrTheDevicesName) {
  // The table mixes namespaces: indices 0 and 1 are psk words, 2 to 10 are TRAY1 to TRAY9 in zo,
  // and 11 to 13 are the last three zo words.
  const std::vector<Word> bins =
      Concat(Concat(All(kPsk, {"AutoSelect", "Manual"}), Bins(kZo, 1, 9, "TRAY")),
             All(kZo, {"PITRAY1", "PITRAY2", "ManualDuplex"}));
  // The loop below runs to a fixed 14 and indexes this list, so a wrong length has to stop the
  // test before it reads past the end.
  ASSERT_EQ(bins.size(), 14u);
  for (const PrefixVariant& variant : PrefixVariants()) {
    const TicketBuilder names(variant.prefixes);
    for (int32_t index = 0; index < 14; ++index) {
      SCOPED_TRACE(std::string(variant.name) + " " + std::to_string(index));
      ComRef<IXMLDOMDocument2> document = TicketWithTwo(variant.prefixes, kPsk, "PageInputBin");
      CXDTicketReader writer(document);
      // Only the index is set, so the default kind and name must lead the writer to the table
      // word.
      CXDTraySetting tray;
      tray.trayIndex = index;
      EXPECT_EQ(writer.SetPageInputBin(&tray), S_OK);
      EXPECT_EQ(TicketView(document).OptionsOf(names.Name(kPsk, "PageInputBin")),
                std::vector<std::string>{names.Name(bins[index].ns, bins[index].word)});
    }
    // The device's own name, in its namespace, whatever the index.
    for (const int32_t index : {0, 13}) {
      // The kind picks the namespace of the device's name: 3 is zo, 1 is psk and 2 is zodm.
      // Indices 0 and 13 are the ends of the table. With index 13 and kind 2 the option must be
      // LargeCapacity in zodm, with neither the word nor the namespace of ManualDuplex.
      for (const auto& [kind, ns] : {std::pair{3, kZo}, std::pair{1, kPsk}, std::pair{2, kZodm}}) {
        SCOPED_TRACE(std::string(variant.name) + " device name of kind " + std::to_string(kind));
        ComRef<IXMLDOMDocument2> document = TicketWithTwo(variant.prefixes, kPsk, "PageInputBin");
        CXDTicketReader writer(document);
        CXDTraySetting tray;
        tray.trayIndex = index;
        tray.deviceNameKind = kind;
        tray.deviceTrayName.Assign(u"LargeCapacity");
        EXPECT_EQ(writer.SetPageInputBin(&tray), S_OK);
        EXPECT_EQ(TicketView(document).OptionsOf(names.Name(kPsk, "PageInputBin")),
                  std::vector<std::string>{names.Name(ns, "LargeCapacity")});
      }
    }
    ComRef<IXMLDOMDocument2> document = TicketWithTwo(variant.prefixes, kPsk, "PageInputBin");
    CXDTicketReader writer(document);
    const std::string before = xps_test::DocumentXml(document);
    CXDTraySetting tray;
    // 14 is the first index past the table. The index must be in range even when a device name is
    // given that would otherwise replace the table word.
    tray.trayIndex = 14;
    tray.deviceNameKind = 3;
    tray.deviceTrayName.Assign(u"LargeCapacity");
    EXPECT_EQ(writer.SetPageInputBin(&tray), E_INVALIDARG) << "also with a device name";
    tray.trayIndex = -1;
    EXPECT_EQ(writer.SetPageInputBin(&tray), E_INVALIDARG);
    EXPECT_EQ(writer.SetPageInputBin(nullptr), E_POINTER);
    EXPECT_EQ(xps_test::DocumentXml(document), before);
  }
}

TEST(TicketWritersTest, DuplexTypeIsWrittenSimplexOrDuplexOnly) {
  ComRef<IXMLDOMDocument2> document = TicketWithTwo({}, kZodm, "PageZOdmDuplexType");
  CXDTicketReader writer(document);
  const std::string before = xps_test::DocumentXml(document);
  // The writer accepts only 0 and 1, so these values must be refused and the two old features must
  // stay.
  for (const int32_t booklet : {2, 3}) {
    EXPECT_EQ(writer.SetDuplexType(&booklet), E_INVALIDARG);
    EXPECT_EQ(xps_test::DocumentXml(document), before);
  }
  const int32_t duplex = 1;
  ASSERT_EQ(writer.SetDuplexType(&duplex), S_OK);
  // The getter fills this struct instead of an int32_t, so it doesn't fit IntGetter. That is why
  // the SetDuplexType row has no getter and the value is read back here.
  CXDDuplexTypeSetting read;
  EXPECT_EQ(CXDTicketReader(document).GetDuplexType(&read), S_OK);
  EXPECT_EQ(read.type, 1);
}

// The same keyword in another namespace must survive, so a deleter has to match the namespace as
// well as the local name.
TEST(TicketWritersTest, DeletersRemoveEveryFeatureOfTheKeywordInTheirNamespace) {
  const struct {
    const char* deleter;
    Deleter remove;
    TicketNs ns;
    const char* keyword;
  } rows[] = {
      {"DeletePageOrientation", &CXDTicketReader::DeletePageOrientation, kPsk, "PageOrientation"},
      {"DeletePaperOrientation", &CXDTicketReader::DeletePaperOrientation, kZodm,
       "PageZOdmPaperOrientation"},
      {"DeleteDuplexType", &CXDTicketReader::DeleteDuplexType, kZodm, "PageZOdmDuplexType"},
      {"DeletePageForceFrontSide", &CXDTicketReader::DeletePageForceFrontSide, kPsk,
       "PageForceFrontSide"},
      {"DeletePageDuplex", &CXDTicketReader::DeletePageDuplex, kZo, "PageDuplex"},
      {"DeletePageMediaSize", &CXDTicketReader::DeletePageMediaSize, kPsk, "PageMediaSize"},
      {"DeleteOutputPaperSize", &CXDTicketReader::DeleteOutputPaperSize, kZodm,
       "PageZOdmOutputPaperSize"},
  };
  for (const PrefixVariant& variant : PrefixVariants()) {
    const TicketBuilder names(variant.prefixes);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(variant.name) + ": " + row.deleter);
      ComRef<IXMLDOMDocument2> document = TicketWithTwo(variant.prefixes, row.ns, row.keyword);
      CXDTicketReader writer(document);
      // S_FALSE is returned both when features were removed and, in the repeated call below, when
      // none were left. The result can't tell the two apart, which is why the document itself is
      // examined.
      EXPECT_EQ((writer.*row.remove)(), S_FALSE);
      const TicketView view(document);
      EXPECT_TRUE(view.OptionsOf(names.Name(row.ns, row.keyword)).empty()) << view.Xml();
      EXPECT_EQ(view.OptionsOf(names.Name(OtherThan(row.ns), row.keyword)).size(), 1u);
      EXPECT_EQ((writer.*row.remove)(), S_FALSE) << "nothing left to remove";
    }
  }
}

TEST(TicketWritersTest, WithoutTheKeywordsNamespacePskWritersChangeNothing) {
  TicketPrefixes prefixes;
  prefixes.declarePsk = false;
  ComRef<IXMLDOMDocument2> document = TicketWithTwo(prefixes, kPsk, "DocumentDuplex");
  CXDTicketReader writer(document);
  const std::string before = xps_test::DocumentXml(document);
  // 0 is valid in every table, so E_INVALIDARG in the loop comes from the undeclared psk namespace
  // and not from the index.
  const int32_t index = 0;
  for (const WriterRow& row : WriterRows()) {
    if (row.featureNs != kPsk)
      continue;
    SCOPED_TRACE(row.writer);
    EXPECT_EQ((writer.*row.write)(&index), E_INVALIDARG);
  }
  CXDTraySetting tray;
  EXPECT_EQ(writer.SetPageInputBin(&tray), E_INVALIDARG);
  CXDMediaSize media;
  EXPECT_EQ(writer.SetPageMediaSize(&media), E_INVALIDARG);
  // One comparison covers all the refused calls above, since they share the document. It has to
  // come before the two writes below, which succeed and change the ticket.
  EXPECT_EQ(xps_test::DocumentXml(document), before);
  // The private keywords are written all the same.
  EXPECT_EQ(writer.SetPageDuplex(&index), S_OK);
  EXPECT_EQ(writer.SetPaperOrientation(&index), S_OK);
}

}  // namespace
}  // namespace ticket_reader_test
