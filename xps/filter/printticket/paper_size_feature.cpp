/*
 * Moves a paper size between the ticket and CXDPaperSize. One table pairs each number's property
 * suffix with its field, so reading and writing walk the same list in the same order. Both readers
 * load the numbers, derive the right and bottom margins from them, and take the device name and
 * the option name, but in different orders, which decides what is already filled in when a step
 * fails. The writer builds the output paper size feature anew and leaves out the derived margins.
 */
#include "xps/filter/printticket/paper_size_feature.h"

#include <cstdint>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/printticket/device_values.h"
#include "xps/filter/printticket/ticket_keywords.h"

namespace {

// One number of a paper size: the suffix of its scored property and its field.
struct CXDPaperNumber {
  const WCHAR* suffix;
  // A pointer to member, so that one loop can fill or write any of the fields.
  int32_t CXDPaperSize::*field;
};

// In the order they are read and written.
constexpr CXDPaperNumber kPaperNumbers[] = {
    {u"Width", &CXDPaperSize::width},
    {u"Height", &CXDPaperSize::height},
    {u"WidthDot", &CXDPaperSize::widthDots},
    {u"HeightDot", &CXDPaperSize::heightDots},
    {u"PrintableWidthDot", &CXDPaperSize::printableWidthDots},
    {u"PrintableHeightDot", &CXDPaperSize::printableHeightDots},
    {u"MarginDotX", &CXDPaperSize::marginXDots},
    {u"MarginDotY", &CXDPaperSize::marginYDots},
};

// Joins keyword and suffix without a separator: keyword "K" and suffix "WidthDot" name the
// property "KWidthDot".
CXDWideString NumberName(const WCHAR* keyword, const CXDPaperNumber& number) {
  CXDWideString name(keyword);
  name.Append(number.suffix);
  return name;
}

// Numbers go straight into *paper, so a failure part-way leaves the earlier ones already replaced.
// Anything thrown while a name is built becomes an HRESULT here.
HRESULT ReadNumbers(CXDPrintSchemaDom& ticket, const WCHAR* keyword, CXDPaperSize* paper) {
  try {
    for (const CXDPaperNumber& number : kPaperNumbers) {
      const CXDWideString name = NumberName(keyword, number);
      RETURN_IF_FAILED(
          ticket.GetScoredPropertyInt(keyword, name.GetBuffer(), &(paper->*number.field)));
    }
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT ReadName(CXDPrintSchemaDom& ticket, const WCHAR* keyword, CXDPaperSize* paper) {
  CXDBstr name;
  RETURN_IF_FAILED(ticket.GetOptionName(keyword, name.Put()));
  // Detach hands the string over to paper, so the local does not free it; after a failed read the
  // old name stays.
  paper->name.Attach(name.Detach());
  return S_OK;
}

HRESULT ReadDeviceNameOf(CXDPrintSchemaDom& ticket, const WCHAR* keyword, CXDPaperSize* paper) {
  return ReadDeviceName(ticket, keyword, &paper->deviceNameKind, &paper->deviceName);
}

bool FitsInt32(int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

// Has no try block of its own: exceptions pass to the catch in WriteOutputPaperSizeFeature.
HRESULT AppendNumbers(CXDPrintSchemaDom& ticket,
                      const CXDPaperSize& paper,
                      IXMLDOMElement* option) {
  for (const CXDPaperNumber& number : kPaperNumbers) {
    const CXDWideString name = NumberName(kPageZOdmOutputPaperSize, number);
    CXDComPtr<IXMLDOMElement> property;
    RETURN_IF_FAILED(
        ticket.CreateZodmScoredPropertyInt(name.GetBuffer(), paper.*number.field, property.Put()));
    CXDComPtr<IXMLDOMNode> appended;
    RETURN_IF_FAILED(option->appendChild(property, appended.Put()));
  }
  return S_OK;
}

HRESULT AppendDeviceName(CXDPrintSchemaDom& ticket,
                         const CXDPaperSize& paper,
                         IXMLDOMElement* option) {
  CXDBstr prefix;
  RETURN_IF_FAILED(ticket.GetPrefix(paper.deviceNameKind, prefix.Put()));
  // No separator is added between prefix and name, so the colon of the qualified name has to come
  // with the prefix.
  CXDWideString qualified(prefix.Text());
  qualified.Append(paper.deviceName.Text());
  CXDComPtr<IXMLDOMElement> property;
  RETURN_IF_FAILED(ticket.CreateZodmScoredPropertyValue(kDevicePrintTicketName, kQNameType,
                                                        qualified.GetBuffer(), property.Put()));
  CXDComPtr<IXMLDOMNode> appended;
  return option->appendChild(property, appended.Put());
}

}  // namespace

HRESULT DeriveMargins(CXDPaperSize* paper) {
  if (paper == nullptr)
    return E_POINTER;
  // Widened to 64 bits so that the subtraction itself cannot overflow. The default paper gives
  // 4960 - 100 - 4760 = 100.
  const int64_t right =
      static_cast<int64_t>(paper->widthDots) - paper->marginXDots - paper->printableWidthDots;
  const int64_t bottom =
      static_cast<int64_t>(paper->heightDots) - paper->marginYDots - paper->printableHeightDots;
  // Both results are checked before either is stored, so on overflow both margins keep their old
  // values.
  if (!FitsInt32(right) || !FitsInt32(bottom))
    return HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW);
  paper->rightMarginDots = static_cast<int32_t>(right);
  paper->bottomMarginDots = static_cast<int32_t>(bottom);
  return S_OK;
}

HRESULT ReadPaperSizeFeature(CXDPrintSchemaDom& ticket, const WCHAR* keyword, CXDPaperSize* paper) {
  if (paper == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(ReadNumbers(ticket, keyword, paper));
  // Must follow ReadNumbers, since it works on the dot sizes and margins just read.
  RETURN_IF_FAILED(DeriveMargins(paper));
  RETURN_IF_FAILED(ReadDeviceNameOf(ticket, keyword, paper));
  return ReadName(ticket, keyword, paper);
}

HRESULT ReadOutputPaperSizeFeature(CXDPrintSchemaDom& ticket, CXDPaperSize* paper) {
  if (paper == nullptr)
    return E_POINTER;
  // The name is read first here, so a failure ends the call before any number or margin changes.
  RETURN_IF_FAILED(ReadName(ticket, kPageZOdmOutputPaperSize, paper));
  RETURN_IF_FAILED(ReadDeviceNameOf(ticket, kPageZOdmOutputPaperSize, paper));
  RETURN_IF_FAILED(ReadNumbers(ticket, kPageZOdmOutputPaperSize, paper));
  return DeriveMargins(paper);
}

HRESULT WriteOutputPaperSizeFeature(CXDPrintSchemaDom& ticket, const CXDPaperSize* paper) {
  if (paper == nullptr)
    return E_POINTER;
  try {
    RETURN_IF_FAILED(ticket.RemoveZodmFeature(kPageZOdmOutputPaperSize));
    CXDComPtr<IXMLDOMElement> feature;
    CXDComPtr<IXMLDOMElement> option;
    RETURN_IF_FAILED(ticket.CreateZodmFeatureWithOption(
        kPageZOdmOutputPaperSize, paper->name.Text(), feature.Put(), option.Put()));
    // The option is filled before the feature is appended to the root, so a failure in these steps
    // puts no half-filled feature into the ticket.
    RETURN_IF_FAILED(AppendNumbers(ticket, *paper, option));
    if (!paper->deviceName.IsEmpty())
      RETURN_IF_FAILED(AppendDeviceName(ticket, *paper, option));
    // A tab paper has no device name and is written all the same.
    return ticket.AppendToRoot(kPrintTicketElement, feature);
  } catch (...) {
    return HresultFromCaughtException();
  }
}
