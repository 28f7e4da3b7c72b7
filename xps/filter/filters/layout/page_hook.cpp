/*
 * Lays out the job one page part at a time. OnFixedPage runs LayOutPage, which reads the page's
 * settings, settles side and covers, builds or extends the page object in the shared state, marks
 * the ticket changes and writes the object once it is complete; Finish then counts the page. A
 * page that cannot join the open N-up sheet has that sheet written and goes through OnFixedPage
 * again. In the booklet pass covers are skipped and page objects stay in the state unwritten.
 * Covers must be settled before the page object is built, because they change the settings it is
 * built from.
 */
#include "xps/filter/filters/layout/page_hook.h"

#include <memory>

#include "xps/filter/filters/layout/settings/paper_geometry.h"
#include "xps/filter/filters/layout/settings/paper_keywords.h"
#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/filters/layout/sheets/blank_page.h"
#include "xps/filter/filters/layout/sheets/page_geometry.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace {

int32_t Inverted(int32_t orientation) {
  // Anything that is not portrait turns to portrait.
  return orientation == kOrientationPortrait ? kOrientationLandscape : kOrientationPortrait;
}

// The device value of the front cover and the binding edge: a blank front cover of a
// three-hole punched job whose cells are turned is turned too.
bool TurnsBlankFrontCover(IXMLDOMDocument2* ticket, const CXDNin1Setting& nin1) {
  if (ticket == nullptr || !nin1.IsNup() || !nin1.HasRotatedCells())
    return false;
  CXDTicketReader reader(ticket);
  CXDBstrValue coverPrint;
  CXDBstrValue bindingEdge;
  // A ticket that cannot be read counts as no turn, so the blank cover is still inserted.
  if (FAILED(reader.GetFeatureFCoverPrint(&coverPrint)) ||
      FAILED(reader.GetBindingEdge(&bindingEdge))) {
    return false;
  }
  return IsNotPrinter(coverPrint.Text()) && CXDLayoutSettings::IsThreeBind(bindingEdge.Text());
}

// The cover's media type, output tray and output paper, with the bits of what changes.
void TakeCoverFormat(const CXDPageFormat& format, CXDLayoutSettings* settings, int* bits) {
  // Each field is compared before it is overwritten, since the bit records the change. The binding
  // is taken over without a bit of its own.
  settings->bindingForFilter.side = format.bindingSide;
  settings->bindingForFilter.edgeKind = format.bindingKind;
  if (settings->mediaType != format.mediaType)
    *bits |= TF_MEDIA_TYPE;
  settings->mediaType = format.mediaType;
  if (settings->outputTray != format.outputTray)
    *bits |= TF_OUTPUT_BIN;
  settings->outputTray = format.outputTray;
  if (!settings->paperSizes.output.Equals(format.paper))
    *bits |= TF_MEDIA_SIZE;
  settings->paperSizes.output = format.paper;
}

}  // namespace

CXDPageHook::CXDPageHook(CXDLayoutState& state, CXDPrintTicketManager& tickets)
    : state_(state),
      tickets_(tickets),
      covers_(state.jobSettings, state.frontCoverFormat, state.backCoverFormat) {}

HRESULT CXDPageHook::OnFixedPage(IFixedPage* page) {
  if (page == nullptr) {
    // A null page is counted too, so that the index the covers are placed by keeps in step with
    // the parts received.
    ++state_.pageCounter;
    return E_POINTER;
  }
  PageRun run;
  HRESULT hr;
  try {
    hr = LayOutPage(page, &run);
  } catch (...) {
    hr = HresultFromCaughtException();
  }
  // The nested OnFixedPage has already finished and counted this page; another Finish would count
  // it twice.
  if (run.finished)
    return hr;
  return Finish(page, hr, run);
}

HRESULT CXDPageHook::Finish(IFixedPage* page, HRESULT hr, const PageRun& run) {
  // A page left out of the layout goes on unchanged, behind the sheet that holds the
  // pages before it. In the booklet pass every page has its cell, so it cannot.
  if (hr == kNotFound && !run.taken && !state_.bookletByDriver) {
    // The taken flag keeps a page from going out twice: once its page object exists, a kNotFound
    // from a later step stays the result and the part is not sent on.
    hr = FlushPendingSheet();
    if (SUCCEEDED(hr))
      hr = writer_->SendFixedPage(page);
  }
  ++state_.pageCounter;
  return hr;
}

