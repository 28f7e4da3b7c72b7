/*
 * Looks up paper keywords at a ticket level, reads the full bleed choice from a merged ticket, and
 * turns paper settings into change bits. The last step reads no ticket: the full bleed answer has
 * to be passed in.
 */
#include "xps/filter/filters/layout/settings/paper_keywords.h"

#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/printticket/ticket_keywords.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace {

constexpr const WCHAR* kPaperKeywords[] = {kPageZOdmPaperSize, kPageZOdmOutputPaperSize,
                                           kPageZOdmPaperOrientation};

}  // namespace

HRESULT ArePaperKeywordsSpecified(CXDPrintTicketManager& tickets, TicketLevel level, bool* found) {
  if (found == nullptr)
    return E_POINTER;
  *found = false;
  try {
    HRESULT hr = S_OK;
    for (const WCHAR* keyword : kPaperKeywords) {
      CXDBstr name(keyword);
      int specified = 0;
      hr = tickets.IsFeatureSpecified(name.Get(), level, &specified);
      // A keyword that is not specified returns the success code of its query, so a caller must
      // look at *found as well as at the result.
      if (FAILED(hr) || specified == 0)
        return hr;
    }
    *found = true;
    return hr;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

bool ReadFullBleed(IXMLDOMDocument2* ticket) {
  if (ticket == nullptr)
    return false;
  try {
    int32_t fullBleed = 0;
    CXDTicketReader reader(ticket);
    return SUCCEEDED(reader.GetFullBleed(&fullBleed)) && fullBleed == 1;
  } catch (...) {
    return false;
  }
}

int PaperChangeBits(const CXDLayoutSettings& settings, bool fullBleed) {
  const CXDPaperSizes& papers = settings.paperSizes;
  int bits = 0;
  // Equal input and output papers still need the media size when the paper is user-defined or full
  // bleed. Equal ordinary papers without full bleed, but with usePaperSize 1, give
  // TF_OUTPUT_PAPER_SIZE alone.
  if (!papers.input.Equals(papers.output) || papers.input.IsUserPaper() || fullBleed)
    bits |= TF_MEDIA_SIZE;
  if (papers.usePaperSize != 0)
    bits |= TF_OUTPUT_PAPER_SIZE;
  return bits;
}
