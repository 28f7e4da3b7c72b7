// CXDPlainPageSettings: the settings read last for a page without a ticket of its own,
// which the page hook takes for the next such page instead of setting the page level and
// reading the page's ticket again. Such a page's merged ticket is a copy of the document
// level, so while no ticket level changes, the next page without a ticket of its own has
// the same ticket and reads the same settings.
//
// The page hook owns it: every change of a ticket level that the hook makes for the
// filter forgets what is kept (Forget), and each page's read replaces it (Note), with
// nothing after a page whose own ticket set the page level. Beside it, the settings
// reader's memo (CXDSettingsReadMemo, the reader's own) answers a read whose ticket
// content and starting settings it has seen before; this one spares even the update of
// the page level, for the run of plain pages that follows a read.
#pragma once

#include "xps/filter/filters/layout/settings/layout_settings.h"

class CXDPlainPageSettings {
 public:
  // A page's read: its settings, its full-bleed choice and the job's half-paper flag as
  // the read left it.
  struct Read {
    CXDLayoutSettings settings;
    bool fullBleed = false;
    bool halfPaperOutput = false;
  };

  // The read that a page without a ticket of its own takes; null when none is kept.
  const Read* Find() const { return kept_ ? &read_ : nullptr; }
  // The read of a page, kept when the page has no ticket of its own; a page with one
  // leaves none. Throws what copying the settings throws, and then keeps none.
  void Note(bool ownTicket,
            const CXDLayoutSettings& settings,
            bool fullBleed,
            bool halfPaperOutput);
  // A ticket level changed: what is kept was read under the levels as they were.
  void Forget() { kept_ = false; }

 private:
  bool kept_ = false;
  Read read_;
};