HRESULT CXDPageHook::LayOutPage(IFixedPage* page, PageRun* run) {
  CXDLayoutSettings& current = state_.Current();
  // Copied before the read, which overwrites the settings in place; the sheet, duplex and binding
  // decisions that follow compare the page with this copy.
  run->previous = current;
  const SideSnapshot snapshot = TakeSideSnapshot();
  IXMLDOMDocument2* ticket = nullptr;
  RETURN_IF_FAILED(ReadPageSettings(page, run, &ticket));
  AdjustSettings(run);
  RETURN_IF_FAILED(ApplySideAndCovers(run, ticket));
  if (state_.bookletByDriver) {
    // A booklet page goes on the job's paper. In a portrait job a landscape page sets turn, and
    // BuildPageObject then turns it and records portrait.
    current.paperSizes.output = state_.jobSettings.paperSizes.output;
    if (current.orientation != state_.jobSettings.orientation)
      run->turn = true;
  } else if (state_.sheet && (!current.nin1.IsNup() || current.DiffersForSheet(run->previous))) {
    // The page cannot join the sheet: the sheet is written, and the page is handled
    // again as the first page after it, from the side it found: this run may have turned
    // or reset the side for it already, and the new run does so again.
    current = run->previous;
    // The sheet is written under the settings of the pages already on it, which also serve as the
    // previous ones in the new run. With the sheet gone the new run cannot come here again, so the
    // recursion goes one level deep. If the flush fails, finished stays false and Finish counts
    // the page.
    RETURN_IF_FAILED(FlushSheet());
    RestoreSide(snapshot);
    run->finished = true;
    return OnFixedPage(page);
  }
  if (state_.pageCounter == 0)
    state_.sheetOrientation = current.orientation;
  RETURN_IF_FAILED(BuildPageObject(page, run));
  RETURN_IF_FAILED(MarkSheetChanges(run));
  return FlushIfComplete(*run);
}

template <class Part>
HRESULT CXDPageHook::ChangeTicketLevel(HRESULT (CXDPrintTicketManager::*update)(Part*),
                                       Part* part) {
  // What is kept for pages without a ticket may depend on any ticket level, so it is dropped
  // before the update and stays dropped if the update fails.
  plainPage_.Forget();
  return (tickets_.*update)(part);
}

HRESULT CXDPageHook::UpdateJobTicket(IFixedDocumentSequence* sequence) {
  return ChangeTicketLevel(&CXDPrintTicketManager::UpdateJobTicket, sequence);
}

HRESULT CXDPageHook::UpdateDocumentTicket(IFixedDocument* document) {
  return ChangeTicketLevel(&CXDPrintTicketManager::UpdateDocumentTicket, document);
}

HRESULT CXDPageHook::UpdatePageTicket(IFixedPage* page) {
  return ChangeTicketLevel(&CXDPrintTicketManager::UpdatePageTicket, page);
}

HRESULT CXDPageHook::ReadPlannedPage(IFixedPage* page) {
  if (page == nullptr)
    return E_POINTER;
  PageRun run;
  IXMLDOMDocument2* ticket = nullptr;
  // The settings land in the shared state and the run is discarded. Without the keyword check, a
  // page that names no paper keywords is read too instead of ending in kNotFound.
  return ReadSettingsOf(page, false, &run, &ticket);
}

HRESULT CXDPageHook::ReadPageSettings(IFixedPage* page, PageRun* run, IXMLDOMDocument2** ticket) {
  return ReadSettingsOf(page, true, run, ticket);
}

