#include "xps/filter/printticket/keyword_option_tables.h"

#include "xps/filter/printticket/namespace_kind.h"
#include "xps/filter/printticket/ticket_keywords.h"

namespace {

template <size_t N>
constexpr int32_t CountOf(const WCHAR* const (&)[N]) {
  return static_cast<int32_t>(N);
}

constexpr CXDOptionAbsence AbsentAs(int32_t value, HRESULT result) {
  return {true, value, result};
}

// A zodm feature, or a zodm sub-feature of parent, whose options are zodm too.
template <size_t N>
constexpr CXDOptionTable Zodm(const WCHAR* parent,
                              const WCHAR* keyword,
                              const WCHAR* const (&options)[N],
                              UnlistedOption unlisted,
                              CXDOptionAbsence absence = kAbsentNotFound) {
  return {keyword,        parent,  kNamespaceZodm, options, CountOf(options),
          kNamespaceZodm, nullptr, unlisted,       absence};
}

// A feature of its own in featureKind whose options are written in optionKind. These
// tables serve writers, or getters that keep the value for an unlisted option.
template <size_t N>
constexpr CXDOptionTable Feature(int32_t featureKind,
                                 const WCHAR* keyword,
                                 const WCHAR* const (&options)[N],
                                 int32_t optionKind) {
  return {keyword,    nullptr, featureKind,           options,        CountOf(options),
          optionKind, nullptr, UnlistedOption::kKeep, kAbsentNotFound};
}

constexpr const WCHAR* kOffOn[] = {u"OFF", u"ON"};
constexpr const WCHAR* kDuplexes[] = {u"OneSided", u"TwoSidedShortEdge", u"TwoSidedLongEdge"};
constexpr const WCHAR* kOrientations[] = {u"Landscape", u"Portrait"};
constexpr const WCHAR* kDuplexTypes[] = {u"Simplex", u"Duplex", u"Booklet", u"BookletNoreduction"};
// Only a plain or duplex page is written; booklets are the filter's own work.
constexpr int32_t kWrittenDuplexTypes = 2;
constexpr const WCHAR* kForceFrontSide[] = {u"None", u"ForceFrontSide"};
constexpr const WCHAR* kInsertPageTypes[] = {u"SeparatorPage", u"BlankPage", u"CoverPage"};
constexpr const WCHAR* kOutputBins[] = {
    u"Auto", u"MAIN", u"SUB",  u"Bin1", u"Bin2",  u"Bin3",  u"Bin4",  u"Bin5",
    u"Bin6", u"Bin7", u"Bin8", u"Bin9", u"Bin10", u"Bin11", u"Bin12", u"Bin13",
};
constexpr const WCHAR* kOutputTrays[] = {
    u"Auto", u"MainTray", u"SubTray", u"Bin1", u"Bin2",  u"Bin3",  u"Bin4",  u"Bin5",
    u"Bin6", u"Bin7",     u"Bin8",    u"Bin9", u"Bin10", u"Bin11", u"Bin12", u"Bin13",
};
constexpr const WCHAR* kInputBins[] = {
    u"AutoSelect", u"Manual", u"TRAY1", u"TRAY2", u"TRAY3",   u"TRAY4",   u"TRAY5",
    u"TRAY6",      u"TRAY7",  u"TRAY8", u"TRAY9", u"PITRAY1", u"PITRAY2", u"ManualDuplex",
};
// The standard automatic and manual bins are psk words; the trays are the product's.
constexpr int32_t kInputBinKinds[] = {
    kNamespacePsk, kNamespacePsk, kNamespaceZo, kNamespaceZo, kNamespaceZo,
    kNamespaceZo,  kNamespaceZo,  kNamespaceZo, kNamespaceZo, kNamespaceZo,
    kNamespaceZo,  kNamespaceZo,  kNamespaceZo, kNamespaceZo,
};
static_assert(sizeof(kInputBinKinds) / sizeof(kInputBinKinds[0]) == CountOf(kInputBins),
              "one namespace per input bin");
constexpr const WCHAR* kInputTrays[] = {
    u"AutoSelect", u"Manual", u"TRAY1", u"TRAY2", u"TRAY3",   u"TRAY4",   u"TRAY5",
    u"TRAY6",      u"TRAY7",  u"TRAY8", u"TRAY9", u"PITRAY1", u"PITRAY2",
};
// One list for the standard and the device's media type: the same words in one order.
constexpr const WCHAR* kMediaTypes[] = {
    u"Any",   u"Plain",        u"Recycled",        u"Thick1",     u"Thick2",
    u"Label", u"Transparency", u"Envelope",        u"Postcard",   u"Letterhead",
    u"Gloss", u"Special",      u"SingleSidedOnly", u"Preprinted", u"Prepunched",
};
constexpr const WCHAR* kResolutions[] = {u"600dpi", u"1200dpi"};
constexpr const WCHAR* kNin1Types[] = {u"2in1",     u"4in1",     u"6in1",     u"9in1",   u"16in1",
                                       u"Poster22", u"Poster33", u"Poster44", u"Booklet"};
constexpr const WCHAR* kNin1OrderTypes[] = {
    u"LeftToRight",    u"RightToLeft",       u"TopToBottom",     u"BottomToTop",
    u"UpperLeft_Rows", u"UpperLeft_Columns", u"UpperRight_Rows", u"UpperRight_Columns",
};
constexpr int32_t kUpperLeftRows = 4;
constexpr const WCHAR* kBorderTypes[] = {u"Frame", u"Line"};
constexpr const WCHAR* kBookletBindingTypes[] = {u"Left", u"Right", u"Top", u"Bottom"};
// The per-page list's element states, modes (PerPageMode) and tabs.
constexpr const WCHAR* kPerPageElementStates[] = {u"OFF", u"ON", u"Warn"};
constexpr const WCHAR* kPerPageModes[] = {u"BlankFront", u"PrintSimplex", u"Blank", u"PrintDuplex",
                                          u"Print"};
constexpr const WCHAR* kPerPageTabs[] = {u"Index1", u"Index2"};
constexpr const WCHAR* kBindings[] = {
    u"Auto",
    u"Left",
    u"Right",
    u"Top",
    u"Bottom",
    u"LongedgeLeft",
    u"LongedgeRight",
    u"LongedgeTop",
    u"LongedgeBottom",
    u"ShortedgeLeft",
    u"ShortedgeRight",
    u"ShortedgeTop",
    u"ShortedgeBottom",
};
constexpr const WCHAR* kScalings[] = {u"Auto", u"Manual"};
constexpr const WCHAR* kBindShiftModes[] = {u"Auto", u"Parallel"};
constexpr const WCHAR* kCoverModes[] = {u"Blank", u"PrintSimplex", u"PrintDuplex"};
constexpr const WCHAR* kCombinationTypes[] = {
    u"2In1", u"2Repeat", u"2RepeatRL", u"2RepeatRR", u"2RepeatRU", u"2RepeatRD", u"4Repeat"};

}  // namespace

