// The option tables of the keywords the ticket reader reads and writes, in index order,
// with the namespace of each feature and option, the rule for an option in no entry and
// what the getter makes of an absent feature.
//
// Some read and write tables differ on purpose and stay apart: the output bin is written
// "MAIN"/"SUB" where the device's output tray reads "MainTray"/"SubTray"; the input bin
// can be written "ManualDuplex", which no input tray reads; the duplex type is written
// as "Simplex" or "Duplex" only.
#pragma once

#include "xps/filter/printticket/binding_setting.h"
#include "xps/filter/printticket/image_shift_setting.h"
#include "xps/filter/printticket/option_table.h"

// Read and written.
extern const CXDOptionTable kDocumentDuplexOptions;
extern const CXDOptionTable kJobDuplexAllDocumentsContiguouslyOptions;
extern const CXDOptionTable kPaperOrientationOptions;

// Written only.
extern const CXDOptionTable kPageOrientationOptions;
extern const CXDOptionTable kDuplexTypeWriteOptions;
extern const CXDOptionTable kPageForceFrontSideOptions;
extern const CXDOptionTable kPageDuplexOptions;
extern const CXDOptionTable kPageFilterInsertPageTypeOptions;
extern const CXDOptionTable kPageOutputBinOptions;
extern const CXDOptionTable kPageInputBinOptions;
extern const CXDOptionTable kPageMediaTypeOptions;

// Read only.
extern const CXDOptionTable kFullBleedOptions;
extern const CXDOptionTable kHagakiFullBleedOptions;
extern const CXDOptionTable kTomboOptions;
extern const CXDOptionTable kRotate180Options;
extern const CXDOptionTable kResolutionForFilterOptions;
extern const CXDOptionTable kOutputTrayOptions;
extern const CXDOptionTable kMediaTypeOptions;
extern const CXDOptionTable kInputTrayOptions;
extern const CXDOptionTable kDuplexTypeOptions;
extern const CXDOptionTable kDuplexBookletBindingTypeOptions;
extern const CXDOptionTable kDuplexBookletBorderOptions;
extern const CXDOptionTable kNin1Options;
extern const CXDOptionTable kNin1TypeOptions;
extern const CXDOptionTable kNin1OrderTypeOptions;
extern const CXDOptionTable kNin1BorderOptions;
extern const CXDOptionTable kNin1BorderTypeOptions;
extern const CXDOptionTable kNin1PosterMarginLineOptions;
extern const CXDOptionTable kNin1BookletBindingTypeOptions;
extern const CXDOptionTable kNin1BookletBorderOptions;
extern const CXDOptionTable kScalingOptions;
extern const CXDOptionTable kBindShiftOptions;
extern const CXDOptionTable kBindShiftModeOptions;
extern const CXDOptionTable kBindShiftLengthSameOptions;
extern const CXDOptionTable kImageShiftOptions;
extern const CXDOptionTable kCombinationTypeOptions;

// Tables of the accessors bound to a keyword at run time (WithKeyword): the on/off
// features, and the binding positions of PageZOdmBinding and PageZOdmBindingForFilter.
extern const CXDOptionTable kOnOffOptions;
extern const CXDOptionTable kBindingOptions;
// The side and edge kind of each binding option, by index.
extern const CXDBindingSetting kBindingPositions[];

// The per-page settings list: the feature's own table, and those of each element, its
// mode and its tab, bound to the element's keyword at run time (WithKeyword).
extern const CXDOptionTable kPerPageSettingOptions;
extern const CXDOptionTable kPerPageElementOptions;
extern const CXDOptionTable kPerPageModeOptions;
extern const CXDOptionTable kPerPageTabOptions;

// The keywords of one cover: the feature, its mode and its tray.
struct CXDCoverKeywords {
  const CXDOptionTable& on;
  const CXDOptionTable& mode;
  const CXDOptionTable& tray;
};
extern const CXDCoverKeywords kFrontCoverKeywords;
extern const CXDCoverKeywords kBackCoverKeywords;

// A number of a record, read from the "Ref" scored property of a feature of its own.
template <class Record>
struct CXDRecordNumber {
  const WCHAR* keyword;
  int32_t Record::*field;
};
// The four image shift lengths, in reading order.
extern const CXDRecordNumber<CXDImageShiftSetting> kImageShiftLengths[4];
