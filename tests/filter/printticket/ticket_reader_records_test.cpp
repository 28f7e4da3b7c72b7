// The ticket reader's record getters: N-in-1, duplex type, binding, input tray, scaling,
// bind shift, image shift, covers, chapter and combination, and the device properties.
#include <gtest/gtest.h>

#include <functional>

#include "tests/filter/printticket/ticket_reader_fixture.h"
#include "tests/support/dom_documents.h"
#include "xps/filter/printticket/binding_feature.h"
#include "xps/filter/printticket/on_off_feature.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace ticket_reader_test {
namespace {

// Runs the ticket reader's record getters on small tickets built by the cases, checking the
// HRESULT and what is left in the caller's record. A table row gives a build step, the expected
// fields and the expected result, with presets kept in the row or set in the test body.
// ForEachPrefixSet builds the ticket anew for each prefix variant and hands the loaded document to
// the row's check, so a getter that relies on fixed prefixes fails. Records are filled with marker
// values before the call, because the getters may leave fields alone and that is part of what is
// tested.
constexpr TicketNs kZodm = TicketNs::kZodm;
constexpr TicketNs kZo = TicketNs::kZo;

// A ticket built by the case, read under every prefix set.
using Build = std::function<void(TicketBuilder&)>;

// The build step runs once for each variant, so it must be repeatable and must write everything
// into the builder it is given. The document pointer passed to the check is owned by the local
// reference here, so a check must not keep it.
void ForEachPrefixSet(const Build& build,
                      const std::function<void(IXMLDOMDocument2*, const TicketBuilder&)>& check) {
  for (const PrefixVariant& variant : PrefixVariants()) {
    SCOPED_TRACE(variant.name);
    TicketBuilder ticket(variant.prefixes);
    build(ticket);
    ComRef<IXMLDOMDocument2> document = ticket.Load();
    // ASSERT returns from this helper only: when a load fails, the remaining variants are skipped
    // but the calling test goes on with its next row.
    ASSERT_TRUE(document);
    check(document, ticket);
  }
}

// Positional shorthand for the tables. The arguments come in the same order as Text prints them,
// so a failure message can be compared directly with the row's numbers.
CXDNin1Setting Nin1(int32_t enabled,
                    int32_t type,
                    int32_t order,
                    int32_t border,
                    int32_t borderType,
                    int32_t marginLine,
                    int32_t binding,
                    int32_t bookletBorder) {
  CXDNin1Setting nin1;
  nin1.enabled = enabled;
  nin1.type = type;
  nin1.orderType = order;
  nin1.border = border;
  nin1.borderType = borderType;
  nin1.posterMarginLine = marginLine;
  nin1.bookletBindingType = binding;
  nin1.bookletBorder = bookletBorder;
  return nin1;
}

// Turns the whole record into one string, so that a single comparison covers all eight fields and
// a mismatch shows the full record. A field added to the comparison must be added here, or a wrong
// value in it goes unnoticed.
std::string Text(const CXDNin1Setting& n) {
  return std::to_string(n.enabled) + " type " + std::to_string(n.type) + " order " +
         std::to_string(n.orderType) + " border " + std::to_string(n.border) + "/" +
         std::to_string(n.borderType) + " margin line " + std::to_string(n.posterMarginLine) +
         " booklet " + std::to_string(n.bookletBindingType) + "/" + std::to_string(n.bookletBorder);
}

// The preset is what the record holds before the call. Fields equal in preset and expected are
// those the getter should leave alone, or set to the same value.
struct Nin1Case {
  const char* what;
  Build build;
  CXDNin1Setting preset;
  CXDNin1Setting expected;
  HRESULT result;
};

TEST(TicketReaderRecordsTest, Nin1) {
  // Presets differ from every value the reads may store, so that untouched fields show.
  const CXDNin1Setting preset = Nin1(1, 3, 6, 1, 1, 1, 3, 1);
  // Three kinds of success and failure are told apart: S_OK, S_FALSE when a default was filled in
  // for an absent sub-feature, and E_FAIL when the type is missing, unlisted or out of range. The
  // final type is checked even when the feature is off: a preset type of 9 with OFF stores enabled
  // 0 and still gives E_FAIL.
  const Nin1Case cases[] = {
      {"4in1 without sub-features: order UpperLeft_Rows, border off",
       [](TicketBuilder& t) {
         // The first End closes the type and the second closes the N-in-1 itself. With no order
         // and no border, order becomes 4 and border 0; the border type keeps its preset 1,
         // because it is not read while the border is off.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "4in1").End().End();
       },
       preset, Nin1(1, 1, 4, 0, 1, 1, 3, 1), S_FALSE},
      {"2in1 with order, border ON and border type Line below the border",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "2in1").End();
         t.Zodm("PageZOdmNin1OrderType", "RightToLeft").End();
         // The border type is nested inside the border feature, not beside it, so the border stays
         // open until the type has been closed.
         t.Zodm("PageZOdmNin1Border", "ON").Zodm("PageZOdmNin1BorderType", "Line").End().End();
         t.End();
       },
       preset, Nin1(1, 0, 1, 1, 1, 1, 3, 1), S_OK},
      {"16in1 border ON without a type: Frame",
       [](TicketBuilder& t) {
         // The order is present here, so the S_FALSE comes from the missing border type alone. Its
         // default 0 replaces the preset 1.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "16in1").End();
         t.Zodm("PageZOdmNin1OrderType", "UpperRight_Columns").End();
         t.Zodm("PageZOdmNin1Border", "ON").End().End();
       },
       preset, Nin1(1, 4, 7, 1, 0, 1, 3, 1), S_FALSE},
      {"the border type is read only when the border is on",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "9in1").End();
         t.Zodm("PageZOdmNin1OrderType", "LeftToRight").End();
         // Frame would store 0, as the default does in the row above. The expected border type is
         // still the preset 1, which shows that OFF stops the read before it.
         t.Zodm("PageZOdmNin1Border", "OFF").Zodm("PageZOdmNin1BorderType", "Frame").End().End();
         t.End();
       },
       preset, Nin1(1, 3, 0, 0, 1, 1, 3, 1), S_OK},
      {"unlisted order and border keep their values",
       [](TicketBuilder& t) {
         // An unlisted option is not handled like an absent one: it gets no default and no
         // S_FALSE. This row presets order 6 and border 0, and both survive while the type still
         // becomes 2.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "6in1").End();
         t.Zodm("PageZOdmNin1OrderType", "Spiral").End();
         t.Zodm("PageZOdmNin1Border", "Thick").End().End();
       },
       Nin1(0, 3, 6, 0, 1, 1, 3, 1), Nin1(1, 2, 6, 0, 1, 1, 3, 1), S_OK},
      {"ON without a type", [](TicketBuilder& t) { t.Zodm("PageZOdmNin1", "ON").End(); }, preset,
       Nin1(0, 3, 6, 1, 1, 1, 3, 1), E_FAIL},
      {"ON with an unlisted type",
       [](TicketBuilder& t) {
         // An unlisted type ends like a missing one: enabled is forced from 1 to 0 and the type
         // stays 3, so the record reads as off even if the caller ignores E_FAIL.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "3in1").End().End();
       },
       preset, Nin1(0, 3, 6, 1, 1, 1, 3, 1), E_FAIL},
      {"OFF leaves the other fields",
       [](TicketBuilder& t) {
         // 4in1 would store type 1 if it were read. The expected type is the preset 3, so OFF ends
         // the read before the sub-features.
         t.Zodm("PageZOdmNin1", "OFF").Zodm("PageZOdmNin1Type", "4in1").End().End();
       },
       preset, Nin1(0, 3, 6, 1, 1, 1, 3, 1), S_OK},
      {"an unlisted option is off", [](TicketBuilder& t) { t.Zodm("PageZOdmNin1", "Yes").End(); },
       preset, Nin1(0, 3, 6, 1, 1, 1, 3, 1), S_OK},
      {"a type outside the table fails also when off",
       [](TicketBuilder& t) { t.Zodm("PageZOdmNin1", "OFF").End(); }, Nin1(1, 9, 0, 0, 0, 0, 0, 0),
       Nin1(0, 9, 0, 0, 0, 0, 0, 0), E_FAIL},
      {"absent", [](TicketBuilder&) {}, preset, Nin1(0, 3, 6, 1, 1, 1, 3, 1), kNotFound},
      {"Poster33 without a margin line",
       [](TicketBuilder& t) {
         // Poster types touch neither order nor border, which stay 6 and 1/1. An absent margin
         // line is stored as 0 over the preset 1 and still gives S_OK, unlike an absent order in
         // the 4in1 row.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "Poster33").End().End();
       },
       preset, Nin1(1, 6, 6, 1, 1, 0, 3, 1), S_OK},
      {"Poster44 with the margin line ON",
       [](TicketBuilder& t) {
         // The preset margin line is 0 here, so the 1 in the result must come from the ticket's
         // ON.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "Poster44").End();
         t.Zodm("PageZOdmNin1PosterMarginLine", "ON").End().End();
       },
       Nin1(0, 0, 6, 1, 1, 0, 3, 1), Nin1(1, 7, 6, 1, 1, 1, 3, 1), S_OK},
      {"Booklet without sub-features",
       [](TicketBuilder& t) {
         // Absent booklet sub-features become binding 0 and border 0, replacing the presets 3 and
         // 1, and S_FALSE reports that defaults were used.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "Booklet").End().End();
       },
       preset, Nin1(1, 8, 6, 1, 1, 1, 0, 0), S_FALSE},
      {"Booklet bound at the top with a border",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "Booklet").End();
         t.Zodm("PageZOdmBookletBindingType", "Top").End();
         t.Zodm("PageZOdmBookletBorder", "ON").End().End();
       },
       Nin1(0, 0, 6, 1, 1, 1, 0, 0), Nin1(1, 8, 6, 1, 1, 1, 2, 1), S_OK},
      {"Booklet with an unlisted binding kept outside the table",
       [](TicketBuilder& t) {
         // The unlisted binding leaves the preset 5 in place, and that value then fails the range
         // check. Failure does not undo earlier writes: enabled 1, type 8 and the border, which
         // Maybe turns from 1 to 0, remain in the record next to E_FAIL.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "Booklet").End();
         t.Zodm("PageZOdmBookletBindingType", "Spine").End();
         t.Zodm("PageZOdmBookletBorder", "Maybe").End().End();
       },
       Nin1(0, 0, 0, 0, 0, 0, 5, 1), Nin1(1, 8, 0, 0, 0, 0, 5, 0), E_FAIL},
  };
  for (const Nin1Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForEachPrefixSet(c.build, [&](IXMLDOMDocument2* document, const TicketBuilder&) {
      CXDTicketReader reader(document);
      // A fresh copy for each prefix variant, since the getter writes into it and the next variant
      // needs the untouched preset.
      CXDNin1Setting nin1 = c.preset;
      EXPECT_EQ(reader.GetNin1(&nin1), c.result);
      EXPECT_EQ(Text(nin1), Text(c.expected));
    });
  }
  ComRef<IXMLDOMDocument2> empty = TicketBuilder().Load();
  CXDTicketReader reader(empty);
  // The ticket has no N-in-1 at all, which gives kNotFound with a valid record. E_POINTER here
  // means that the null argument decides the result, not the lookup.
  EXPECT_EQ(reader.GetNin1(nullptr), E_POINTER);
}

