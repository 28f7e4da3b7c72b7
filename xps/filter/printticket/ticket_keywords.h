// The names of the print-ticket keywords the ticket reader reads and writes: features,
// scored properties, parameters and device properties, as local names without prefix.
#pragma once

#include "xps/platform/win32/types.h"

// Standard keywords (psk), and the product's own (zo).
inline constexpr WCHAR kDocumentDuplex[] = u"DocumentDuplex";
inline constexpr WCHAR kJobDuplexAllDocumentsContiguously[] = u"JobDuplexAllDocumentsContiguously";
inline constexpr WCHAR kPageOrientation[] = u"PageOrientation";
inline constexpr WCHAR kPageForceFrontSide[] = u"PageForceFrontSide";
inline constexpr WCHAR kPageDuplex[] = u"PageDuplex";
inline constexpr WCHAR kPageFilterInsertPageType[] = u"PageFilterInsertPageType";
inline constexpr WCHAR kPageOutputBin[] = u"PageOutputBin";
inline constexpr WCHAR kPageInputBin[] = u"PageInputBin";
inline constexpr WCHAR kPageMediaType[] = u"PageMediaType";
inline constexpr WCHAR kPageMediaSize[] = u"PageMediaSize";
// The media size: scored properties of the option, and for a custom size the parameters
// they refer to.
inline constexpr WCHAR kMediaSizeWidth[] = u"MediaSizeWidth";
inline constexpr WCHAR kMediaSizeHeight[] = u"MediaSizeHeight";
inline constexpr WCHAR kPageMediaSizeMediaSizeWidth[] = u"PageMediaSizeMediaSizeWidth";
inline constexpr WCHAR kPageMediaSizeMediaSizeHeight[] = u"PageMediaSizeMediaSizeHeight";
inline constexpr WCHAR kCustomMediaSize[] = u"CustomMediaSize";

// The device's paper sizes (zodm); each carries eight numbers named keyword + suffix.
inline constexpr WCHAR kPageZOdmPaperSize[] = u"PageZOdmPaperSize";
inline constexpr WCHAR kPageZOdmOutputPaperSize[] = u"PageZOdmOutputPaperSize";
inline constexpr WCHAR kPageZOdmOutputHalfPaperSize[] = u"PageZOdmOutputHalfPaperSize";
inline constexpr WCHAR kPageZOdmOutputQuarterPaperSize[] = u"PageZOdmOutputQuarterPaperSize";
// Output paper options that stand for the input paper.
inline constexpr WCHAR kUsePaperSize[] = u"UsePaperSize";
inline constexpr WCHAR kPaperSizeTwice[] = u"PaperSizeTwice";
// The device's own name of a paper size or tray: a scored property holding a QName.
inline constexpr WCHAR kDevicePrintTicketName[] = u"ZODevicePrintTicketName";

// Layout features (zodm).
inline constexpr WCHAR kPageZOdmPaperOrientation[] = u"PageZOdmPaperOrientation";
inline constexpr WCHAR kPageZOdmDuplexType[] = u"PageZOdmDuplexType";
inline constexpr WCHAR kPageZOdmFullBleed[] = u"PageZOdmFullBleed";
inline constexpr WCHAR kJobZOdmHagakiFullBleed[] = u"JobZOdmHagakiFullBleed";
inline constexpr WCHAR kJobZOdmTombo[] = u"JobZOdmTombo";
inline constexpr WCHAR kPageZOdmRotate180[] = u"PageZOdmRotate180";
inline constexpr WCHAR kJobZOdmPrintQualityResolutionForFilter[] =
    u"JobZOdmPrintQualityResolutionForFilter";