const CXDOptionTable kDocumentDuplexOptions =
    Feature(kNamespacePsk, kDocumentDuplex, kDuplexes, kNamespacePsk);
const CXDOptionTable kJobDuplexAllDocumentsContiguouslyOptions =
    Feature(kNamespacePsk, kJobDuplexAllDocumentsContiguously, kDuplexes, kNamespacePsk);
const CXDOptionTable kPaperOrientationOptions =
    Zodm(nullptr, kPageZOdmPaperOrientation, kOrientations, UnlistedOption::kKeepInRange);

const CXDOptionTable kPageOrientationOptions =
    Feature(kNamespacePsk, kPageOrientation, kOrientations, kNamespacePsk);
const CXDOptionTable kDuplexTypeWriteOptions = {
    kPageZOdmDuplexType, nullptr, kNamespaceZodm,        kDuplexTypes,   kWrittenDuplexTypes,
    kNamespaceZodm,      nullptr, UnlistedOption::kKeep, kAbsentNotFound};
const CXDOptionTable kPageForceFrontSideOptions =
    Feature(kNamespacePsk, kPageForceFrontSide, kForceFrontSide, kNamespacePsk);
const CXDOptionTable kPageDuplexOptions =
    Feature(kNamespaceZo, kPageDuplex, kDuplexes, kNamespaceZo);
const CXDOptionTable kPageFilterInsertPageTypeOptions =
    Feature(kNamespaceZo, kPageFilterInsertPageType, kInsertPageTypes, kNamespaceZo);
const CXDOptionTable kPageOutputBinOptions =
    Feature(kNamespacePsk, kPageOutputBin, kOutputBins, kNamespaceZo);
const CXDOptionTable kPageInputBinOptions = {
    kPageInputBin, nullptr,        kNamespacePsk,         kInputBins,     CountOf(kInputBins),
    kNamespaceZo,  kInputBinKinds, UnlistedOption::kKeep, kAbsentNotFound};
