/*
 * Walks a fixed table of changes and applies to a print ticket those whose bit is set in a flag
 * word. Each row pairs a bit with a function that gets a ticket reader and the page format; the
 * rows that write a value take it from the format or from a constant. Rows hand nothing to each
 * other except through the ticket, so their order decides what a later change finds there.
 */
#include "xps/filter/filters/layout/settings/ticket_flag_writer.h"

#include <cstdint>

#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace {

// Option indexes the changes write.
constexpr int32_t kForceFrontSide = 1;
// The setters take a pointer, so each option index needs an object with an address; a literal
// would not do.
constexpr int32_t kInsertBlankPage = 1;
constexpr int32_t kOneSided = 0;
constexpr int32_t kSimplex = 0;

// A change in two steps (orientation, duplex) stops after the first when that fails.
using Change = HRESULT (*)(CXDTicketReader& ticket, const CXDPageFormat& format);

// The lambdas in the table capture nothing, so they convert to plain function pointers and the
// table can be constexpr.
struct FlagChange {
  int bit;
  Change change;
};

// The changes in the order they are made.
constexpr FlagChange kChanges[] = {
    {TF_FORCE_FRONT_SIDE,
     [](CXDTicketReader& t, const CXDPageFormat&) {
       return t.SetPageForceFrontSide(&kForceFrontSide);
     }},
    {TF_ORIENTATION,
     [](CXDTicketReader& t, const CXDPageFormat& f) {
       const int32_t orientation = f.portrait ? kOrientationPortrait : kOrientationLandscape;
       // A failure here leaves the lambda, not Apply; Apply receives it as the row's result and
       // returns it.
       RETURN_IF_FAILED(t.SetPageOrientation(&orientation));
       return t.SetPaperOrientation(&orientation);
     }},
    {TF_MEDIA_SIZE,
     [](CXDTicketReader& t, const CXDPageFormat& f) { return t.SetPageMediaSize(&f.mediaSize); }},
    {TF_MEDIA_TYPE,
     [](CXDTicketReader& t, const CXDPageFormat& f) { return t.SetPageMediaType(&f.mediaType); }},
    {TF_INPUT_BIN,
     [](CXDTicketReader& t, const CXDPageFormat& f) { return t.SetPageInputBin(&f.inputTray); }},
    {TF_OUTPUT_BIN,
     [](CXDTicketReader& t, const CXDPageFormat& f) { return t.SetPageOutputBin(&f.outputTray); }},
    {TF_INSERT_BLANK,
     [](CXDTicketReader& t, const CXDPageFormat&) {
       return t.SetPageFilterInsertPageType(&kInsertBlankPage);
     }},
    {TF_OUTPUT_PAPER_SIZE,
     [](CXDTicketReader& t, const CXDPageFormat& f) { return t.SetOutputPaperSize(&f.paper); }},
    {TF_DELETE_ORIENTATION,
     [](CXDTicketReader& t, const CXDPageFormat&) {
       RETURN_IF_FAILED(t.DeletePageOrientation());
       return t.DeletePaperOrientation();
     }},
    {TF_DELETE_MEDIA_SIZE,
     [](CXDTicketReader& t, const CXDPageFormat&) { return t.DeletePageMediaSize(); }},
    {TF_DELETE_OUTPUT_PAPER_SIZE,
     [](CXDTicketReader& t, const CXDPageFormat&) { return t.DeleteOutputPaperSize(); }},
    {TF_SIMPLEX,
     [](CXDTicketReader& t, const CXDPageFormat&) {
       RETURN_IF_FAILED(t.SetPageDuplex(&kOneSided));
       return t.SetDuplexType(&kSimplex);
     }},
    {TF_DELETE_DUPLEX,
     [](CXDTicketReader& t, const CXDPageFormat&) {
       RETURN_IF_FAILED(t.DeletePageDuplex());
       return t.DeleteDuplexType();
     }},
    {TF_DELETE_FORCE_FRONT_SIDE,
     [](CXDTicketReader& t, const CXDPageFormat&) { return t.DeletePageForceFrontSide(); }},
};

}  // namespace

HRESULT CXDTicketFlagWriter::Apply(IXMLDOMDocument2* ticket,
                                   int flags,
                                   const CXDPageFormat& format) {
  if (ticket == nullptr)
    return E_POINTER;
  try {
    for (const FlagChange& change : kChanges) {
      // With flags 0x2004 the second row writes both orientations and the ninth deletes them
      // again. With flags 0 no reader is made and the result is S_OK.
      if ((flags & change.bit) == 0)
        continue;
      // One reader per change, over the ticket as the changes before left it.
      CXDTicketReader reader(ticket);
      // Changes made before the failing one stay in the ticket; nothing here takes them back.
      RETURN_IF_FAILED(change.change(reader, format));
    }
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
