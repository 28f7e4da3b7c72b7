// CXDLayoutJobState: what the layout settings readers decide for the whole job beside
// the settings record itself: whether the job ticket has been read, the half-paper
// output, the combination choice and its counter, fit-to-output, and the sheet numbers where
// chapters start and where sheets must be printed one-sided or two-sided. The layout filter owns it
// for the job's lifetime and reads it page by page.
#pragma once

#include <optional>

#include "xps/filter/filters/layout/settings/combination_counter.h"
#include "xps/filter/filters/layout/settings/page_set.h"

class CXDLayoutJobState {
 public:
  // The FixedDocumentSequence hook has run: the job-level choices below are read, and
  // later reads (documents, pages) leave them as they are.
  bool sequenceSeen = false;
  // The output paper is the ticket's half (or, with four-repeat, quarter) paper size.
  bool halfPaperOutput = false;
  // Combination type "4Repeat".
  bool fourRepeat = false;
  // JobZOdmCombination is ON.
  bool combinationOn = false;
  // The "2In1" side alternation, made by every read of the job ticket from its
  // combination choice (inactive when that cannot be read); none before.
  std::optional<CXDCombinationCounter> combination;
  // Scale pages to fit the output paper.
  bool fitToOutput = false;
  // Sheet numbers where a chapter starts (a front side).
  CXDPageSet chapterSheets;
  // Sheet numbers printed one-sided and two-sided, by the per-page settings.
  CXDPageSet simplexSheets;
  CXDPageSet duplexSheets;
};