const CXDOptionTable kPageMediaTypeOptions =
    Feature(kNamespacePsk, kPageMediaType, kMediaTypes, kNamespacePsk);

const CXDOptionTable kFullBleedOptions =
    Zodm(nullptr, kPageZOdmFullBleed, kOffOn, UnlistedOption::kKeep);
const CXDOptionTable kHagakiFullBleedOptions =
    Zodm(nullptr, kJobZOdmHagakiFullBleed, kOffOn, UnlistedOption::kKeep);
const CXDOptionTable kTomboOptions = Zodm(nullptr, kJobZOdmTombo, kOffOn, UnlistedOption::kKeep);
const CXDOptionTable kRotate180Options =
    Zodm(nullptr, kPageZOdmRotate180, kOffOn, UnlistedOption::kFail);
const CXDOptionTable kResolutionForFilterOptions = Zodm(nullptr,
                                                        kJobZOdmPrintQualityResolutionForFilter,
                                                        kResolutions,
                                                        UnlistedOption::kKeepInRange);
const CXDOptionTable kOutputTrayOptions =
    Zodm(nullptr, kPageZOdmOutputTray, kOutputTrays, UnlistedOption::kKeepInRange);
const CXDOptionTable kMediaTypeOptions =
    Zodm(nullptr, kPageZOdmMediaType, kMediaTypes, UnlistedOption::kKeepInRange);
const CXDOptionTable kInputTrayOptions =
    Zodm(nullptr, kPageZOdmInputTray, kInputTrays, UnlistedOption::kInvalidArg);

// An absent duplex type is a plain page.
const CXDOptionTable kDuplexTypeOptions = Zodm(nullptr,
                                               kPageZOdmDuplexType,
                                               kDuplexTypes,
                                               UnlistedOption::kKeepInRange,
                                               AbsentAs(0, S_OK));
const CXDOptionTable kDuplexBookletBindingTypeOptions = Zodm(kPageZOdmDuplexType,
                                                             kPageZOdmBookletBindingType,
                                                             kBookletBindingTypes,
                                                             UnlistedOption::kKeep,
                                                             AbsentAs(0, S_FALSE));
const CXDOptionTable kDuplexBookletBorderOptions = Zodm(kPageZOdmDuplexType,
                                                        kPageZOdmBookletBorder,
                                                        kOffOn,
                                                        UnlistedOption::kAsFirst,
                                                        AbsentAs(0, S_FALSE));

const CXDOptionTable kNin1Options = Zodm(nullptr, kPageZOdmNin1, kOffOn, UnlistedOption::kAsFirst);
const CXDOptionTable kNin1TypeOptions =
    Zodm(kPageZOdmNin1, kPageZOdmNin1Type, kNin1Types, UnlistedOption::kFail);
const CXDOptionTable kNin1OrderTypeOptions = Zodm(kPageZOdmNin1,
                                                  kPageZOdmNin1OrderType,
                                                  kNin1OrderTypes,
                                                  UnlistedOption::kKeep,
                                                  AbsentAs(kUpperLeftRows, S_FALSE));
const CXDOptionTable kNin1BorderOptions =
    Zodm(kPageZOdmNin1, kPageZOdmNin1Border, kOffOn, UnlistedOption::kKeep, AbsentAs(0, S_FALSE));
const CXDOptionTable kNin1BorderTypeOptions = Zodm(kPageZOdmNin1Border,
                                                   kPageZOdmNin1BorderType,
                                                   kBorderTypes,
                                                   UnlistedOption::kKeep,
                                                   AbsentAs(0, S_FALSE));
const CXDOptionTable kNin1PosterMarginLineOptions = Zodm(kPageZOdmNin1,
                                                         kPageZOdmNin1PosterMarginLine,
                                                         kOffOn,
                                                         UnlistedOption::kKeep,
                                                         AbsentAs(0, S_OK));
const CXDOptionTable kNin1BookletBindingTypeOptions = Zodm(kPageZOdmNin1,
                                                           kPageZOdmBookletBindingType,
                                                           kBookletBindingTypes,
                                                           UnlistedOption::kKeep,
                                                           AbsentAs(0, S_FALSE));
const CXDOptionTable kNin1BookletBorderOptions = Zodm(kPageZOdmNin1,
                                                      kPageZOdmBookletBorder,
                                                      kOffOn,
                                                      UnlistedOption::kAsFirst,
                                                      AbsentAs(0, S_FALSE));

