// Paper sizes through the ticket reader: the eight numbers, the derived margins, the
// device's own name and the option name, read with parts missing; the paper-size
// pair with "UsePaperSize" and "PaperSizeTwice"; the media size made from a paper; and
// the output paper and media size written back.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "tests/filter/printticket/ticket_reader_fixture.h"
#include "tests/support/dom_documents.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace ticket_reader_test {
namespace {

constexpr TicketNs kPsk = TicketNs::kPsk;
constexpr TicketNs kZodm = TicketNs::kZodm;
constexpr TicketNs kZo = TicketNs::kZo;
// The answer when a computed value does not fit into int32_t, be it a derived margin or a paper
// size scaled up for the media size.
constexpr HRESULT kOverflow = HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW);

// Fixes the order in which the numbers are written to the feature; a walk over the map would give
// them alphabetically. It is also the order in which the reader takes them, as the rows with a
// missing number show.
const char* const kSuffixes[] = {
    "Width",      "Height",    "WidthDot", "HeightDot", "PrintableWidthDot", "PrintableHeightDot",
    "MarginDotX", "MarginDotY"};

// The numbers of a Letter sheet at 600 dpi, with margins that derive to 140 and 130.
std::map<std::string, std::string> LetterNumbers() {
  // The far margins are not in the ticket but follow from the other numbers: right is 4960 - 4700
  // - 120 = 140, bottom is 6600 - 6350 - 120 = 130. Width and height are in hundredths of a
  // millimetre, 215.9 by 279.4 mm for Letter.
  return {{"Width", "21590"},    {"Height", "27940"},           {"WidthDot", "4960"},
          {"HeightDot", "6600"}, {"PrintableWidthDot", "4700"}, {"PrintableHeightDot", "6350"},
          {"MarginDotX", "120"}, {"MarginDotY", "120"}};
}

struct PaperFeature {
  std::string keyword = "PageZOdmPaperSize";
  std::string option = "LETTER";
  // Strings, not integers, so that a test can write numbers beyond the range of int32_t.
  std::map<std::string, std::string> numbers = LetterNumbers();
  // The QName of ZODevicePrintTicketName; empty: none.
  std::string deviceName;
  // Numbers as ParameterRefs to ParameterInits.
  bool throughParameters = false;
};

void Add(TicketBuilder& t, const PaperFeature& paper) {
  t.Zodm(paper.keyword, paper.option);
  for (const char* suffix : kSuffixes) {
    const auto number = paper.numbers.find(suffix);
    if (number == paper.numbers.end())
      continue;
    // The scored names repeat the keyword, as in PageZOdmPaperSizeWidth, so two papers in one
    // ticket have distinct number names. The parameter for the same number is called
    // ZOdmPageZOdmPaperSizeWidth.
    const std::string name = paper.keyword + suffix;
    if (paper.throughParameters)
      t.ScoredRef(kZodm, name, "ZOdm" + name, number->second);
    else
      t.Scored(kZodm, name, number->second);
  }
  if (!paper.deviceName.empty())
    t.Scored(kZodm, "ZODevicePrintTicketName", paper.deviceName, "QName");
  t.End();
}

// A paper whose every field differs from what the tickets hold.
CXDPaperSize Preset() {
  // With such marks in place, a field that a read left alone can be told from one it stored, which
  // is how the tests see where an incomplete read stopped. The device name kind 7 differs from the
  // 1 and 3 that the readers store.
  CXDPaperSize paper;
  paper.name.Assign(u"Preset");
  paper.deviceNameKind = 7;
  paper.deviceName.Assign(u"PresetDevice");
  paper.width = paper.height = paper.widthDots = paper.heightDots = -1;
  paper.printableWidthDots = paper.printableHeightDots = -1;
  paper.marginXDots = paper.marginYDots = paper.rightMarginDots = paper.bottomMarginDots = -1;
  return paper;
}