// The three numbers in preset and expected are type, booklet binding and booklet border, in that
// order.
struct DuplexCase {
  const char* what;
  Build build;
  CXDDuplexTypeSetting preset;
  CXDDuplexTypeSetting expected;
  HRESULT result;
};

// Unlike the N-in-1, an absent duplex type is no error: it stores type 0 and returns S_OK, leaving
// the booklet fields as they were. An unlisted option keeps the stored type, so the result depends
// on the preset: with Triplex, 1 passes and 7 gives E_FAIL.
TEST(TicketReaderRecordsTest, DuplexType) {
  const DuplexCase cases[] = {
      {"absent is Simplex", [](TicketBuilder&) {}, {2, 3, 1}, {0, 3, 1}, S_OK},
      {"Duplex",
       [](TicketBuilder& t) { t.Zodm("PageZOdmDuplexType", "Duplex").End(); },
       {0, 3, 1},
       {1, 3, 1},
       S_OK},
      {"Booklet without sub-features",
       [](TicketBuilder& t) { t.Zodm("PageZOdmDuplexType", "Booklet").End(); },
       {0, 3, 1},
       {2, 0, 0},
       S_FALSE},
      {"Booklet bound right with a border",
       [](TicketBuilder& t) {
         // The booklet sub-features are nested in the duplex type. The presets are all 0, so the
         // expected 2, 1, 1 must all come from the ticket.
         t.Zodm("PageZOdmDuplexType", "Booklet").Zodm("PageZOdmBookletBindingType", "Right").End();
         t.Zodm("PageZOdmBookletBorder", "ON").End().End();
       },
       {0, 0, 0},
       {2, 1, 1},
       S_OK},
      {"the booklet of the N-in-1 is not the duplex type's",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmDuplexType", "Booklet").End();
         // The same sub-feature name sits under another parent. A search through the whole
         // document would find Bottom; the expected binding is the default 0, with S_FALSE for the
         // absent sub-features.
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmBookletBindingType", "Bottom").End().End();
       },
       {0, 2, 1},
       {2, 0, 0},
       S_FALSE},
      {"BookletNoreduction reads no booklet sub-features",
       [](TicketBuilder& t) {
         // Type 3 takes no booklet data: binding Top, which is 2 in the N-in-1 table, is present
         // but the preset 1 stays, and the result is S_OK, not S_FALSE.
         t.Zodm("PageZOdmDuplexType", "BookletNoreduction")
             .Zodm("PageZOdmBookletBindingType", "Top");
         t.End().End();
       },
       {0, 1, 1},
       {3, 1, 1},
       S_OK},
      {"unlisted, preset inside",
       [](TicketBuilder& t) { t.Zodm("PageZOdmDuplexType", "Triplex").End(); },
       {1, 0, 0},
       {1, 0, 0},
       S_OK},
      {"unlisted, preset outside",
       [](TicketBuilder& t) { t.Zodm("PageZOdmDuplexType", "Triplex").End(); },
       {7, 0, 0},
       {7, 0, 0},
       E_FAIL},
      {"Booklet with an unlisted binding outside 0..3",
       [](TicketBuilder& t) {
         // The preset binding 4 is just past the end of the range 0..3. It is kept because Spine
         // is unlisted, and then fails the check, while the absent border has already been stored
         // as 0.
         t.Zodm("PageZOdmDuplexType", "Booklet")
             .Zodm("PageZOdmBookletBindingType", "Spine")
             .End()
             .End();
       },
       {0, 4, 1},
       {2, 4, 0},
       E_FAIL},
  };
  for (const DuplexCase& c : cases) {
    SCOPED_TRACE(c.what);
    ForEachPrefixSet(c.build, [&](IXMLDOMDocument2* document, const TicketBuilder&) {
      CXDTicketReader reader(document);
      CXDDuplexTypeSetting duplex = c.preset;
      EXPECT_EQ(reader.GetDuplexType(&duplex), c.result);
      EXPECT_EQ(duplex.type, c.expected.type);
      EXPECT_EQ(duplex.bookletBindingType, c.expected.bookletBindingType);
      EXPECT_EQ(duplex.bookletBorder, c.expected.bookletBorder);
    });
  }
}

