// CXDOnOffFeature: a zodm feature whose options are "OFF" and "ON", read and written
// through one object bound to its keyword. The layout filter derives one class per
// keyword that only fixes the keyword.
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/filter/printticket/combination_setting.h"
#include "xps/filter/printticket/option_text.h"
#include "xps/filter/printticket/print_ticket_dom.h"

class CXDOnOffFeature : public CXDPrintTicketDom {
 public:
  // keyword: a zodm feature name without prefix, copied. Throws CXDException as
  // CXDPrintTicketDom does, E_OUTOFMEMORY when the keyword cannot be copied.
  CXDOnOffFeature(const WCHAR* keyword, IXMLDOMDocument2* ticket);
  ~CXDOnOffFeature() override = default;

  // *value := 0, then 0 for "OFF" and 1 for "ON"; E_INVALIDARG (value 0) for any other
  // option, 0x80070490 (value 0) when the feature is absent.
  virtual HRESULT GetValue(int* value);
  // Writes the feature with option 0 "OFF" or 1 "ON"; E_INVALIDARG for another index,
  // before the ticket is touched.
  virtual HRESULT SetValue(int index);
  // Removes every feature of the keyword; S_FALSE once none is left.
  virtual HRESULT Delete();

  // The chapter choice: the option by GetValue, then, on or off, the page list text of
  // JobZOdmChapterText ("Ref"), whose read is the result (an absent text leaves it null).
  HRESULT GetChapter(CXDOptionText* chapter);
  // The combination choice: on by GetValue, then, on or off, the type of
  // JobZOdmCombinationType (0 "2In1" .. 6 "4Repeat"; unlisted: E_INVALIDARG, type as it
  // was).
  HRESULT GetCombination(CXDCombinationSetting* combination);

 protected:
  const WCHAR* Keyword() const { return keyword_.Text(); }

 private:
  CXDBstr keyword_;
};
