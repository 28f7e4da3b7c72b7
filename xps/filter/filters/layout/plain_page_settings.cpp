/*
 * Keeps the last plain page's read for reuse.
 */
#include "xps/filter/filters/layout/plain_page_settings.h"

void CXDPlainPageSettings::Note(bool ownTicket,
                                const CXDLayoutSettings& settings,
                                bool fullBleed,
                                bool halfPaperOutput) {
  // Clearing first and setting kept_ last hides a half-copied record if a copy throws.
  Forget();
  if (ownTicket)
    return;
  read_.settings = settings;
  read_.fullBleed = fullBleed;
  read_.halfPaperOutput = halfPaperOutput;
  kept_ = true;
}
