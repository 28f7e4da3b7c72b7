// CXDCoverRules: what the job's front and back covers ask of one page, by the page's place
// in the job: whether the page is printed as (part of) a cover from the cover's tray, the
// ticket changes that go with it, a blank page to insert and the flush before it, the
// cover format the page takes and the turn to it, and the side of the duplex sheet after
// it. The page hook asks, for the front cover and then for the back, and carries out the
// answers; the rules change nothing themselves.
//
// A front cover takes the job's first page (and the second when two-sided), or is a blank
// page before the first. A back cover takes the last page (the last two when two-sided),
// or is a blank page after the last; the job's length, and so the back cover's pages, is
// known only in the back-cover replay.
#pragma once

#include <cstdint>

#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/filters/layout/settings/page_format.h"

// One cover's answer for one page.
struct CXDCoverRequest {
  // A blank page the cover inserts, on the cover's tray.
  enum class Blank {
    kNone,
    // The blank front cover, before the job's first page; it carries the page's ticket
    // changes too.
    kFrontCover,
    // In a two-sided job, the front of the sheet a one-sided back cover is printed on the
    // back of, left blank; before the page, with the page's ticket changes as they were
    // before the cover's.
    kBeforeCover,
    // The blank back cover, after the job's last page, once that page's sheet is written.
    kBackCover,
  };
  // The cover format the page takes (binding, media type, output tray and paper).
  enum class Format {
    kNone,
    // The first page printed as the front cover: its settings become the front cover's
    // format, which the cover's inside takes.
    kKeepAsFront,
    kFront,
    kBack,
  };
  enum class Side { kUnchanged, kFront, kBack };

  // In a two-sided job, the page before a printed back cover (before both its pages when
  // it is two-sided) falls on a front side: it is printed one-sided (TF_SIMPLEX), and so
  // is the sheet being filled, so that the back of that page stays empty and the cover
  // takes a sheet of its own.
  bool oneSidedBeforeCover = false;
  // The page is (part of) the cover: N-in-1 off, printed from the cover's tray.
  bool coverPage = false;
  // Ticket changes of the page (TF_INPUT_BIN, TF_DELETE_DUPLEX, TF_SIMPLEX), beside those
  // of the cover format it takes.
  int bits = 0;
  // The sheet being filled is written before the page, and its side turned over.
  bool flushBefore = false;
  Blank blank = Blank::kNone;
  // Ticket changes of the blank page.
  int blankBits = 0;
  Format format = Format::kNone;
  // The page is turned a quarter: its orientation differs from the format's.
  bool turn = false;
  // The side the page goes on; kUnchanged keeps the one it found.
  Side side = Side::kUnchanged;
};

class CXDCoverRules {
 public:
  // A page of the job as the covers see it.
  struct Page {
    // Its index among the job's pages, from 0.
    uint32_t index = 0;
    // The job's pages; 0 while the length is not known (outside the back-cover replay).
    uint32_t count = 0;
    // It found the back side of a duplex sheet.
    bool backSide = false;
    // Its orientation (PaperOrientation).
    int32_t orientation = kOrientationPortrait;
  };

  // job: the job's settings (its covers and duplex type); the formats that a cover's
  // inside takes: the front cover's (kept from the first page) and the back cover's (the
  // job's last page's). All borrowed for the object's life.
  CXDCoverRules(const CXDLayoutSettings& job,
                const CXDPageFormat& frontCoverFormat,
                const CXDPageFormat& backCoverFormat);

  CXDCoverRequest AskFrontCover(const Page& page) const;
  CXDCoverRequest AskBackCover(const Page& page) const;
  // The ticket changes of a blank cover page (the blankBits of the front and the back
  // cover's kFrontCover and kBackCover).
  int BlankCoverBits() const;

 private:
  bool IsDuplexJob() const;
  bool IsSimplexJob() const;
  // The page before a printed back cover (see oneSidedBeforeCover).
  CXDCoverRequest BeforeBackCover(const Page& page) const;
  // A page printed as the cover: N-in-1 off, on the cover's tray, with the ticket
  // changes of a cover page.
  static CXDCoverRequest CoverPage(int bits);
  static bool Turns(const Page& page, const CXDPageFormat& format);

  const CXDLayoutSettings& job_;
  const CXDPageFormat& frontCoverFormat_;
  const CXDPageFormat& backCoverFormat_;
};