inline constexpr WCHAR kPageZOdmOutputTray[] = u"PageZOdmOutputTray";
inline constexpr WCHAR kPageZOdmMediaType[] = u"PageZOdmMediaType";
inline constexpr WCHAR kPageZOdmInputTray[] = u"PageZOdmInputTray";
inline constexpr WCHAR kPageZOdmNin1[] = u"PageZOdmNin1";
inline constexpr WCHAR kPageZOdmNin1Type[] = u"PageZOdmNin1Type";
inline constexpr WCHAR kPageZOdmNin1OrderType[] = u"PageZOdmNin1OrderType";
inline constexpr WCHAR kPageZOdmNin1Border[] = u"PageZOdmNin1Border";
inline constexpr WCHAR kPageZOdmNin1BorderType[] = u"PageZOdmNin1BorderType";
inline constexpr WCHAR kPageZOdmNin1PosterMarginLine[] = u"PageZOdmNin1PosterMarginLine";
inline constexpr WCHAR kPageZOdmBookletBindingType[] = u"PageZOdmBookletBindingType";
inline constexpr WCHAR kPageZOdmBookletBorder[] = u"PageZOdmBookletBorder";
inline constexpr WCHAR kPageZOdmBinding[] = u"PageZOdmBinding";
inline constexpr WCHAR kPageZOdmBindingForFilter[] = u"PageZOdmBindingForFilter";
inline constexpr WCHAR kPageZOdmScaling[] = u"PageZOdmScaling";
inline constexpr WCHAR kPageZOdmBindShift[] = u"PageZOdmBindShift";
inline constexpr WCHAR kPageZOdmBindShiftMode[] = u"PageZOdmBindShiftMode";
inline constexpr WCHAR kPageZOdmBindShiftLengthSame[] = u"PageZOdmBindShiftLengthSame";
inline constexpr WCHAR kPageZOdmBindShiftLengthFront[] = u"PageZOdmBindShiftLengthFront";
inline constexpr WCHAR kPageZOdmBindShiftLengthBack[] = u"PageZOdmBindShiftLengthBack";
inline constexpr WCHAR kPageZOdmImageShift[] = u"PageZOdmImageShift";
inline constexpr WCHAR kPageZOdmImageShiftLengthFrontHorizontal[] =
    u"PageZOdmImageShiftLengthFrontHorizontal";
inline constexpr WCHAR kPageZOdmImageShiftLengthFrontVertical[] =
    u"PageZOdmImageShiftLengthFrontVertical";
inline constexpr WCHAR kPageZOdmImageShiftLengthBackHorizontal[] =
    u"PageZOdmImageShiftLengthBackHorizontal";
inline constexpr WCHAR kPageZOdmImageShiftLengthBackVertical[] =
    u"PageZOdmImageShiftLengthBackVertical";
inline constexpr WCHAR kJobZOdmFrontCover[] = u"JobZOdmFrontCover";
inline constexpr WCHAR kJobZOdmFrontCoverMode[] = u"JobZOdmFrontCoverMode";
inline constexpr WCHAR kJobZOdmFrontCoverTray[] = u"JobZOdmFrontCoverTray";
inline constexpr WCHAR kJobZOdmBackCover[] = u"JobZOdmBackCover";
inline constexpr WCHAR kJobZOdmBackCoverMode[] = u"JobZOdmBackCoverMode";
inline constexpr WCHAR kJobZOdmBackCoverTray[] = u"JobZOdmBackCoverTray";
inline constexpr WCHAR kJobZOdmChapterText[] = u"JobZOdmChapterText";
inline constexpr WCHAR kJobZOdmCombinationType[] = u"JobZOdmCombinationType";
// The on/off features of the layout filter.
inline constexpr WCHAR kJobZOdmCombination[] = u"JobZOdmCombination";
inline constexpr WCHAR kPageZOdmAdhesiveBind[] = u"PageZOdmAdhesiveBind";
inline constexpr WCHAR kJobZOdmChapter[] = u"JobZOdmChapter";
// The per-page settings list: the feature, and its elements named by number
// ("JobZOdmPerPageSettingListElement3"), each followed by the suffixes of its fields.
inline constexpr WCHAR kJobZOdmPerPageSetting[] = u"JobZOdmPerPageSetting";
inline constexpr WCHAR kJobZOdmPerPageSettingListElement[] = u"JobZOdmPerPageSettingListElement";
inline constexpr WCHAR kPageNumberTextSuffix[] = u"PageNumberText";
inline constexpr WCHAR kModeSuffix[] = u"Mode";
inline constexpr WCHAR kTabSuffix[] = u"Tab";
inline constexpr WCHAR kTabTextSuffix[] = u"TabText";
// The scored property that holds a feature's number or text.
inline constexpr WCHAR kRefProperty[] = u"Ref";

// Device properties (zodm): "Printer" when the device does the work, "Driver" when the
// filter must.
inline constexpr WCHAR kZOdmFeatureBookletPrint[] = u"ZOdmFeatureBookletPrint";
inline constexpr WCHAR kZOdmFeatureFCoverPrint[] = u"ZOdmFeatureFCoverPrint";
inline constexpr WCHAR kZOdmFeatureBCoverPrint[] = u"ZOdmFeatureBCoverPrint";
inline constexpr WCHAR kZOdmImageShiftPrint[] = u"ZOdmImageShiftPrint";
// "4Bind" or "3Bind".
inline constexpr WCHAR kZOdmBindingEdge[] = u"ZOdmBindingEdge";
inline constexpr WCHAR kZOdmRotate180[] = u"ZOdmRotate180";