// Puts the whole record into one string, so that a single comparison covers the fields that must
// change and those that must not, and a failure prints both records in full.
std::string Fields(const CXDPaperSize& p) {
  return Utf8(p.name.Text()) + " [" + std::to_string(p.deviceNameKind) + " " +
         Utf8(p.deviceName.Text()) + "] " + std::to_string(p.width) + "x" +
         std::to_string(p.height) + " dots " + std::to_string(p.widthDots) + "x" +
         std::to_string(p.heightDots) + " printable " + std::to_string(p.printableWidthDots) + "x" +
         std::to_string(p.printableHeightDots) + " margins " + std::to_string(p.marginXDots) + "," +
         std::to_string(p.marginYDots) + "," + std::to_string(p.rightMarginDots) + "," +
         std::to_string(p.bottomMarginDots);
}

// Writes the papers in the order given and does not merge equal keywords, so passing the same
// paper twice yields a ticket with a duplicated feature.
ComRef<IXMLDOMDocument2> TicketOf(const TicketPrefixes& prefixes,
                                  std::initializer_list<PaperFeature> papers) {
  TicketBuilder t(prefixes);
  for (const PaperFeature& paper : papers)
    Add(t, paper);
  return t.Load();
}

struct PaperCase {
  const char* what;
  PaperFeature feature;
  const char* expected;
  HRESULT result;
};

// Takes the paper by value and changes the copy, so the calls can be nested in a table without
// disturbing the shared sample.
PaperFeature Without(PaperFeature paper, const char* suffix) {
  paper.numbers.erase(suffix);
  return paper;
}

PaperFeature WithDeviceName(PaperFeature paper, const std::string& name) {
  paper.deviceName = name;
  return paper;
}

// ReadPaperSize takes the numbers first and the name last. Without the X margin the six numbers
// before it are stored, yet the name is still Preset and the margins are still -1; without the
// width nothing changes at all. A complete paper without a device name gets an empty one, while
// its kind stays at 7.
TEST(TicketReaderPaperTest, ReadPaperSizeWithPartsMissing) {
  PaperFeature letter;
  PaperFeature viaParameters;
  viaParameters.throughParameters = true;
  for (const PrefixVariant& variant : PrefixVariants()) {
    // Used just to spell qualified names with this variant's prefixes. The kind then comes from
    // the namespace: 3 for zo, 1 for psk, and also 1 for a name without a prefix.
    const TicketBuilder names(variant.prefixes);
    const PaperCase cases[] = {
        {"complete, without a device name", letter,
         "LETTER [7 ] 21590x27940 dots 4960x6600 printable 4700x6350 margins 120,120,140,130",
         S_OK},
        {"the device name in zo", WithDeviceName(letter, names.Name(kZo, "Letter_Dev")),
         "LETTER [3 Letter_Dev] 21590x27940 dots 4960x6600 printable 4700x6350 margins "
         "120,120,140,130",
         S_OK},
        {"the device name in psk", WithDeviceName(letter, names.Name(kPsk, "NorthAmericaLetter")),
         "LETTER [1 NorthAmericaLetter] 21590x27940 dots 4960x6600 printable 4700x6350 margins "
         "120,120,140,130",
         S_OK},
        {"a device name without a prefix is taken whole", WithDeviceName(letter, "Letter"),
         "LETTER [1 Letter] 21590x27940 dots 4960x6600 printable 4700x6350 margins 120,120,140,130",
         S_OK},
        {"the numbers through parameters", viaParameters,
         "LETTER [7 ] 21590x27940 dots 4960x6600 printable 4700x6350 margins 120,120,140,130",
         S_OK},
        {"no width: nothing is read", WithDeviceName(Without(letter, "Width"), "zo:Dev"),
         "Preset [7 PresetDevice] -1x-1 dots -1x-1 printable -1x-1 margins -1,-1,-1,-1", kNotFound},
        {"no margin X: the numbers before it", Without(letter, "MarginDotX"),
         "Preset [7 PresetDevice] 21590x27940 dots 4960x6600 printable 4700x6350 margins "
         "-1,-1,-1,-1",
         kNotFound},
        {"no margin Y", Without(letter, "MarginDotY"),
         "Preset [7 PresetDevice] 21590x27940 dots 4960x6600 printable 4700x6350 margins "
         "120,-1,-1,-1",
         kNotFound},
    };
    for (const PaperCase& c : cases) {
      SCOPED_TRACE(std::string(variant.name) + ": " + c.what);
      ComRef<IXMLDOMDocument2> document = TicketOf(variant.prefixes, {c.feature});
      ASSERT_TRUE(document);
      CXDTicketReader reader(document);
      // A fresh preset for each case, because a failed read leaves the fields it stored behind.
      CXDPaperSize paper = Preset();
      EXPECT_EQ(reader.ReadPaperSize(&paper), c.result);
      EXPECT_EQ(Fields(paper), c.expected);
    }
  }
}