// One option fills two fields: ShortedgeTop gives side 3 and edge kind 2, plain Left gives side 1
// and edge kind 0. The lower-case shortedgetop row presets side 3, so it is the unchanged edge
// kind 0 that shows the match is case-sensitive.
TEST(TicketReaderRecordsTest, BindingPositions) {
  struct Case {
    const char* option;  // null: absent
    CXDBindingSetting preset;
    CXDBindingSetting expected;
    HRESULT result;
  } cases[] = {
      {"Auto", {4, 1}, {0, 0}, S_OK},
      {"Left", {0, 2}, {1, 0}, S_OK},
      {"Bottom", {0, 2}, {4, 0}, S_OK},
      {"LongedgeLeft", {0, 0}, {1, 1}, S_OK},
      {"LongedgeBottom", {0, 0}, {4, 1}, S_OK},
      {"ShortedgeTop", {0, 0}, {3, 2}, S_OK},
      {"ShortedgeBottom", {0, 0}, {4, 2}, S_OK},
      {"Spine", {2, 1}, {2, 1}, S_OK},
      {"Spine", {7, 1}, {7, 1}, E_FAIL},
      {"shortedgetop", {3, 0}, {3, 0}, S_OK},
      {nullptr, {7, 1}, {7, 1}, kNotFound},
  };
  for (const char* keyword : {"PageZOdmBinding", "PageZOdmBindingForFilter"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(keyword) + " " + (c.option != nullptr ? c.option : "(absent)"));
      ForEachPrefixSet(
          [&](TicketBuilder& t) {
            // The other binding keyword must not be read for this one.
            t.Zodm(std::string(keyword) == "PageZOdmBinding" ? "PageZOdmBindingForFilter"
                                                             : "PageZOdmBinding",
                   "ShortedgeRight")
                .End();
            // With a null option the ticket holds the other keyword and nothing for this one. That
            // row expects kNotFound, so a reader that mixed the two keywords up would be caught
            // there.
            if (c.option != nullptr)
              t.Zodm(keyword, c.option).End();
          },
          [&](IXMLDOMDocument2* document, const TicketBuilder&) {
            CXDBindingFeature binding(document, xps_test::Utf16Of(keyword).c_str());
            CXDBindingSetting value = c.preset;
            EXPECT_EQ(binding.GetValue(&value), c.result);
            EXPECT_EQ(value.side, c.expected.side);
            EXPECT_EQ(value.edgeKind, c.expected.edgeKind);
            // Checked in the rows without the feature as well, so the null argument wins over
            // kNotFound.
            EXPECT_EQ(binding.GetValue(nullptr), E_POINTER);
          });
    }
  }
}

