// CXDPageHook: the layout filter's handling of each FixedPage. It reads the page's
// settings, decides whether the sheet under construction is complete, keeps the front
// and back side of duplex sheets, carries out what the covers ask (CXDCoverRules), builds
// the page object and moves it into place, marks the ticket changes of the output page
// and writes the page object when it is complete. It runs in the streaming part of the
// job, in the back-cover replay and in the booklet pass (where pages are placed but not
// written).
//
// A page whose own ticket does not name the paper keywords, or whose settings cannot be
// read for a missing value, goes downstream unchanged, after any pending sheet; once a
// page object holds the page, every failure fails the job.
#pragma once

#include <cstdint>
#include <optional>

#include "xps/filter/filters/layout/cover_rules.h"
#include "xps/filter/filters/layout/layout_state.h"
#include "xps/filter/filters/layout/plain_page_settings.h"
#include "xps/filter/filters/layout/settings/combination_counter.h"
#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/sheets/sheet_side.h"
#include "xps/filter/printticket/print_ticket_manager.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class CXDPageHook {
 public:
  // state and tickets are borrowed for the hook's life.
  CXDPageHook(CXDLayoutState& state, CXDPrintTicketManager& tickets);
  CXDPageHook(const CXDPageHook&) = delete;
  CXDPageHook& operator=(const CXDPageHook&) = delete;

  // The consumer the pages go to; borrowed.
  void SetWriter(IXpsDocumentConsumer* writer) { writer_ = writer; }

  // Lays out one page. page null: E_POINTER (the page is still counted).
  HRESULT OnFixedPage(IFixedPage* page);
  // Set the job or the document ticket level from the part's ticket, through which
  // every change of those levels goes: the settings the hook kept for pages without a
  // ticket of their own are then read again.
  HRESULT UpdateJobTicket(IFixedDocumentSequence* sequence);
  HRESULT UpdateDocumentTicket(IFixedDocument* document);
  // Sets the page level from the page's ticket, for a read outside the hook.
  HRESULT UpdatePageTicket(IFixedPage* page);
  // Reads the page's settings into the current settings as the hook reads them, whether
  // or not its ticket names the paper keywords (a plan made before the pages are laid
  // out). A failed read is the result and leaves the settings as they were.
  HRESULT ReadPlannedPage(IFixedPage* page);
  // Writes the page object under construction, if any, and counts the sheet. A failed
  // write keeps the object and is the result.
  HRESULT FlushSheet();
  // FlushSheet when an N-up sheet is being filled; S_OK otherwise.
  HRESULT FlushPendingSheet();
  // A front side; the combination's alternation starts again.
  HRESULT ResetSide();
  // The side of the page after the one with the previous settings.
  HRESULT UpdateSide(const CXDLayoutSettings& previous);
  // Marks the page (its bits) and the sheet being filled, if any, one-sided: the page
  // before a back cover that the cover rules ask it of.
  HRESULT MarkSimplexBeforeCover(int* bits);
  // Carries out what the front cover asks of the page (CXDCoverRules): a blank cover page
  // written before the first page, or the first page (and the second, two-sided) printed
  // as the cover on its tray. ticket: the page's merged ticket, for the device values.
  HRESULT ApplyFrontCover(bool* turn, int* bits, IXMLDOMDocument2* ticket);
  // Carries out what the back cover asks of the job's last pages (known only in the
  // back-cover replay): a blank cover after the last page (*flushAfter), or the last page
  // (the last two, two-sided) printed as the cover on its tray.
  HRESULT ApplyBackCover(bool* turn, int* bits, bool* flushAfter);
  // Writes one blank page now, with the paper, orientation and trays of settings and the
  // ticket changes against the document's settings. A blank page is not a sheet.
  HRESULT InsertBlankPage(const CXDLayoutSettings& settings, int bits);
  // A copy of settings in the orientation of the last sheet flushed.
  void MakeBlankPageSettings(CXDLayoutSettings* out, const CXDLayoutSettings& settings) const;

 private:
  // What one run of the hook over a page keeps.
  struct PageRun {
    CXDLayoutSettings previous;
    // The page object is turned a quarter, and the current orientation with it.
    bool turn = false;
    // The page ticket's changes (TF_ bits).
    int bits = 0;
    // A blank back cover follows the page.
    bool flushAfter = false;
    // The page has a print ticket of its own.
    bool ownTicket = false;
    // PageZOdmFullBleed of the page's merged ticket is ON.
    bool fullBleed = false;
    bool firstOfSheet = false;
    // A page object holds the page: it must not go downstream on its own any more.
    bool taken = false;
    // The hook ran again for the page after a flush and finished it.
    bool finished = false;
  };
  // The side of the duplex sheet as a page found it, so that a second run over the page
  // after a flush does not turn the sheet twice.
  struct SideSnapshot {
    CXDSheetSide side;
    std::optional<CXDCombinationCounter> combination;
  };

  // The one way the hook changes a ticket level for the filter (update of the levels
  // manager): what plainPage_ keeps is forgotten first.
  template <class Part>
  HRESULT ChangeTicketLevel(HRESULT (CXDPrintTicketManager::*update)(Part*), Part* part);
  HRESULT LayOutPage(IFixedPage* page, PageRun* run);
  HRESULT Finish(IFixedPage* page, HRESULT hr, const PageRun& run);
  HRESULT ReadPageSettings(IFixedPage* page, PageRun* run, IXMLDOMDocument2** ticket);
  // The page's ticket level and settings; with keywords, a page whose own ticket does not
  // name the paper keywords is not read (0x80070490).
  HRESULT ReadSettingsOf(IFixedPage* page, bool keywords, PageRun* run, IXMLDOMDocument2** ticket);
  // ReadFullBleed of the page's merged ticket, read again only for other content.
  bool FullBleedOf(IXMLDOMDocument2* ticket, const CXDTicketContentId& content);
  void AdjustSettings(PageRun* run);
  HRESULT ApplySideAndCovers(PageRun* run, IXMLDOMDocument2* ticket);
  HRESULT ReadOwnTicket(IFixedPage* page, PageRun* run);
  // A new N-up sheet for the page's N-in-1.
  HRESULT StartSheet(const PageRun& run);
  HRESULT BuildPageObject(IFixedPage* page, PageRun* run);
  // The sheet has just taken its first page: the per-sheet steps apply now.
  bool IsSheetNew() const;
  HRESULT MarkSheetChanges(PageRun* run);
  HRESULT FlushIfComplete(const PageRun& run);
  // The page as the cover rules see it, with the side it stands on now.
  CXDCoverRules::Page CoverPosition() const;
  // Everything a cover asks but the blank front and back covers.
  HRESULT CarryOutCover(const CXDCoverRequest& request,
                        const CXDCoverSide& cover,
                        bool* turn,
                        int* bits);
  HRESULT InsertBlankFrontCover(int bits, IXMLDOMDocument2* ticket);
  HRESULT InsertBlankBackCover();
  // Whether a page of these settings begins a page object of its own now.
  bool StartsSheetSide(const CXDLayoutSettings& settings) const;
  // The page object the sheet steps apply to.
  CXDPage* Target() const { return state_.Page(); }
  SideSnapshot TakeSideSnapshot();
  void RestoreSide(const SideSnapshot& snapshot);

  CXDLayoutState& state_;
  CXDPrintTicketManager& tickets_;
  const CXDCoverRules covers_;
  IXpsDocumentConsumer* writer_ = nullptr;
  CXDPlainPageSettings plainPage_;
  // The full-bleed choice last read, and the content it was read from.
  struct {
    CXDTicketContentId content;
    bool value = false;
  } fullBleed_;
};
