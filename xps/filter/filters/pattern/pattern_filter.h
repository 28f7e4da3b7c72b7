// CXDPatternFilter: the pattern filter object. It serves the print-quality pattern of the
// job: with "Fine", each page's markup and each of its resource dictionaries is rewritten
// through the pattern page handler, which makes qualifying tiled image brushes finer;
// every dictionary is copied once per job into a new part that replaces it on the pages
// that use it. With "Coarse", the default, pages pass unchanged. Every other part kind
// is handled by the framework's defaults.
#pragma once

#include <vector>

#include "xps/filter/filters/pattern/pattern_page_handler.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/gdiplus_lifetime.h"
#include "xps/filter/base/xps_filter.h"

// Options of JobZOdmPrintQualityPattern, by index.
enum XDPrintQualityPattern : int32_t {
  kPatternCoarse = 0,
  kPatternFine = 1,
};

class CXDPatternFilter : public CXDXpsFilter {
 public:
  CXDPatternFilter() = default;

 protected:
  // Members go in reverse order of declaration: the replaced list, then GDI+, then the
  // two maps.
  ~CXDPatternFilter() override = default;

  HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override;
  HRESULT OnFixedPage(IFixedPage* page) override;

 private:
  HRESULT ReadPatternSetting(IFixedDocumentSequence* sequence);
  HRESULT RewriteAndSendPage(IFixedPage* page);
  // Names for each dictionary of the page that has no copy yet.
  void PlanDictionaries(IXpsPartIterator* parts);
  // Copies or attaches each dictionary of the page; those done go to the replaced list.
  void CopyDictionaries(IFixedPage* page, IXpsPartIterator* parts);
  HRESULT CopyDictionary(IFixedPage* page, IPartResourceDictionary* dictionary, BSTR uri);
  // The names to which Source references inside a dictionary copy are pointed.
  HRESULT CopyNames(DictionaryNameMap* names) const;
  HRESULT AttachCopiedDictionary(IFixedPage* page, BSTR uri);
  HRESULT RewritePage(IFixedPage* page);
  // dictionaryUri: the old part name of a dictionary being copied, null for the page.
  HRESULT RewritePartMarkup(IFixedPage* page,
                            IPrintReadStream* source,
                            IPrintWriteStream* target,
                            const DictionaryNameMap& dictionaries,
                            BSTR dictionaryUri);
  HRESULT RemoveReplacedDictionaries(IFixedPage* page);

  bool IsDictionaryCopied(BSTR uri) const;
  HRESULT RememberCopiedDictionary(BSTR uri, BSTR name);
  HRESULT LookupCopiedDictionary(BSTR uri, BSTR* name) const;
  HRESULT RememberPlannedDictionary(BSTR uri, BSTR name);
  HRESULT LookupPlannedDictionary(BSTR uri, BSTR* name) const;

  // Old dictionary URI to the name of its copy; grows for the whole job.
  DictionaryNameMap copied_;
  // Old dictionary URI to the name planned for its copy.
  DictionaryNameMap planned_;
  // The tile image test decodes images with GDI+.
  CXDGdiplusLifetime gdiplus_;
  int32_t mode_ = kPatternCoarse;
  // An old dictionary replaced on the current page: its normalised URI and the name the
  // page's part iterator gave it, by which it is deleted from the page.
  struct ReplacedDictionary {
    CXDBstr uri;
    CXDBstr name;
  };
  // In the order in which their copies were attached.
  std::vector<ReplacedDictionary> replaced_;
};

// "/" + uri unless uri begins with "/". E_POINTER for null, E_INVALIDARG for empty.
HRESULT NormalisePartUri(BSTR* uri);
// A new part name for a dictionary copy: "/ZOPattern_RD_<seconds>_<ticks>_<n>.xml".
HRESULT NewDictionaryName(BSTR* name);
