/*
 * Runs through a fixed table of changes and makes those whose bit is set, working on the caller's
 * ticket in place. A change made before a failure therefore stays in the ticket, and a caller that
 * gets an error holds a partly rewritten one.
 */
#include "xps/filter/filters/layout/settings/level_ticket_writer.h"

#include <cstdint>

#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace {

using Change = HRESULT (*)(CXDTicketReader& ticket, const CXDPageFormat& format);

struct LevelChange {
  int bit;
  Change change;
  // A failure ends the rewrite: without it the ticket would describe another sheet.
  bool required;
  bool jobOnly;
};

// The changes in the order they are made.
constexpr LevelChange kChanges[] = {
    {TF_ORIENTATION,
     [](CXDTicketReader& t, const CXDPageFormat& f) {
       // The value comes from the portrait flag; format.orientation is not looked at. The paper
       // orientation is set only when the page orientation was.
       const int32_t orientation = f.portrait ? kOrientationPortrait : kOrientationLandscape;
       RETURN_IF_FAILED(t.SetPageOrientation(&orientation));
       return t.SetPaperOrientation(&orientation);
     },
     true, false},
    {TF_MEDIA_SIZE,
     [](CXDTicketReader& t, const CXDPageFormat& f) { return t.SetPageMediaSize(&f.mediaSize); },
     true, false},
    {TF_OUTPUT_PAPER_SIZE,
     [](CXDTicketReader& t, const CXDPageFormat& f) { return t.SetOutputPaperSize(&f.paper); },
     false, false},
    {TF_JOB_DUPLEX,
     [](CXDTicketReader& t, const CXDPageFormat& f) {
       return t.SetJobDuplexAllDocumentsContiguously(&f.jobDuplex);
     },
     false, true},
    {TF_DOCUMENT_DUPLEX,
     [](CXDTicketReader& t, const CXDPageFormat& f) {
       return t.SetDocumentDuplex(&f.documentDuplex);
     },
     false, true},
};

}  // namespace

HRESULT CXDLevelTicketWriter::Apply(IXMLDOMDocument2* ticket,
                                    int bits,
                                    const CXDPageFormat& format,
                                    TicketLevel level) {
  if (ticket == nullptr)
    return E_POINTER;
  try {
    for (const LevelChange& change : kChanges) {
      // At the document level the two duplex bits are ignored even when set, so a caller can pass
      // the same bits for both levels.
      if ((bits & change.bit) == 0 || (change.jobOnly && level != kTicketLevelJob))
        continue;
      // One reader per change, over the ticket as the changes before left it.
      CXDTicketReader reader(ticket);
      const HRESULT hr = change.change(reader, format);
      if (change.required && FAILED(hr))
        return hr;
    }
    return S_OK;
  } catch (...) {
    // The catch lies outside the loop, so an exception ends the walk and is reported even when it
    // comes from a change that is not required.
    return HresultFromCaughtException();
  }
}