// All three papers stand in one ticket and differ in option name and width, so a reader that
// picked up a neighbour's feature would return the wrong pair.
TEST(TicketReaderPaperTest, EachPaperReaderReadsItsOwnKeyword) {
  PaperFeature input;
  input.option = "A4";
  PaperFeature half = input;
  half.keyword = "PageZOdmOutputHalfPaperSize";
  half.option = "A5";
  half.numbers["Width"] = "14800";
  PaperFeature quarter = input;
  quarter.keyword = "PageZOdmOutputQuarterPaperSize";
  quarter.option = "A6";
  quarter.numbers["Width"] = "10500";
  ComRef<IXMLDOMDocument2> document = TicketOf({}, {input, half, quarter});
  CXDTicketReader reader(document);
  const struct {
    HRESULT (CXDTicketReader::*read)(CXDPaperSize*);
    const char* name;
    int32_t width;
  } readers[] = {
      {&CXDTicketReader::ReadPaperSize, "A4", 21590},
      {&CXDTicketReader::ReadOutputHalfPaperSize, "A5", 14800},
      {&CXDTicketReader::ReadOutputQuarterPaperSize, "A6", 10500},
  };
  for (const auto& r : readers) {
    CXDPaperSize paper;
    EXPECT_EQ((reader.*r.read)(&paper), S_OK) << r.name;
    EXPECT_EQ(Utf8(paper.name.Text()), r.name);
    EXPECT_EQ(paper.width, r.width);
    EXPECT_EQ((reader.*r.read)(nullptr), E_POINTER);
  }
}

// Text beyond the range is clamped: 99999999999 reads as INT32_MAX, its negative as INT32_MIN. The
// right margin would then be 2147483647 - 0 + 2147483648 = 4294967295, which does not fit, so the
// read stops with an overflow instead of storing a wrapped number.
TEST(TicketReaderPaperTest, NumbersSaturateAndDerivedMarginsThatDoNotFitAreRefused) {
  PaperFeature huge;
  huge.numbers["Width"] = "99999999999";
  huge.numbers["Height"] = "-99999999999";
  huge.numbers["WidthDot"] = "2147483647";
  huge.numbers["MarginDotX"] = "-2147483648";
  huge.numbers["PrintableWidthDot"] = "0";
  ComRef<IXMLDOMDocument2> document = TicketOf({}, {huge});
  CXDTicketReader reader(document);
  CXDPaperSize paper = Preset();
  EXPECT_EQ(reader.ReadPaperSize(&paper), kOverflow);
  EXPECT_EQ(paper.width, INT32_MAX);
  EXPECT_EQ(paper.height, INT32_MIN);
  EXPECT_EQ(paper.widthDots, INT32_MAX);
  EXPECT_EQ(paper.marginXDots, INT32_MIN);
  // The numbers read so far remain stored. The margins to be derived and the name come later and
  // still hold their presets.
  EXPECT_EQ(paper.rightMarginDots, -1) << "a margin that does not fit is not stored";
  EXPECT_EQ(paper.bottomMarginDots, -1);
  EXPECT_EQ(Utf8(paper.name.Text()), "Preset");

  // Large values whose difference fits are derived as they are.
  PaperFeature wide;
  wide.numbers["WidthDot"] = "2147483647";
  wide.numbers["MarginDotX"] = "2147483647";
  // It is the result that has to fit, not the steps on the way: 2147483647 + 5 exceeds int32_t,
  // but taking off the margin of 2147483647 leaves 5.
  wide.numbers["PrintableWidthDot"] = "-5";
  ComRef<IXMLDOMDocument2> fits = TicketOf({}, {wide});
  CXDTicketReader fitsReader(fits);
  EXPECT_EQ(fitsReader.ReadPaperSize(&paper), S_OK);
  EXPECT_EQ(paper.rightMarginDots, 5);
}