// Index and device name are read independently. TRAY10 leaves the index at 9 and returns
// E_INVALIDARG, yet the name Deck and its kind 3 are stored. Without a device name the old name is
// cleared, the kind stays 7, and a listed tray gives S_FALSE.
TEST(TicketReaderRecordsTest, InputTrayAndItsDeviceName) {
  struct Case {
    const char* what;
    const char* option;
    const char* deviceName;  // local name in zo; null: none
    int32_t index;
    int32_t kind;
    const char* name;
    HRESULT result;
  } cases[] = {
      {"first", "AutoSelect", nullptr, 0, 7, "", S_FALSE},
      {"TRAY3 with a device name", "TRAY3", "Cassette3", 4, 3, "Cassette3", S_OK},
      {"last", "PITRAY2", "Bypass", 12, 3, "Bypass", S_OK},
      {"unlisted: the device name is read all the same", "TRAY10", "Deck", 9, 3, "Deck",
       E_INVALIDARG},
      {"ManualDuplex is written only", "ManualDuplex", nullptr, 9, 7, "", E_INVALIDARG},
      {"wrong case", "tray1", nullptr, 9, 7, "", E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForEachPrefixSet(
        [&](TicketBuilder& t) {
          // The tray feature stays open so that the device name becomes a scored property inside
          // it. It is written as a qualified name in the zo namespace, while the expected text is
          // the local part alone.
          t.Zodm("PageZOdmInputTray", c.option);
          if (c.deviceName != nullptr)
            t.Scored(kZodm, "ZODevicePrintTicketName", t.Name(kZo, c.deviceName), "QName");
          t.End();
        },
        [&](IXMLDOMDocument2* document, const TicketBuilder&) {
          CXDTicketReader reader(document);
          CXDTraySetting tray;
          // Index 9 and kind 7 are expected by rows where the getter must not write them; no
          // listed tray in the table maps to 9.
          tray.trayIndex = 9;
          tray.deviceNameKind = 7;
          tray.deviceTrayName.Assign(u"Old");
          EXPECT_EQ(reader.GetInputTray(&tray), c.result);
          EXPECT_EQ(tray.trayIndex, c.index);
          EXPECT_EQ(tray.deviceNameKind, c.kind);
          EXPECT_EQ(Utf8(tray.deviceTrayName.Text()), c.name);
        });
  }
  // An absent feature differs from a tray without a device name: here the name is kept as well,
  // whereas a tray that is found but unnamed empties it.
  ComRef<IXMLDOMDocument2> empty = TicketBuilder().Load();
  CXDTicketReader reader(empty);
  CXDTraySetting tray;
  tray.trayIndex = 5;
  tray.deviceTrayName.Assign(u"Kept");
  EXPECT_EQ(reader.GetInputTray(&tray), kNotFound);
  EXPECT_EQ(tray.trayIndex, 5);
  EXPECT_EQ(Utf8(tray.deviceTrayName.Text()), "Kept");
  EXPECT_EQ(reader.GetInputTray(nullptr), E_POINTER);
}

// Manual takes effect only together with a scale: without one the record stays at 0 and 33 and the
// result is E_FAIL. Any other option, even lower-case manual, counts as automatic and succeeds
// without touching the scale.
TEST(TicketReaderRecordsTest, Scaling) {
  struct Case {
    const char* what;
    Build build;
    CXDScalingSetting expected;
    HRESULT result;
  } cases[] = {
      {"Manual with its scale",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmScaling", "Manual").Scored(kZodm, "Ref", "150").End();
       },
       {1, 150},
       S_OK},
      {"Manual with its scale through a parameter",
       [](TicketBuilder& t) {
         // The same value is reached indirectly: the scored property refers to the parameter
         // ZOdmScale, which holds 75. The reader must follow the reference to get the number.
         t.Zodm("PageZOdmScaling", "Manual").ScoredRef(kZodm, "Ref", "ZOdmScale", "75").End();
       },
       {1, 75},
       S_OK},
      {"Manual without a scale",
       [](TicketBuilder& t) { t.Zodm("PageZOdmScaling", "Manual").End(); },
       {0, 33},
       E_FAIL},
      {"Auto keeps the scale",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmScaling", "Auto").Scored(kZodm, "Ref", "150").End();
       },
       {0, 33},
       S_OK},
      {"any other option is automatic",
       [](TicketBuilder& t) { t.Zodm("PageZOdmScaling", "manual").End(); },
       {0, 33},
       S_OK},
      {"absent", [](TicketBuilder&) {}, {0, 33}, kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForEachPrefixSet(c.build, [&](IXMLDOMDocument2* document, const TicketBuilder&) {
      CXDTicketReader reader(document);
      CXDScalingSetting scaling;
      scaling.manual = 0;
      // 33 occurs in no ticket of the table, so finding it afterwards means that the scale was not
      // written.
      scaling.scale = 33;
      EXPECT_EQ(reader.GetScaling(&scaling), c.result);
      EXPECT_EQ(scaling.manual, c.expected.manual);
      EXPECT_EQ(scaling.scale, c.expected.scale);
    });
  }
}

