// The entry a FixedDocument gives each of its pages beyond the Source (see
// PackagePage::entry): the Width and Height of its PageContent and the names of its
// LinkTargets, gathered element by element as the document is scanned, and kept in a
// NameList, in which pages with the same entry cost a few bytes each.
#pragma once

#include <string>

#include "xps/host/name_list.h"
#include "xps/host/xml_scanner.h"

class PageEntries {
 public:
  explicit PageEntries(NameList* entries) : entries_(entries) {}

  // A PageContent element: the entry of the page before it is complete.
  void BeginPage(const XmlElement& pageContent);
  // An element inside the current PageContent.
  void Inner(const XmlElement& element);
  // The end of the document.
  void Finish() { Flush(); }

 private:
  void Flush();

  NameList* entries_;
  bool open_ = false;
  bool inLinkTargets_ = false;
  std::string attributes_;
  std::string targets_;
};