// Unlike ReadPaperSize, this reader stores the name and the device name before the numbers.
// Without the printable width the record already says LETTER and LTR, holds the four numbers
// before the gap and keeps -1 in the rest.
TEST(TicketReaderPaperTest, ReadOutputPaperSizeReadsTheNameFirst) {
  PaperFeature output;
  output.keyword = "PageZOdmOutputPaperSize";
  for (const PrefixVariant& variant : PrefixVariants()) {
    const TicketBuilder names(variant.prefixes);
    const PaperCase cases[] = {
        {"complete", WithDeviceName(output, names.Name(kZo, "LTR")),
         "LETTER [3 LTR] 21590x27940 dots 4960x6600 printable 4700x6350 margins 120,120,140,130",
         S_OK},
        {"no printable width: name, device name and the numbers before it",
         WithDeviceName(Without(output, "PrintableWidthDot"), names.Name(kZo, "LTR")),
         "LETTER [3 LTR] 21590x27940 dots 4960x6600 printable -1x-1 margins -1,-1,-1,-1",
         kNotFound},
        {"no margin Y: no margins derived", Without(output, "MarginDotY"),
         "LETTER [7 ] 21590x27940 dots 4960x6600 printable 4700x6350 margins 120,-1,-1,-1",
         kNotFound},
    };
    for (const PaperCase& c : cases) {
      SCOPED_TRACE(std::string(variant.name) + ": " + c.what);
      ComRef<IXMLDOMDocument2> document = TicketOf(variant.prefixes, {c.feature});
      CXDTicketReader reader(document);
      CXDPaperSizes sizes;
      sizes.output = Preset();
      EXPECT_EQ(reader.ReadOutputPaperSize(&sizes), c.result);
      EXPECT_EQ(Fields(sizes.output), c.expected);
      // 21000 is the width a new record starts with, so it must still be there after the output
      // paper has been read.
      EXPECT_EQ(sizes.input.width, 21000) << "the input paper is not touched";
    }
  }
  ComRef<IXMLDOMDocument2> empty = TicketBuilder().Load();
  CXDTicketReader reader(empty);
  CXDPaperSizes sizes;
  sizes.output = Preset();
  EXPECT_EQ(reader.ReadOutputPaperSize(&sizes), kNotFound);
  // With no feature in the ticket not even the name is touched, so the record must equal the
  // preset in full.
  EXPECT_EQ(Fields(sizes.output), Fields(Preset()));
  EXPECT_EQ(reader.ReadOutputPaperSize(nullptr), E_POINTER);
}