HRESULT CXDPageHook::ReadSettingsOf(IFixedPage* page,
                                    bool keywords,
                                    PageRun* run,
                                    IXMLDOMDocument2** ticket) {
  RETURN_IF_FAILED(ReadOwnTicket(page, run));
  // A page without its own ticket can reuse kept settings, which skips both the update of the page
  // level and the reading of the settings. The keyword check and GetTicket still run, because they
  // decide whether the page is laid out and give the caller its ticket.
  const CXDPlainPageSettings::Read* kept = run->ownTicket ? nullptr : plainPage_.Find();
  // The page's own update of its level goes around ChangeTicketLevel: the read after it
  // replaces what is kept, and a read that stops before the settings leaves it as it was.
  if (kept == nullptr)
    RETURN_IF_FAILED(tickets_.UpdatePageTicket(page));
  bool found = true;
  if (keywords)
    RETURN_IF_FAILED(ArePaperKeywordsSpecified(tickets_, kTicketLevelPage, &found));
  RETURN_IF_FAILED(tickets_.GetTicket(kTicketLevelPage, ticket));
  if (!found)
    return kNotFound;
  // This job-level value is kept and put back together with the page's settings, because
  // AdjustSettings consults it for every page it handles.
  bool& halfPaperOutput = state_.reader.Job().halfPaperOutput;
  if (kept != nullptr) {
    state_.Current() = kept->settings;
    halfPaperOutput = kept->halfPaperOutput;
    run->fullBleed = kept->fullBleed;
    return S_OK;
  }
  const CXDTicketContentId content = tickets_.GetContentId(kTicketLevelPage);
  RETURN_IF_FAILED(state_.reader.ReadLayoutSettings(*ticket, content));
  run->fullBleed = FullBleedOf(*ticket, content);
  plainPage_.Note(run->ownTicket, state_.Current(), run->fullBleed, halfPaperOutput);
  return S_OK;
}

bool CXDPageHook::FullBleedOf(IXMLDOMDocument2* ticket, const CXDTicketContentId& content) {
  // The last answer is reused while the ticket content is the same. The value is stored before its
  // content id, so a read that throws leaves the old pair matching.
  if (!content.Matches(fullBleed_.content)) {
    fullBleed_.value = ReadFullBleed(ticket);
    fullBleed_.content = content;
  }
  return fullBleed_.value;
}

void CXDPageHook::AdjustSettings(PageRun* run) {
  CXDLayoutSettings& current = state_.Current();
  if (state_.reader.Job().halfPaperOutput)
    run->bits |= TF_MEDIA_SIZE | TF_OUTPUT_PAPER_SIZE;
  if (state_.bookletNoNup)
    current.nin1.enabled = 0;
  const CXDLayoutJobState& job = state_.reader.Job();
  // The simplex list is asked first, so a sheet number found in both lists comes out simplex; one
  // in neither keeps the duplex type it was read with.
  if (job.simplexSheets.Contains(state_.sheetCounter))
    current.duplex.type = kDuplexSimplex;
  else if (job.duplexSheets.Contains(state_.sheetCounter))
    current.duplex.type = kDuplexDuplex;
}

// On a four-up sheet the first page finds no sheet and gives true, while the next three find it
// open and give false, so the side moves on once for the sheet and not for each page.
bool CXDPageHook::StartsSheetSide(const CXDLayoutSettings& settings) const {
  const CXDNin1Setting& nin1 = settings.nin1;
  return nin1.enabled == 0 || nin1.IsPoster() || (nin1.IsNup() && !state_.sheet);
}

HRESULT CXDPageHook::ApplySideAndCovers(PageRun* run, IXMLDOMDocument2* ticket) {
  CXDLayoutSettings& current = state_.Current();
  // The side is brought up to date before the covers are asked, because CoverPosition hands it to
  // the cover rules.
  if (StartsSheetSide(current))
    UpdateSide(run->previous);
  if (state_.bookletByDriver)
    return S_OK;
  // A change of output or duplex starts over from a reset side, overriding the update just made.
  if (current.DiffersInOutputOrDuplex(run->previous))
    ResetSide();
  RETURN_IF_FAILED(ApplyFrontCover(&run->turn, &run->bits, ticket));
  return ApplyBackCover(&run->turn, &run->bits, &run->flushAfter);
}

