// CXDTicketReader: the reader and writer of print-ticket settings. Every value a filter
// takes from a ticket, and every feature it puts back, goes through one accessor of
// this class.
//
// Accessor contract: a reader takes a pointer to the value to fill and answers E_POINTER
// for a null one; an absent feature answers 0x80070490 and leaves the value as it was, so
// a caller presets its default; an option is looked up in the keyword's option table by
// exact, case-sensitive comparison. A writer checks its index against the option table
// before touching the ticket, removes every feature of the keyword, then creates and
// appends the new one; a write that fails after the removal leaves the keyword absent.
// Where an accessor does otherwise with an absent feature or an unlisted option, its
// comment says so (keyword_option_tables.cpp holds the tables and their rules).
//
// A reader lives on the stack for one group of reads or one write, over a document it
// holds a reference to.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"
#include "xps/filter/printticket/bind_shift_setting.h"
#include "xps/filter/printticket/cover_settings.h"
#include "xps/filter/printticket/duplex_type_setting.h"
#include "xps/filter/printticket/image_shift_setting.h"
#include "xps/filter/printticket/media_size.h"
#include "xps/filter/printticket/nin1_setting.h"
#include "xps/filter/printticket/paper_sizes.h"
#include "xps/filter/printticket/print_ticket_dom.h"
#include "xps/filter/printticket/scaling_setting.h"
#include "xps/filter/printticket/tray_setting.h"

struct CXDCoverKeywords;
struct CXDOptionTable;

class CXDTicketReader : public CXDPrintTicketDom {
 public:
  // Throws CXDException as CXDPrintTicketDom does (a document without a PrintTicket root).
  explicit CXDTicketReader(IXMLDOMDocument2* ticket);
  ~CXDTicketReader() override = default;

  // S_OK exactly when the zodm feature has an option in the ticket; otherwise the
  // failure of the read (0x80070490 when the feature is absent).
  HRESULT HasFeature(const WCHAR* feature);

  // Paper and orientation.
  // psk duplex choices, 0 "OneSided", 1 "TwoSidedShortEdge", 2 "TwoSidedLongEdge"; an
  // unlisted option gives S_OK with the value as it was.
  HRESULT GetDocumentDuplex(int32_t* duplex);
  HRESULT GetJobDuplexAllDocumentsContiguously(int32_t* duplex);
  // 0 "Landscape", 1 "Portrait"; an unlisted option gives E_FAIL when the value as it was
  // lies outside 0..1.
  HRESULT GetPaperOrientation(int32_t* orientation);
  // PageZOdmPaperSize and the output half and quarter paper sizes: the numbers, the
  // derived margins, the device name and the name; the first failure is returned, with
  // what was read before left in the record.
  HRESULT ReadPaperSize(CXDPaperSize* paper);
  HRESULT ReadOutputHalfPaperSize(CXDPaperSize* paper);
  HRESULT ReadOutputQuarterPaperSize(CXDPaperSize* paper);
  // PageZOdmOutputPaperSize into the output paper: the name first (nothing else is read
  // without one), then the device name and the numbers.
  HRESULT ReadOutputPaperSize(CXDPaperSizes* sizes);
  // The input paper (a failure leaves the output alone), then the output paper; an output
  // of "UsePaperSize" or "PaperSizeTwice" becomes a copy of the input with its flag set
  // ("PaperSizeTwice" needs no numbers of its own and answers S_OK without them).
  HRESULT ReadPaperSizes(CXDPaperSizes* sizes);

  // Layout choices (zodm); 0 "OFF", 1 "ON" for the on/off keywords.
  // Unlisted: S_OK, value as it was.
  HRESULT GetFullBleed(int32_t* fullBleed);
  HRESULT GetHagakiFullBleed(int32_t* fullBleed);
  HRESULT GetTombo(int32_t* tombo);
  // The value is 0 before reading; unlisted: E_FAIL.
  HRESULT GetRotate180(int32_t* rotate);
  // 0 "600dpi", 1 "1200dpi"; unlisted: E_FAIL when the value as it was lies outside.
  HRESULT GetResolutionForFilter(int32_t* resolution);
  // 0 "Auto", 1 "MainTray", 2 "SubTray", 3..15 "Bin1".."Bin13"; unlisted as above.
  HRESULT GetOutputTray(int32_t* tray);
  // 0 "Any" .. 14 "Prepunched"; unlisted as above.
  HRESULT GetMediaType(int32_t* mediaType);
  // The N-in-1, poster or booklet choice with the sub-features of its type; E_FAIL
  // (disabled) when an enabled choice has no readable type.
  HRESULT GetNin1(CXDNin1Setting* nin1);
  // The duplex type (absent: 0 "Simplex" and S_OK) and, for "Booklet", its binding type
  // and border.
  HRESULT GetDuplexType(CXDDuplexTypeSetting* duplexType);
  // The input tray and its device name; an unlisted tray gives E_INVALIDARG after the
  // device name was read; S_FALSE when there is no device name.
  HRESULT GetInputTray(CXDTraySetting* tray);
  // "Manual" with its scale ("Ref"); any other option is automatic, scale as it was.
  HRESULT GetScaling(CXDScalingSetting* scaling);
  // Bind shift with its mode and lengths, clamped to 0..1960 (1/1000 inch).
  HRESULT GetBindShift(CXDBindShiftSetting* bindShift);
  // Image shift with its four lengths (1/1000 inch, not clamped).
  HRESULT GetImageShift(CXDImageShiftSetting* imageShift);
  // A cover with its mode, tray and the tray's device name; an unlisted tray gives
  // E_INVALIDARG after the device name was read. GetBackCover fills the back half.
  HRESULT GetFrontCover(CXDCoverSide* front);
  HRESULT GetBackCover(CXDCoverSettings* covers);