// A bind shift: the option, its mode and sub-features; lengths as scored "Ref" values of
// their own features (null: none).
Build BindShift(const char* option,
                const char* mode,
                const char* same,
                const char* front,
                const char* back) {
  // Captures by value because the lambda runs after BindShift has returned. Only the pointers are
  // copied, so the arguments must outlive the returned step; string literals do.
  return [=](TicketBuilder& t) {
    t.Zodm("PageZOdmBindShift", option);
    if (mode != nullptr)
      t.Zodm("PageZOdmBindShiftMode", mode).End();
    if (same != nullptr)
      t.Zodm("PageZOdmBindShiftLengthSame", same).End();
    // Closes the bind shift before the lengths are written: they are features of their own beside
    // it, not sub-features of it.
    t.End();
    if (front != nullptr)
      t.Zodm("PageZOdmBindShiftLengthFront", "").Scored(kZodm, "Ref", front).End();
    // The back length goes through a parameter reference while the front length is a direct value,
    // so the rows with both lengths cover both ways of reading.
    if (back != nullptr)
      t.Zodm("PageZOdmBindShiftLengthBack", "").ScoredRef(kZodm, "Ref", "ZOdmBack", back).End();
  };
}

// The rows pin the order of reads: option, mode, front length, LengthSame, back length, and
// clamping to 0..1960 last. Without a front length, sameLength keeps its 9 although LengthSame is
// ON; without LengthSame, the front length stays at the raw 2500. With ON the front length is
// copied to the back, so -5 gives 0 and 0 even though the ticket has a back length of 700.
TEST(TicketReaderRecordsTest, BindShift) {
  struct Case {
    const char* what;
    Build build;
    CXDBindShiftSetting expected;  // on, same, front, back, mode
    HRESULT result;
  } cases[] = {
      {"same length, clamped to 1960",
       BindShift("ON", nullptr, "ON", "2500", nullptr),
       {1, 1, 1960, 1960, 0},
       S_OK},
      {"a negative front length is 0",
       BindShift("ON", "Parallel", "ON", "-5", "700"),
       {1, 1, 0, 0, 1},
       S_OK},
      {"its own back length",
       BindShift("ON", "Auto", "OFF", "300", "2000"),
       {1, 0, 300, 1960, 0},
       S_OK},
      {"without LengthSame: not found, lengths not clamped",
       BindShift("ON", "Parallel", nullptr, "2500", "700"),
       {1, 9, 2500, 44, 1},
       kNotFound},
      {"no front length",
       BindShift("ON", nullptr, "ON", nullptr, nullptr),
       {1, 9, 55, 44, 0},
       E_FAIL},
      {"no back length",
       BindShift("ON", nullptr, "OFF", "100", nullptr),
       {1, 0, 100, 44, 0},
       E_FAIL},
      {"an unlisted mode keeps the mode",
       BindShift("ON", "Sideways", "ON", "10", nullptr),
       {1, 1, 10, 10, 0},
       S_OK},
      {"OFF", BindShift("OFF", "Parallel", "ON", "10", nullptr), {0, 9, 55, 44, 0}, S_OK},
      {"absent", [](TicketBuilder&) {}, {7, 9, 55, 44, 0}, kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForEachPrefixSet(c.build, [&](IXMLDOMDocument2* document, const TicketBuilder&) {
      CXDTicketReader reader(document);
      CXDBindShiftSetting shift;
      // The presets 7, 9, 55 and 44 match no value in the tickets. The mode is preset to 0, a
      // valid one, since an absent or unlisted mode keeps what is there and a value outside the
      // table would fail.
      shift.on = 7;
      shift.sameLength = 9;
      shift.frontLength = 55;
      shift.backLength = 44;
      shift.mode = 0;
      EXPECT_EQ(reader.GetBindShift(&shift), c.result);
      EXPECT_EQ(shift.on, c.expected.on);
      EXPECT_EQ(shift.sameLength, c.expected.sameLength);
      EXPECT_EQ(shift.frontLength, c.expected.frontLength);
      EXPECT_EQ(shift.backLength, c.expected.backLength);
      EXPECT_EQ(shift.mode, c.expected.mode);
    });
  }
}

// The ticket gives no mode, so the preset 5 is kept and then rejected. The front length is already
// 100 by then, so the mode check comes after the lengths have been read.
TEST(TicketReaderRecordsTest, BindShiftWithAModeOutsideItsTableFails) {
  ComRef<IXMLDOMDocument2> document = [] {
    TicketBuilder t;
    BindShift("ON", nullptr, "ON", "100", nullptr)(t);
    return t.Load();
  }();
  CXDTicketReader reader(document);
  CXDBindShiftSetting shift;
  shift.mode = 5;
  EXPECT_EQ(reader.GetBindShift(&shift), E_FAIL);
  EXPECT_EQ(shift.frontLength, 100);
}

TEST(TicketReaderRecordsTest, ImageShift) {
  const char* kLengths[] = {
      "PageZOdmImageShiftLengthFrontHorizontal", "PageZOdmImageShiftLengthFrontVertical",
      "PageZOdmImageShiftLengthBackHorizontal", "PageZOdmImageShiftLengthBackVertical"};
  // A null option: no image shift feature.
  auto build = [&](const char* option, int lengths) {
    // The inner lambda copies what it uses, since it is stored in the table and runs long after
    // build has returned.
    return [=](TicketBuilder& t) {
      if (option != nullptr)
        t.Zodm("PageZOdmImageShift", option).End();
      // Values below 0 and above 1960 on purpose: the bind shift would clamp them, the image shift
      // must store -300 and 2500 unchanged.
      const char* values[] = {"-300", "2500", "7", "-1"};
      // Writes the first few lengths in the order of the array, so 3 leaves out the vertical back
      // length. The read then ends in kNotFound with the three earlier values stored and the last
      // at its preset 11.
      for (int i = 0; i < lengths; ++i)
        t.Zodm(kLengths[i], "").Scored(kZodm, "Ref", values[i]).End();
    };
  };
  struct Case {
    const char* what;
    Build build;
    CXDImageShiftSetting expected;
    HRESULT result;
  } cases[] = {
      {"ON with four lengths, not clamped", build("ON", 4), {1, -300, 2500, 7, -1}, S_OK},
      {"ON without the last length", build("ON", 3), {1, -300, 2500, 7, 11}, kNotFound},
      {"OFF", build("OFF", 4), {0, 11, 11, 11, 11}, S_OK},
      {"unlisted", build("On", 4), {0, 11, 11, 11, 11}, E_FAIL},
      {"absent", build(nullptr, 4), {5, 11, 11, 11, 11}, kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForEachPrefixSet(c.build, [&](IXMLDOMDocument2* document, const TicketBuilder&) {
      CXDTicketReader reader(document);
      CXDImageShiftSetting shift;
      // 5 separates the two ways of failing: an unlisted option stores 0 and gives E_FAIL, while
      // an absent feature leaves the 5 and gives kNotFound.
      shift.on = 5;
      shift.frontHorizontal = shift.frontVertical = shift.backHorizontal = shift.backVertical = 11;
      EXPECT_EQ(reader.GetImageShift(&shift), c.result);
      EXPECT_EQ(shift.on, c.expected.on);
      EXPECT_EQ(shift.frontHorizontal, c.expected.frontHorizontal);
      EXPECT_EQ(shift.frontVertical, c.expected.frontVertical);
      EXPECT_EQ(shift.backHorizontal, c.expected.backHorizontal);
      EXPECT_EQ(shift.backVertical, c.expected.backVertical);
    });
  }
}

// A cover feature with mode and tray sub-features (null: none) and a device tray name.
Build Cover(const std::string& side,
            const char* option,
            const char* mode,
            const char* tray,
            const char* deviceName) {
  // The capture copies the string behind the reference, so the step stays usable once the
  // temporary made from a literal such as "Front" is gone.
  return [=](TicketBuilder& t) {
    // The sub-feature names are built from this one: Front gives JobZOdmFrontCover, then
    // JobZOdmFrontCoverMode and JobZOdmFrontCoverTray.
    const std::string cover = "JobZOdm" + side + "Cover";
    t.Zodm(cover, option);
    if (mode != nullptr)
      t.Zodm(cover + "Mode", mode).End();
    // The device name belongs to the tray, so without a tray it is not written even if the row
    // gives one.
    if (tray != nullptr) {
      t.Zodm(cover + "Tray", tray);
      if (deviceName != nullptr)
        t.Scored(kZodm, "ZODevicePrintTicketName", t.Name(kZo, deviceName), "QName");
      t.End();
    }
    t.End();
  };
}

// The first fields describe the ticket, those from on down the record expected afterwards. Null
// leaves the part out of the ticket.
struct CoverCase {
  const char* what;
  const char* option;
  const char* mode;
  const char* tray;
  const char* deviceName;
  // on, mode, tray index, device name kind, device name
  int32_t on;
  int32_t modeIndex;
  int32_t trayIndex;
  int32_t kind;
  const char* name;
  HRESULT result;
};

// The mode is read before the tray: when it is missing or unlisted, the tray fields keep their
// presets. A tray without a device name is S_OK here, where GetInputTray returns S_FALSE for the
// same thing. An unlisted tray still stores its device name and passes E_INVALIDARG on.
const CoverCase kCoverCases[] = {
    {"printed duplex from TRAY3 with a device name", "ON", "PrintDuplex", "TRAY3", "Deck3", 1, 2, 4,
     3, "Deck3", S_OK},
    {"blank from the first tray without a device name", "ON", "Blank", "AutoSelect", nullptr, 1, 0,
     0, 7, "", S_OK},
    {"an unlisted tray reads the device name", "ON", "PrintSimplex", "TRAY99", "Deck9", 1, 1, 9, 3,
     "Deck9", E_INVALIDARG},
    {"no tray", "ON", "PrintSimplex", nullptr, nullptr, 1, 1, 9, 7, "Old", kNotFound},
    {"no mode", "ON", nullptr, "TRAY1", nullptr, 1, 8, 9, 7, "Old", kNotFound},
    {"an unlisted mode", "ON", "Glossy", "TRAY1", nullptr, 1, 8, 9, 7, "Old", E_FAIL},
    {"OFF reads nothing more", "OFF", "PrintDuplex", "TRAY1", nullptr, 0, 8, 9, 7, "Old", S_OK},
    {"an unlisted option is off and fails", "Yes", "PrintDuplex", "TRAY1", nullptr, 0, 8, 9, 7,
     "Old", E_FAIL},
};

// These values are repeated in the cover table as the expected result for whatever is not read, so
// the two must be changed together.
void PresetCover(CXDCoverSide* side) {
  side->on = 5;
  side->mode = 8;
  side->tray.trayIndex = 9;
  side->tray.deviceNameKind = 7;
  side->tray.deviceTrayName.Assign(u"Old");
}

void ExpectCover(const CXDCoverSide& side, const CoverCase& c) {
  EXPECT_EQ(side.on, c.on);
  EXPECT_EQ(side.mode, c.modeIndex);
  EXPECT_EQ(side.tray.trayIndex, c.trayIndex);
  EXPECT_EQ(side.tray.deviceNameKind, c.kind);
  EXPECT_EQ(Utf8(side.tray.deviceTrayName.Text()), c.name);
}

TEST(TicketReaderRecordsTest, FrontAndBackCovers) {
  for (const CoverCase& c : kCoverCases) {
    SCOPED_TRACE(c.what);
    // The other cover carries other values, which the read must not take.
    ForEachPrefixSet(
        [&](TicketBuilder& t) {
          Cover("Front", c.option, c.mode, c.tray, c.deviceName)(t);
          Cover("Back", "ON", "Blank", "PITRAY1", "Other")(t);
        },
        [&](IXMLDOMDocument2* document, const TicketBuilder&) {
          CXDTicketReader reader(document);
          CXDCoverSide front;
          PresetCover(&front);
          EXPECT_EQ(reader.GetFrontCover(&front), c.result);
          ExpectCover(front, c);
        });
    ForEachPrefixSet(
        [&](TicketBuilder& t) {
          Cover("Front", "ON", "Blank", "PITRAY1", "Other")(t);
          Cover("Back", c.option, c.mode, c.tray, c.deviceName)(t);
        },
        [&](IXMLDOMDocument2* document, const TicketBuilder&) {
          CXDTicketReader reader(document);
          CXDCoverSettings covers;
          // Both halves get the presets, so a write to the wrong half changes a known value; the
          // check on front.on relies on this.
          PresetCover(&covers.front);
          PresetCover(&covers.back);
          EXPECT_EQ(reader.GetBackCover(&covers), c.result);
          ExpectCover(covers.back, c);
          EXPECT_EQ(covers.front.on, 5) << "the back cover's read fills the back half only";
        });
  }
  ComRef<IXMLDOMDocument2> empty = TicketBuilder().Load();
  CXDTicketReader reader(empty);
  CXDCoverSide side;
  side.on = 1;
  EXPECT_EQ(reader.GetFrontCover(&side), kNotFound);
  EXPECT_EQ(side.on, 1);
  EXPECT_EQ(reader.GetFrontCover(nullptr), E_POINTER);
  EXPECT_EQ(reader.GetBackCover(nullptr), E_POINTER);
}

// Both features store the option as 0 when it is absent or unlisted, and both go on reading the
// second part when the option is OFF: chapter text "2" and combination type 2 are expected there.
// Only a bad option stops that second read.
TEST(TicketReaderRecordsTest, ChapterAndCombination) {
  struct ChapterCase {
    const char* option;
    const char* text;
    int32_t expectedOption;
    const char* expectedText;
    HRESULT result;
  } chapters[] = {
      {"ON", "1,3-5", 1, "1,3-5", S_OK},           {"OFF", "2", 0, "2", S_OK},
      {"ON", nullptr, 1, "", kNotFound},           {"on", "2", 0, "_Undefined_", E_INVALIDARG},
      {nullptr, "2", 0, "_Undefined_", kNotFound},
  };
  for (const ChapterCase& c : chapters) {
    // Null is replaced before building the string, because constructing a std::string from a null
    // pointer is undefined.
    SCOPED_TRACE(std::string(c.option != nullptr ? c.option : "(absent)") + " " +
                 (c.text != nullptr ? c.text : "(no text)"));
    ForEachPrefixSet(
        [&](TicketBuilder& t) {
          if (c.option != nullptr)
            t.Zodm("JobZOdmChapter", c.option).End();
          if (c.text != nullptr)
            t.Zodm("JobZOdmChapterText", "").Scored(kZodm, "Ref", c.text, "string").End();
        },
        [&](IXMLDOMDocument2* document, const TicketBuilder&) {
          CXDOnOffFeature chapter(u"JobZOdmChapter", document);
          CXDOptionText value;
          // 4 is neither on nor off, so the 0 expected in the failing rows must have been written
          // by the getter.
          value.option = 4;
          EXPECT_EQ(chapter.GetChapter(&value), c.result);
          EXPECT_EQ(value.option, c.expectedOption);
          EXPECT_EQ(Utf8(value.text.Text()), c.expectedText);
          EXPECT_EQ(chapter.GetChapter(nullptr), E_POINTER);
        });
  }

  struct CombinationCase {
    // Not null in these rows, and it must stay so: it goes straight into a std::string and into
    // the builder without a check.
    const char* option;
    const char* type;
    CXDCombinationSetting expected;
    HRESULT result;
  } combinations[] = {
      {"ON", "2In1", {1, 0}, S_OK},       {"ON", "4Repeat", {1, 6}, S_OK},
      {"OFF", "2RepeatRL", {0, 2}, S_OK}, {"ON", "8Repeat", {1, 9}, E_INVALIDARG},
      {"ON", nullptr, {1, 9}, kNotFound}, {"Maybe", "2In1", {0, 9}, E_INVALIDARG},
  };
  for (const CombinationCase& c : combinations) {
    SCOPED_TRACE(std::string(c.option) + " " + (c.type != nullptr ? c.type : "(no type)"));
    ForEachPrefixSet(
        [&](TicketBuilder& t) {
          t.Zodm("JobZOdmCombination", c.option).End();
          if (c.type != nullptr)
            t.Zodm("JobZOdmCombinationType", c.type).End();
        },
        [&](IXMLDOMDocument2* document, const TicketBuilder&) {
          CXDOnOffFeature combination(u"JobZOdmCombination", document);
          CXDCombinationSetting value;
          value.on = 7;
          // 9 lies outside the types expected from listed options, so it marks the rows where the
          // type is missing, unlisted or not reached.
          value.type = 9;
          EXPECT_EQ(combination.GetCombination(&value), c.result);
          EXPECT_EQ(value.on, c.expected.on);
          EXPECT_EQ(value.type, c.expected.type);
          EXPECT_EQ(combination.GetCombination(nullptr), E_POINTER);
        });
  }
}

TEST(TicketReaderRecordsTest, DeviceProperties) {
  using PropertyGetter = HRESULT (CXDTicketReader::*)(CXDBstrValue*);
  // Pairs a property name with the member function that should read it, so the same two checks run
  // for all the getters.
  const struct {
    const char* property;
    PropertyGetter read;
  } getters[] = {
      {"ZOdmFeatureBookletPrint", &CXDTicketReader::GetFeatureBookletPrint},
      {"ZOdmFeatureFCoverPrint", &CXDTicketReader::GetFeatureFCoverPrint},
      {"ZOdmFeatureBCoverPrint", &CXDTicketReader::GetFeatureBCoverPrint},
      {"ZOdmImageShiftPrint", &CXDTicketReader::GetImageShiftPrint},
      {"ZOdmBindingEdge", &CXDTicketReader::GetBindingEdge},
      {"ZOdmRotate180", &CXDTicketReader::GetDeviceRotate180},
  };
  for (const auto& getter : getters) {
    SCOPED_TRACE(getter.property);
    // Each property holds its own value; the others must not be read for it.
    ForEachPrefixSet(
        [&](TicketBuilder& t) {
          // All the properties are written, each with its own name inside its value, so a getter
          // wired to the wrong property returns a text that names the mistake.
          for (const auto& other : getters)
            t.Property(kZodm, other.property, std::string("Value of ") + other.property);
        },
        [&](IXMLDOMDocument2* document, const TicketBuilder&) {
          CXDTicketReader reader(document);
          CXDBstrValue value;
          // The inner parentheses are required: a call binds tighter than the .* operator.
          EXPECT_EQ((reader.*getter.read)(&value), S_OK);
          EXPECT_EQ(Utf8(value.Text()), std::string("Value of ") + getter.property);
          EXPECT_EQ((reader.*getter.read)(nullptr), E_POINTER);
        });
    // The right name in the wrong namespace must count as absent, which for these getters means
    // S_OK and an empty value, not kNotFound.
    ForEachPrefixSet(
        [&](TicketBuilder& t) { t.Property(TicketNs::kPsk, getter.property, "Printer"); },
        [&](IXMLDOMDocument2* document, const TicketBuilder&) {
          CXDTicketReader reader(document);
          // Preset with the same text as the ticket's property, so an empty value afterwards
          // proves that the getter cleared it and did not take the foreign property.
          CXDBstrValue value(u"Printer");
          EXPECT_EQ((reader.*getter.read)(&value), S_OK) << "absent reads as empty";
          EXPECT_TRUE(value.IsEmpty());
          EXPECT_TRUE(IsNotPrinter(value.Text()));
        });
  }
}

TEST(TicketReaderRecordsTest, Rotate180ReadsTheTicketInThisBuild) {
  TicketBuilder t;
  // The device property and the page feature are both present and say different things. The
  // expected 1 is the feature's ON, so the property's Printer does not keep the ticket from being
  // read.
  t.Property(kZodm, "ZOdmRotate180", "Printer").Zodm("PageZOdmRotate180", "ON").End();
  ComRef<IXMLDOMDocument2> document = t.Load();
  CXDTicketReader reader(document);
  int32_t rotate = 0;
  EXPECT_EQ(reader.GetRotate180(&rotate), S_OK);
  EXPECT_EQ(rotate, 1);
}

}  // namespace
}  // namespace ticket_reader_test