// Only "Manual" is tested; any other option is automatic scaling.
const CXDOptionTable kScalingOptions =
    Zodm(nullptr, kPageZOdmScaling, kScalings, UnlistedOption::kAsFirst);
const CXDOptionTable kBindShiftOptions =
    Zodm(nullptr, kPageZOdmBindShift, kOffOn, UnlistedOption::kAsFirst);
const CXDOptionTable kBindShiftModeOptions =
    Zodm(kPageZOdmBindShift, kPageZOdmBindShiftMode, kBindShiftModes, UnlistedOption::kKeep);
const CXDOptionTable kBindShiftLengthSameOptions =
    Zodm(kPageZOdmBindShift, kPageZOdmBindShiftLengthSame, kOffOn, UnlistedOption::kAsFirst);
const CXDOptionTable kImageShiftOptions =
    Zodm(nullptr, kPageZOdmImageShift, kOffOn, UnlistedOption::kAsFirstAndFail);
const CXDOptionTable kCombinationTypeOptions =
    Zodm(nullptr, kJobZOdmCombinationType, kCombinationTypes, UnlistedOption::kInvalidArg);

const CXDOptionTable kPerPageSettingOptions =
    Zodm(nullptr, kJobZOdmPerPageSetting, kOffOn, UnlistedOption::kKeep);
const CXDOptionTable kPerPageElementOptions =
    Zodm(kJobZOdmPerPageSetting, nullptr, kPerPageElementStates, UnlistedOption::kFail);
const CXDOptionTable kPerPageModeOptions =
    Zodm(nullptr, nullptr, kPerPageModes, UnlistedOption::kInvalidArg);
const CXDOptionTable kPerPageTabOptions =
    Zodm(nullptr, nullptr, kPerPageTabs, UnlistedOption::kKeep);

const CXDOptionTable kOnOffOptions = Zodm(nullptr, nullptr, kOffOn, UnlistedOption::kInvalidArg);
const CXDOptionTable kBindingOptions = Zodm(nullptr, nullptr, kBindings, UnlistedOption::kKeep);
const CXDBindingSetting kBindingPositions[] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {2, 1},
    {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
};
static_assert(sizeof(kBindingPositions) / sizeof(kBindingPositions[0]) == CountOf(kBindings),
              "one position per binding option");

namespace {

const CXDOptionTable kFrontCoverOptions =
    Zodm(nullptr, kJobZOdmFrontCover, kOffOn, UnlistedOption::kAsFirstAndFail);
const CXDOptionTable kFrontCoverModeOptions =
    Zodm(kJobZOdmFrontCover, kJobZOdmFrontCoverMode, kCoverModes, UnlistedOption::kFail);
const CXDOptionTable kFrontCoverTrayOptions =
    Zodm(kJobZOdmFrontCover, kJobZOdmFrontCoverTray, kInputTrays, UnlistedOption::kInvalidArg);
const CXDOptionTable kBackCoverOptions =
    Zodm(nullptr, kJobZOdmBackCover, kOffOn, UnlistedOption::kAsFirstAndFail);
const CXDOptionTable kBackCoverModeOptions =
    Zodm(kJobZOdmBackCover, kJobZOdmBackCoverMode, kCoverModes, UnlistedOption::kFail);
const CXDOptionTable kBackCoverTrayOptions =
    Zodm(kJobZOdmBackCover, kJobZOdmBackCoverTray, kInputTrays, UnlistedOption::kInvalidArg);

}  // namespace

const CXDCoverKeywords kFrontCoverKeywords = {kFrontCoverOptions, kFrontCoverModeOptions,
                                              kFrontCoverTrayOptions};
const CXDCoverKeywords kBackCoverKeywords = {kBackCoverOptions, kBackCoverModeOptions,
                                             kBackCoverTrayOptions};

const CXDRecordNumber<CXDImageShiftSetting> kImageShiftLengths[4] = {
    {kPageZOdmImageShiftLengthFrontHorizontal, &CXDImageShiftSetting::frontHorizontal},
    {kPageZOdmImageShiftLengthFrontVertical, &CXDImageShiftSetting::frontVertical},
    {kPageZOdmImageShiftLengthBackHorizontal, &CXDImageShiftSetting::backHorizontal},
    {kPageZOdmImageShiftLengthBackVertical, &CXDImageShiftSetting::backVertical},
};
