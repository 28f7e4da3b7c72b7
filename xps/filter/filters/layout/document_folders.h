// CXDDocumentFolders: the document folders "/Documents/N/" that the parts this filter
// has seen or sent live in, and the first one that none of them uses. A FixedDocument
// the filter makes (a booklet's) is named in a folder of its own there, so that the
// consumer puts its pages in "/Documents/N/Pages/", beside no part of the job.
//
// Part names are compared as a package compares them, without regard to ASCII case and
// percent-encoding: "/documents/%33/a.xml" lives in folder 3. A part named
// "/Documents/N" itself takes N too, since a part cannot also be a folder.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "xps/platform/com/unknown.h"

class CXDDocumentFolders {
 public:
  // Notes the part's own name, its print ticket's and, for a page, its resources'; for
  // the XPS document its thumbnail's. A part of no kind named here, or one whose names
  // cannot be read, adds what could be read.
  void NotePart(IUnknown* part);
  // Notes one part name.
  void NoteName(std::u16string_view partName);
  // "/Documents/N/" with the least N from 1 that no noted name lives under.
  std::u16string NextFreeFolder() const;

 private:
  void NoteUriOf(IUnknown* part);

  std::set<uint32_t> used_;
};
