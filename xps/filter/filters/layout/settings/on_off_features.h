// The layout filter's on/off features, each a CXDOnOffFeature bound to its keyword and
// nothing more: the job's combination, the page's adhesive binding and the job's chapters.
#pragma once

#include "xps/filter/printticket/on_off_feature.h"
#include "xps/filter/printticket/ticket_keywords.h"

class CXDCombinationFeature : public CXDOnOffFeature {
 public:
  explicit CXDCombinationFeature(IXMLDOMDocument2* ticket)
      : CXDOnOffFeature(kJobZOdmCombination, ticket) {}
};

class CXDAdhesiveBindFeature : public CXDOnOffFeature {
 public:
  explicit CXDAdhesiveBindFeature(IXMLDOMDocument2* ticket)
      : CXDOnOffFeature(kPageZOdmAdhesiveBind, ticket) {}
};

class CXDChapterFeature : public CXDOnOffFeature {
 public:
  explicit CXDChapterFeature(IXMLDOMDocument2* ticket) : CXDOnOffFeature(kJobZOdmChapter, ticket) {}
};