// Two option names mean "take the input paper", and each raises its own flag while the output
// becomes a copy of the input. The answers differ: without numbers PaperSizeTwice gives S_OK, but
// UsePaperSize gives kNotFound although the copy has been made, so a caller cannot judge the
// output by the result alone.
TEST(TicketReaderPaperTest, ReadPaperSizesAndTheOptionsThatStandForTheInput) {
  PaperFeature input;
  input.option = "A4";
  input.deviceName = "zo:A4_Dev";
  PaperFeature output;
  output.keyword = "PageZOdmOutputPaperSize";
  output.option = "A3";
  output.deviceName = "zo:A3_Dev";
  output.numbers["Width"] = "29700";
  PaperFeature twice = output;
  twice.option = "PaperSizeTwice";
  // Just the numbers go; the device name A3_Dev stays in the feature. The output must nevertheless
  // end with the input's device name, as the comparison of all fields below shows.
  twice.numbers.clear();
  PaperFeature same = twice;
  same.option = "UsePaperSize";
  const struct {
    const char* what;
    std::vector<PaperFeature> features;
    const char* output;
    int32_t usePaperSize;
    int32_t paperSizeTwice;
    HRESULT result;
  } cases[] = {
      {"an output paper of its own", {input, output}, "A3", 0, 0, S_OK},
      {"PaperSizeTwice without numbers", {input, twice}, "A4", 0, 1, S_OK},
      {"UsePaperSize without numbers", {input, same}, "A4", 1, 0, kNotFound},
      {"no output paper", {input}, "Preset", 0, 0, kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TicketBuilder t;
    for (const PaperFeature& feature : c.features)
      Add(t, feature);
    ComRef<IXMLDOMDocument2> document = t.Load();
    CXDTicketReader reader(document);
    CXDPaperSizes sizes;
    sizes.output = Preset();
    // Both flags start raised, so the rows that expect 0 prove that the reader lowers them itself.
    sizes.usePaperSize = sizes.paperSizeTwice = 1;
    EXPECT_EQ(reader.ReadPaperSizes(&sizes), c.result);
    EXPECT_EQ(Utf8(sizes.input.name.Text()), "A4");
    EXPECT_EQ(Utf8(sizes.output.name.Text()), c.output);
    EXPECT_EQ(sizes.usePaperSize, c.usePaperSize);
    EXPECT_EQ(sizes.paperSizeTwice, c.paperSizeTwice);
    if (std::string(c.output) == "A4") {
      EXPECT_EQ(Fields(sizes.output), Fields(sizes.input)) << "a copy of the input";
      // Equal text at different addresses: the copy must hold its own buffer, since otherwise
      // changing or releasing one record's name would affect the other.
      EXPECT_NE(sizes.output.deviceName.Get(), sizes.input.deviceName.Get());
    }
  }

  // An input paper that cannot be read leaves the output alone.
  PaperFeature broken = Without(input, "Height");
  TicketBuilder t;
  Add(t, broken);
  Add(t, output);
  ComRef<IXMLDOMDocument2> document = t.Load();
  CXDTicketReader reader(document);
  CXDPaperSizes sizes;
  sizes.output = Preset();
  sizes.usePaperSize = 1;
  EXPECT_EQ(reader.ReadPaperSizes(&sizes), kNotFound);
  EXPECT_EQ(Fields(sizes.output), Fields(Preset()));
  // The flag keeps its 1 because the input paper is read first. It failed on the missing height,
  // before anything about the output was decided.
  EXPECT_EQ(sizes.usePaperSize, 1);
  EXPECT_EQ(reader.ReadPaperSizes(nullptr), E_POINTER);
}

// A paper counts as valid with a device name or as a tab paper. Plain LETTER and UserPaper2
// without a device name therefore read with S_OK and are still not valid, so a successful read
// does not imply a usable paper.
TEST(TicketReaderPaperTest, ReadPapersAnswerTheRecordsPredicates) {
  PaperFeature tab;
  tab.option = "FBA4TAB";
  PaperFeature user;
  user.option = "UserPaper2";
  PaperFeature device;
  device.deviceName = "zo:LTR";
  const struct {
    PaperFeature feature;
    bool valid;
    bool tab;
    bool user;
  } cases[] = {
      {tab, true, true, false},
      {user, false, false, true},
      {PaperFeature(), false, false, false},
      {device, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feature.option);
    ComRef<IXMLDOMDocument2> document = TicketOf({}, {c.feature});
    CXDTicketReader reader(document);
    CXDPaperSize paper;
    ASSERT_EQ(reader.ReadPaperSize(&paper), S_OK);
    EXPECT_EQ(paper.IsValid(), c.valid);
    EXPECT_EQ(paper.IsTabPaper(), c.tab);
    EXPECT_EQ(paper.IsUserPaper(), c.user);
  }
}

// A null device name stands for "none". Dots, printable area and margins keep the record's
// defaults, which the round-trip test relies on for its expected numbers.
CXDPaperSize PaperNamed(const char16_t* name, const char16_t* deviceName, int32_t kind) {
  CXDPaperSize paper;
  paper.name.Assign(name);
  paper.deviceName.Assign(deviceName);
  paper.deviceNameKind = kind;
  paper.width = 21590;
  paper.height = 27940;
  return paper;
}

// The device name wins over the paper name and brings its kind along. Without one, a tab paper
// gets kind 3 and another paper kind 1, whatever the record says. A name starting with UserPaper,
// in either field, becomes CustomMediaSize with kind 1; case counts, so userpaper1 stays as it is.
// Sizes go from hundredths of a millimetre to microns: 21590 becomes 215900.
TEST(TicketReaderPaperTest, MakeMediaSize) {
  const struct {
    CXDPaperSize paper;
    const char* name;
    int32_t kind;
  } cases[] = {
      {PaperNamed(u"LETTER", u"NorthAmericaLetter", 1), "NorthAmericaLetter", 1},
      {PaperNamed(u"LETTER", u"Letter_Dev", 3), "Letter_Dev", 3},
      {PaperNamed(u"FBA4TAB", nullptr, 1), "FBA4TAB", 3},
      {PaperNamed(u"FBLETTERTAB", nullptr, 1), "FBLETTERTAB", 3},
      {PaperNamed(u"LETTER", nullptr, 3), "LETTER", 1},
      {PaperNamed(u"UserPaper", nullptr, 3), "CustomMediaSize", 1},
      {PaperNamed(u"UserPaper7", nullptr, 3), "CustomMediaSize", 1},
      {PaperNamed(u"LETTER", u"UserPaperOfTheDevice", 3), "CustomMediaSize", 1},
      {PaperNamed(u"userpaper1", nullptr, 1), "userpaper1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CXDMediaSize media;
    ASSERT_EQ(MakeMediaSize(&media, c.paper), S_OK);
    EXPECT_EQ(Utf8(media.mediaName.Text()), c.name);
    EXPECT_EQ(media.nameKind, c.kind);
    EXPECT_EQ(media.width, 215900);
    EXPECT_EQ(media.height, 279400);
  }

  CXDPaperSize huge = PaperNamed(u"LETTER", nullptr, 1);
  // The smallest height that overflows when multiplied by ten: 214748365 gives 2147483650, three
  // more than INT32_MAX.
  huge.height = INT32_MAX / 10 + 1;
  CXDMediaSize media;
  media.width = 5;
  EXPECT_EQ(MakeMediaSize(&media, huge), kOverflow);
  // The width of the paper would have fitted, yet it is not stored, so both products must be
  // checked before the record is written. The name is likewise still the one a new record has.
  EXPECT_EQ(media.width, 5) << "a refused size changes nothing";
  EXPECT_EQ(Utf8(media.mediaName.Text()), "_Undefined_");
  // The limit on the negative side is accepted: INT32_MIN / 10 truncates to -214748364, and ten
  // times that is -2147483640, which fits.
  huge.height = INT32_MIN / 10;
  EXPECT_EQ(MakeMediaSize(&media, huge), S_OK);
  EXPECT_EQ(media.height, INT32_MIN / 10 * 10);
  EXPECT_EQ(MakeMediaSize(nullptr, huge), E_POINTER);
}

// What was written is checked in two ways: through TicketView, which does not use the reader, and
// then by reading the paper back. The first catches an error that the writer and the reader share,
// such as a wrong prefix.
TEST(TicketReaderPaperTest, SetOutputPaperSizeRoundTripsUnderTheTicketsPrefixes) {
  const struct {
    const char* what;
    CXDPaperSize paper;
    TicketNs deviceNs;
  } cases[] = {
      {"a device name in zo", PaperNamed(u"LETTER", u"Letter_Dev", 3), kZo},
      {"a device name in psk", PaperNamed(u"LETTER", u"NorthAmericaLetter", 1), kPsk},
      {"a tab paper without a device name", PaperNamed(u"FBA4TAB", nullptr, 1), kPsk},
  };
  for (const PrefixVariant& variant : PrefixVariants()) {
    const TicketBuilder names(variant.prefixes);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(variant.name) + ": " + c.what);
      PaperFeature old;
      old.keyword = "PageZOdmOutputPaperSize";
      // The output paper is there twice, and the check for a single option below requires the
      // writer to replace both features and not just the first.
      ComRef<IXMLDOMDocument2> document = TicketOf(variant.prefixes, {old, old});
      CXDTicketReader writer(document);
      CXDPaperSize paper = c.paper;
      // Two numbers are moved off their defaults so that the derived margin shows them: right is
      // 5100 - 4760 - 150 = 190. The bottom stays with defaults at 7015 - 6815 - 100 = 100.
      paper.widthDots = 5100;
      paper.marginXDots = 150;
      ASSERT_EQ(writer.SetOutputPaperSize(&paper), S_OK);

      const TicketView view(document);
      const std::string feature = names.Name(kZodm, "PageZOdmOutputPaperSize");
      EXPECT_EQ(view.OptionsOf(feature),
                std::vector<std::string>{names.Name(kZodm, Utf8(paper.name.Text()))})
          << view.Xml();
      EXPECT_EQ(view.ScoredOf(feature, names.Name(kZodm, "PageZOdmOutputPaperSizeWidthDot")),
                std::vector<std::string>{"5100"});
      const std::vector<std::string> deviceName =
          view.ScoredOf(feature, names.Name(kZodm, "ZODevicePrintTicketName"));
      // Without a device name the scored property must be missing, not empty. Reading back then
      // yields an empty name and leaves the kind at the preset 7, which the expected string below
      // takes into account.
      if (paper.deviceName.IsEmpty())
        EXPECT_TRUE(deviceName.empty());
      else
        EXPECT_EQ(deviceName,
                  std::vector<std::string>{names.Name(c.deviceNs, Utf8(paper.deviceName.Text()))});

      CXDTicketReader reader(xps_test::LoadDocumentXml(view.Xml()));
      CXDPaperSizes sizes;
      sizes.output = Preset();
      EXPECT_EQ(reader.ReadOutputPaperSize(&sizes), S_OK);
      EXPECT_EQ(Fields(sizes.output),
                Utf8(paper.name.Text()) + " [" +
                    std::to_string(paper.deviceName.IsEmpty() ? 7 : paper.deviceNameKind) + " " +
                    Utf8(paper.deviceName.Text()) +
                    "] 21590x27940 dots 5100x7015 printable 4760x6815 margins 150,100,190,100");
    }
  }
  ComRef<IXMLDOMDocument2> document = TicketBuilder().Load();
  CXDTicketReader writer(document);
  EXPECT_EQ(writer.SetOutputPaperSize(nullptr), E_POINTER);
}