HRESULT CXDPageHook::ReadOwnTicket(IFixedPage* page, PageRun* run) {
  CXDComPtr<IPartPrintTicket> own;
  const HRESULT hr = page->GetPrintTicket(own.Put());
  // A page without a ticket is a normal case. If kNotFound were returned from here, Finish would
  // take the page for one left out of the layout and send it on unchanged.
  if (hr == kNotFound) {
    run->ownTicket = false;
    return S_OK;
  }
  RETURN_IF_FAILED(hr);
  run->ownTicket = true;
  return S_OK;
}

HRESULT CXDPageHook::StartSheet(const PageRun& run) {
  const CXDNin1Setting& nin1 = state_.Current().nin1;
  // After N-up pages the next sheet keeps the orientation of the sheets before it.
  const bool carried = state_.pageCounter != 0 && run.previous.nin1.IsNup();
  try {
    if (carried) {
      state_.sheet = std::make_unique<CXDNupPage>(nin1, state_.sheetOrientation, &state_.helper,
                                                  &state_.resolutionIndex);
    } else {
      state_.sheet = std::make_unique<CXDNupPage>(nin1, &state_.helper, &state_.resolutionIndex);
    }
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CXDPageHook::BuildPageObject(IFixedPage* page, PageRun* run) {
  CXDLayoutSettings& current = state_.Current();
  if (current.nin1.IsNup() && !state_.sheet)
    RETURN_IF_FAILED(StartSheet(*run));
  const CXDPageGeometry geometry(current, state_.resolutionIndex, run->fullBleed);
  RETURN_IF_FAILED(geometry.CreateSourcePage(page, &state_.page));
  run->taken = true;
  RETURN_IF_FAILED(geometry.ApplyScaling(state_.page.get()));
  // The recorded orientation follows the turn, so that the sheet, the page format and the ticket
  // bits see the page as it now lies: portrait becomes landscape and the reverse.
  if (run->turn) {
    RETURN_IF_FAILED(geometry.ApplyOrientationTurn(state_.page.get()));
    current.orientation = Inverted(current.orientation);
  }
  const CXDNin1Setting& nin1 = current.nin1;
  if (nin1.IsNup()) {
    // The sheet takes the page over; the sheet is then the page object.
    RETURN_IF_FAILED(state_.sheet->AddPage(state_.page, current));
    // A count of 1 means that this page opened the sheet. Its orientation is kept for StartSheet,
    // which gives it to the next sheet when N-up pages came before.
    if (state_.sheet->GetPageCount() == 1 && state_.sheet->TakesOrientationFromSettings())
      state_.sheetOrientation = state_.sheet->GetSheetOrientation();
  } else {
    CXDPageFormat format;
    RETURN_IF_FAILED(current.FillPageFormat(&format));
    RETURN_IF_FAILED(state_.page->SetPageFormat(format));
  }
  // Any page object but an N-up sheet holds one page: off, a poster, or a booklet type
  // that only a booklet made by this filter lays out.
  run->firstOfSheet = !state_.bookletByDriver && (!nin1.IsNup() || IsSheetNew());
  return S_OK;
}

bool CXDPageHook::IsSheetNew() const {
  return state_.sheet && state_.sheet->GetPageCount() == 1;
}

HRESULT CXDPageHook::MarkSheetChanges(PageRun* run) {
  CXDLayoutSettings& current = state_.Current();
  CXDPage* target = Target();
  // The result is carried through the steps instead of returned at once, so that the bindings at
  // the end of the block are stored on every path.
  HRESULT hr = S_OK;
  if (run->firstOfSheet) {
    if (run->turn) {
      // The orientation compared here is the turned one: a landscape page turned to portrait in a
      // portrait document needs no bit, unless the page has its own ticket.
      if (state_.documentSettings.orientation != current.orientation || run->ownTicket)
        run->bits |= TF_ORIENTATION;
    } else {
      CXDPageFormat format;
      hr = target->GetPageFormat(&format);
      // The expected orientation is the page's own when it has a ticket, else the document's. If a
      // portrait document yields a landscape page object, the bit is set and the current settings
      // follow the object.
      const int32_t expected =
          run->ownTicket ? current.orientation : state_.documentSettings.orientation;
      if (SUCCEEDED(hr) && format.orientation != expected) {
        run->bits |= TF_ORIENTATION;
        current.orientation = format.orientation;
      }
    }
    if (SUCCEEDED(hr) && run->ownTicket)
      run->bits |= PaperChangeBits(current, run->fullBleed);
    const CXDPageGeometry geometry(current, state_.resolutionIndex, run->fullBleed);
    if (SUCCEEDED(hr))
      hr = target->AddTicketFlags(run->bits);
    if (SUCCEEDED(hr)) {
      hr = geometry.ApplyBindShift(target, state_.side.IsBack(), state_.lastBindingForFilter,
                                   state_.lastBinding);
    }
    if (SUCCEEDED(hr))
      hr = geometry.MakePosterPage(&state_.page, &state_.helper, &state_.resolutionIndex);
    // Target() is asked again because MakePosterPage receives the address of state_.page and may
    // put another object there, after which the earlier pointer would no longer be valid.
    if (SUCCEEDED(hr))
      hr = geometry.ApplyImageShift(Target(), state_.side.IsBack());
    // The next page object compares its binding with this page's, also after a failure.
    state_.lastBindingForFilter = current.bindingForFilter;
    state_.lastBinding = current.binding;
  }
  RETURN_IF_FAILED(hr);
  // Outside the booklet pass the first page of each page object passes. In the booklet pass it
  // takes bookletRotate and a page that stands alone or has just opened its N-up sheet, so a sheet
  // is handed to ApplyRotate180 once and not for each page on it.
  const bool turnsAlone = !state_.bookletByDriver
                              ? run->firstOfSheet
                              : state_.bookletRotate && (current.nin1.enabled == 0 ||
                                                         (current.nin1.IsNup() && IsSheetNew()));
  if (turnsAlone) {
    const CXDPageGeometry geometry(current, state_.resolutionIndex, run->fullBleed);
    RETURN_IF_FAILED(geometry.ApplyRotate180(Target()));
  }
  return S_OK;
}

HRESULT CXDPageHook::FlushIfComplete(const PageRun& run) {
  if (state_.bookletByDriver)
    return S_OK;
  const CXDLayoutSettings& current = state_.Current();
  const CXDNin1Setting& nin1 = current.nin1;
  // A page object of one page is complete at once; so that none is left for the next
  // page to replace, that is every kind but an N-up sheet.
  if (!nin1.IsNup() || state_.sheet->IsReady()) {
    // Noted before FlushSheet drops the sheet; a blank back cover takes its orientation from here.
    state_.lastSheetOrientation =
        state_.sheet ? state_.sheet->GetSheetOrientation() : current.orientation;
    RETURN_IF_FAILED(FlushSheet());
  }
  if (!run.flushAfter)
    return S_OK;
  // An N-up sheet that is not yet ready must go out before the blank back cover. If the sheet was
  // written just above, there is no target left and this call does nothing.
  RETURN_IF_FAILED(FlushSheet());
  return InsertBlankBackCover();
}

HRESULT CXDPageHook::InsertBlankBackCover() {
  // The blank starts from the job's settings, not the last page's: only the output paper comes
  // from that page, and the orientation comes from the last sheet through MakeBlankPageSettings.
  CXDLayoutSettings settings = state_.jobSettings;
  settings.paperSizes.output = state_.Current().paperSizes.output;
  settings.inputTray = state_.jobSettings.covers.back.tray;
  CXDLayoutSettings blank;
  MakeBlankPageSettings(&blank, settings);
  return InsertBlankPage(blank, covers_.BlankCoverBits());
}

HRESULT CXDPageHook::FlushSheet() {
  CXDPage* target = Target();
  if (target == nullptr)
    return S_OK;
  const HRESULT hr = target->Write(writer_);
  // The sheet number moves on and the page objects are released only after a successful write; a
  // failure leaves both as they were.
  RETURN_IF_FAILED(hr);
  ++state_.sheetCounter;
  state_.page.reset();
  state_.sheet.reset();
  return hr;
}

HRESULT CXDPageHook::FlushPendingSheet() {
  return state_.sheet ? FlushSheet() : S_OK;
}

CXDPageHook::SideSnapshot CXDPageHook::TakeSideSnapshot() {
  SideSnapshot snapshot;
  snapshot.side = state_.side;
  // The combination counter is saved along with the side, because UpdateSide and ResetSide pass it
  // to the side object by pointer, where it can change.
  if (CXDCombinationCounter* combination = state_.Combination())
    snapshot.combination = *combination;
  return snapshot;
}

void CXDPageHook::RestoreSide(const SideSnapshot& snapshot) {
  state_.side = snapshot.side;
  if (snapshot.combination.has_value())
    state_.reader.Job().combination = snapshot.combination;
}

HRESULT CXDPageHook::ResetSide() {
  state_.side.Reset(state_.Combination());
  return S_OK;
}

HRESULT CXDPageHook::UpdateSide(const CXDLayoutSettings& previous) {
  state_.side.Update(state_.Current().duplex.type, previous.duplex.type, state_.pageCounter == 0,
                     state_.reader.Job().chapterSheets.Contains(state_.sheetCounter),
                     state_.Combination());
  return S_OK;
}

// Both places are needed. The bits reach a page object only through MarkSheetChanges, when the
// page is the first on it; a page that joins an open sheet would lose them, so that sheet is
// marked directly.
HRESULT CXDPageHook::MarkSimplexBeforeCover(int* bits) {
  if (bits == nullptr)
    return E_POINTER;
  *bits |= TF_SIMPLEX;
  // Only a sheet being filled is marked; without one there is nothing more to mark.
  if (state_.sheet)
    state_.sheet->AddTicketFlags(TF_SIMPLEX);
  return S_OK;
}

CXDCoverRules::Page CXDPageHook::CoverPosition() const {
  CXDCoverRules::Page page;
  // The first page has index 0, since pageCounter rises only after a page has been handled.
  page.index = state_.pageCounter;
  page.count = state_.pageCount;
  page.backSide = state_.side.IsBack();
  page.orientation = state_.Current().orientation;
  return page;
}

HRESULT CXDPageHook::ApplyFrontCover(bool* turn, int* bits, IXMLDOMDocument2* ticket) {
  if (turn == nullptr || bits == nullptr)
    return E_POINTER;
  const CXDCoverRequest request = covers_.AskFrontCover(CoverPosition());
  // The blank cover goes out before this page, which then carries on as an ordinary one. The
  // combined bits are passed by value, so the page's own bits stay as they are.
  if (request.blank == CXDCoverRequest::Blank::kFrontCover)
    return InsertBlankFrontCover(*bits | request.blankBits, ticket);
  return CarryOutCover(request, state_.jobSettings.covers.front, turn, bits);
}

HRESULT CXDPageHook::ApplyBackCover(bool* turn, int* bits, bool* flushAfter) {
  if (turn == nullptr || bits == nullptr || flushAfter == nullptr)
    return E_POINTER;
  const CXDCoverRequest request = covers_.AskBackCover(CoverPosition());
  // A blank back cover has to follow this page, so it is only noted here; FlushIfComplete inserts
  // it once the page's sheet is written.
  if (request.blank == CXDCoverRequest::Blank::kBackCover) {
    *flushAfter = true;
    return S_OK;
  }
  return CarryOutCover(request, state_.jobSettings.covers.back, turn, bits);
}

HRESULT CXDPageHook::CarryOutCover(const CXDCoverRequest& request,
                                   const CXDCoverSide& cover,
                                   bool* turn,
                                   int* bits) {
  if (request.oneSidedBeforeCover)
    return MarkSimplexBeforeCover(bits);
  CXDLayoutSettings& current = state_.Current();
  // Kept for a blank that goes before the cover. If the bits held TF_MEDIA_SIZE on entry, the
  // blank gets that and blankBits, but not the cover page's request.bits.
  const int before = *bits;
  if (request.coverPage) {
    current.nin1.enabled = 0;
    current.inputTray = cover.tray;
    *bits |= request.bits;
  }
  // While an N-up sheet was open, UpdateSide was skipped for a further N-up page, so the side
  // moves on here once the sheet is written. This comes before any blank, which keeps the earlier
  // pages, the blank and the cover in order.
  if (request.flushBefore && state_.sheet) {
    RETURN_IF_FAILED(FlushSheet());
    state_.side.Invert();
  }
  if (request.blank == CXDCoverRequest::Blank::kBeforeCover) {
    CXDLayoutSettings blank = current;
    blank.inputTray = cover.tray;
    RETURN_IF_FAILED(InsertBlankPage(blank, before | request.blankBits));
  }
  // One case stores this page's format as the front cover's; the next two impose a stored format
  // on the page and add the bits of what that changes.
  switch (request.format) {
    case CXDCoverRequest::Format::kNone:
      break;
    case CXDCoverRequest::Format::kKeepAsFront:
      RETURN_IF_FAILED(current.FillPageFormat(&state_.frontCoverFormat));
      break;
    case CXDCoverRequest::Format::kFront:
      TakeCoverFormat(state_.frontCoverFormat, &current, bits);
      break;
    case CXDCoverRequest::Format::kBack:
      TakeCoverFormat(state_.backCoverFormat, &current, bits);
      break;
  }
  if (request.turn)
    *turn = true;
  // The side is settled last, so a side the rules demand overrides both the regular update and the
  // inversion above.
  switch (request.side) {
    case CXDCoverRequest::Side::kUnchanged:
      break;
    case CXDCoverRequest::Side::kFront:
      ResetSide();
      break;
    case CXDCoverRequest::Side::kBack:
      state_.side.SetBack();
      break;
  }
  return S_OK;
}

HRESULT CXDPageHook::InsertBlankFrontCover(int bits, IXMLDOMDocument2* ticket) {
  const CXDLayoutSettings& current = state_.Current();
  // The page about to be laid out lends its orientation and output paper to the cover, while the
  // tray is the front cover's and the rest comes from the job.
  CXDLayoutSettings settings = state_.jobSettings;
  settings.orientation = current.orientation;
  settings.paperSizes.output = current.paperSizes.output;
  settings.inputTray = state_.jobSettings.covers.front.tray;
  if (TurnsBlankFrontCover(ticket, current.nin1))
    settings.orientation = Inverted(settings.orientation);
  return InsertBlankPage(settings, bits);
}

void CXDPageHook::MakeBlankPageSettings(CXDLayoutSettings* out,
                                        const CXDLayoutSettings& settings) const {
  if (out == nullptr)
    return;
  *out = settings;
  out->orientation = state_.lastSheetOrientation;
}

HRESULT CXDPageHook::InsertBlankPage(const CXDLayoutSettings& settings, int bits) {
  CXDSize size;
  CXDRect printable;
  RETURN_IF_FAILED(GetOutputPaperGeometry(settings, state_.resolutionIndex, &size, &printable));
  std::unique_ptr<CXDBlankPage> blank;
  try {
    blank = std::make_unique<CXDBlankPage>(size, printable);
  } catch (...) {
    return E_FAIL;
  }
  // The bits record how the blank differs from the document's settings, on top of those the caller
  // passes in.
  const CXDLayoutSettings& document = state_.documentSettings;
  if (settings.orientation != document.orientation)
    bits |= TF_ORIENTATION;
  // A paper other than the document's sets two bits. User paper equal to the document's still sets
  // TF_MEDIA_SIZE, while any other equal paper sets neither.
  if (!settings.paperSizes.output.Equals(document.paperSizes.output))
    bits |= TF_OUTPUT_PAPER_SIZE | TF_MEDIA_SIZE;
  else if (settings.paperSizes.output.IsUserPaper())
    bits |= TF_MEDIA_SIZE;
  if (settings.inputTray.trayIndex != document.inputTray.trayIndex)
    bits |= TF_INPUT_BIN;
  if (settings.mediaType != document.mediaType)
    bits |= TF_MEDIA_TYPE;
  if (settings.outputTray != document.outputTray)
    bits |= TF_OUTPUT_BIN;
  bits |= TF_INSERT_BLANK;
  RETURN_IF_FAILED(blank->AddTicketFlags(bits));
  CXDPageFormat format;
  RETURN_IF_FAILED(settings.FillPageFormat(&format));
  RETURN_IF_FAILED(blank->SetPageFormat(format));
  // A blank page that cannot be written would leave the sheets after it on the wrong
  // side, so its failure is the job's.
  return blank->Write(writer_);
}