  // Device properties: "Printer" when the device does the work, "Driver" when the filter
  // must; an absent property reads as the empty string with S_OK.
  HRESULT GetFeatureBookletPrint(CXDBstrValue* value);
  HRESULT GetFeatureFCoverPrint(CXDBstrValue* value);
  HRESULT GetFeatureBCoverPrint(CXDBstrValue* value);
  HRESULT GetImageShiftPrint(CXDBstrValue* value);
  // "4Bind" or "3Bind".
  HRESULT GetBindingEdge(CXDBstrValue* value);
  HRESULT GetDeviceRotate180(CXDBstrValue* value);

  // Writers, each of an index into its option table (E_INVALIDARG outside it, before the
  // ticket is touched) or of a record; the Delete forms remove the feature and answer
  // S_FALSE once none is left.
  HRESULT SetDocumentDuplex(const int32_t* duplex);
  HRESULT SetJobDuplexAllDocumentsContiguously(const int32_t* duplex);
  // psk PageOrientation, 0 "Landscape", 1 "Portrait".
  HRESULT SetPageOrientation(const int32_t* orientation);
  HRESULT DeletePageOrientation();
  HRESULT SetPaperOrientation(const int32_t* orientation);
  HRESULT DeletePaperOrientation();
  // 0 "Simplex" or 1 "Duplex" only.
  HRESULT SetDuplexType(const int32_t* duplexType);
  HRESULT DeleteDuplexType();
  // 1 writes "ForceFrontSide", any other value "None".
  HRESULT SetPageForceFrontSide(const int32_t* force);
  HRESULT DeletePageForceFrontSide();
  // zo PageDuplex, 0 "OneSided", 1 "TwoSidedShortEdge", 2 "TwoSidedLongEdge".
  HRESULT SetPageDuplex(const int32_t* duplex);
  HRESULT DeletePageDuplex();
  // zo PageFilterInsertPageType, 0 "SeparatorPage", 1 "BlankPage", 2 "CoverPage".
  HRESULT SetPageFilterInsertPageType(const int32_t* type);
  // psk PageOutputBin with a zo option: 0 "Auto", 1 "MAIN", 2 "SUB", 3..15 "Bin1".."Bin13".
  HRESULT SetPageOutputBin(const int32_t* bin);
  // psk PageInputBin: the tray's device name in its namespace when it has one, else the
  // option of its index (0 "AutoSelect", 1 "Manual" in psk; 2..10 "TRAY1".."TRAY9",
  // 11 "PITRAY1", 12 "PITRAY2", 13 "ManualDuplex" in zo). An index outside 0..13 gives
  // E_INVALIDARG, with or without a device name.
  HRESULT SetPageInputBin(const CXDTraySetting* tray);
  // psk PageMediaType, 0 "Any" .. 14 "Prepunched".
  HRESULT SetPageMediaType(const int32_t* mediaType);
  // psk PageMediaSize with its size (and its parameters for "CustomMediaSize"); an empty
  // media name gives E_INVALIDARG before the ticket is touched.
  HRESULT SetPageMediaSize(const CXDMediaSize* media);
  HRESULT DeletePageMediaSize();
  // PageZOdmOutputPaperSize with the paper's name, numbers and device name.
  HRESULT SetOutputPaperSize(const CXDPaperSize* paper);
  HRESULT DeleteOutputPaperSize();

 private:
  HRESULT ReadNin1Type(CXDNin1Setting* nin1);
  HRESULT ReadNupLayout(CXDNin1Setting* nin1);
  HRESULT ReadBooklet(const CXDOptionTable& bindingType,
                      const CXDOptionTable& border,
                      int32_t* bindingTypeValue,
                      int32_t* borderValue);
  HRESULT ReadBindShiftLengths(CXDBindShiftSetting* bindShift);
  HRESULT ReadCover(const CXDCoverKeywords& keywords, CXDCoverSide* cover);
};

// Device properties hold "Printer" when the device does the work itself and "Driver"
// when the filter must; true (the filter does the work) for any text but "Printer",
// an empty or absent property included.
bool IsNotPrinter(const WCHAR* text);