// Sizes here are in microns, ten times the numbers of a paper record, and are written to the
// ticket as they stand.
CXDMediaSize Media(const char16_t* name, int32_t kind) {
  CXDMediaSize media;
  media.mediaName.Assign(name);
  media.nameKind = kind;
  media.width = 215900;
  media.height = 279400;
  return media;
}

// A custom size and a fixed size are stored differently. The custom one refers to two
// ParameterInits at the root, which hold the numbers; the fixed one carries the numbers in its
// option. Changing from one to the other must therefore also clear away what the first form left
// at the root.
TEST(TicketReaderPaperTest, SetPageMediaSize) {
  for (const PrefixVariant& variant : PrefixVariants()) {
    const TicketBuilder names(variant.prefixes);
    const std::string feature = names.Name(kPsk, "PageMediaSize");
    const std::string width = names.Name(kPsk, "MediaSizeWidth");
    const std::string height = names.Name(kPsk, "MediaSizeHeight");
    const std::string widthInit = names.Name(kPsk, "PageMediaSizeMediaSizeWidth");
    const std::string heightInit = names.Name(kPsk, "PageMediaSizeMediaSizeHeight");
    SCOPED_TRACE(variant.name);

    // A ticket with a custom size given twice, and stale parameters twice over.
    TicketBuilder t(variant.prefixes);
    t.Psk("PageMediaSize", "CustomMediaSize").End().Psk("PageMediaSize", "ISOA4").End();
    t.ParameterInit(kPsk, "PageMediaSizeMediaSizeWidth", "1");
    t.ParameterInit(kPsk, "PageMediaSizeMediaSizeWidth", "2");
    t.ParameterInit(kPsk, "PageMediaSizeMediaSizeHeight", "3");
    t.ParameterInit(kPsk, "PageMediaSizeMediaSizeHeight", "4");
    ComRef<IXMLDOMDocument2> document = t.Load();
    CXDTicketReader writer(document);

    const CXDMediaSize custom = Media(u"CustomMediaSize", 1);
    // The first pass cleans up duplicated features and parameters, the second runs on the writer's
    // own output. Both must give the same ticket, so repeated writing does not pile up elements.
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_EQ(writer.SetPageMediaSize(&custom), S_OK);
      const TicketView view(document);
      EXPECT_EQ(view.OptionsOf(feature),
                std::vector<std::string>{names.Name(kPsk, "CustomMediaSize")})
          << view.Xml();
      EXPECT_EQ(view.ScoredOf(feature, width), std::vector<std::string>{"ref:" + widthInit});
      EXPECT_EQ(view.ScoredOf(feature, height), std::vector<std::string>{"ref:" + heightInit});
      EXPECT_EQ(view.ParameterInitsOf(widthInit), std::vector<std::string>{"215900"});
      EXPECT_EQ(view.ParameterInitsOf(heightInit), std::vector<std::string>{"279400"});
      // The parameters follow the feature at the root, width first.
      const auto roots = view.Select("/f:PrintTicket/*");
      // Stops here if the count is wrong, since the lines below index the list.
      ASSERT_EQ(roots.size(), 3u);
      EXPECT_EQ(AttributeOf(roots[0], "name"), feature);
      EXPECT_EQ(AttributeOf(roots[1], "name"), widthInit);
      EXPECT_EQ(AttributeOf(roots[2], "name"), heightInit);
    }

    // A fixed size in the zo namespace: its numbers in the option, no parameters left.
    const CXDMediaSize tab = Media(u"FBA4TAB", 3);
    ASSERT_EQ(writer.SetPageMediaSize(&tab), S_OK);
    TicketView view(document);
    EXPECT_EQ(view.OptionsOf(feature), std::vector<std::string>{names.Name(kZo, "FBA4TAB")});
    EXPECT_EQ(view.ScoredOf(feature, width), std::vector<std::string>{"215900"});
    EXPECT_EQ(view.ScoredOf(feature, height), std::vector<std::string>{"279400"});
    EXPECT_TRUE(view.ParameterInitsOf(widthInit).empty());

    // Taken after the last successful write, so that the comparison shows that neither the empty
    // name nor the null pointer changed the markup. The checks must come before the old size is
    // removed.
    const std::string before = xps_test::DocumentXml(document);
    const CXDMediaSize unnamed = Media(u"", 1);
    EXPECT_EQ(writer.SetPageMediaSize(&unnamed), E_INVALIDARG);
    EXPECT_EQ(writer.SetPageMediaSize(nullptr), E_POINTER);
    EXPECT_EQ(xps_test::DocumentXml(document), before);

    // Deleting takes every parameter of the size along, duplicates included.
    TicketBuilder stale(variant.prefixes);
    stale.Psk("PageMediaSize", "CustomMediaSize").End();
    // Gives each parameter twice, because removing just the first match would leave a stale number
    // that a later custom size could pick up.
    for (const char* value : {"1", "2"}) {
      stale.ParameterInit(kPsk, "PageMediaSizeMediaSizeWidth", value);
      stale.ParameterInit(kPsk, "PageMediaSizeMediaSizeHeight", value);
    }
    ComRef<IXMLDOMDocument2> staleDocument = stale.Load();
    CXDTicketReader deleter(staleDocument);
    // The answer is S_FALSE even though elements were removed, so a caller must test with
    // SUCCEEDED and not compare with S_OK.
    EXPECT_EQ(deleter.DeletePageMediaSize(), S_FALSE);
    // A view is a snapshot of the markup at its construction, so a new one is needed to see the
    // deletion.
    view = TicketView(staleDocument);
    EXPECT_TRUE(view.OptionsOf(feature).empty());
    EXPECT_TRUE(view.ParameterInitsOf(widthInit).empty());
    EXPECT_TRUE(view.ParameterInitsOf(heightInit).empty());
  }
}

}  // namespace
}  // namespace ticket_reader_test
