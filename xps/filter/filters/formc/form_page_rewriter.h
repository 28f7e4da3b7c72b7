// CXDFormPageRewriter: turns the form's FixedPage into one resource dictionary holding
// the whole page as a VisualBrush keyed "ZOFormKey": the FixedPage becomes a template of
// the page's size whose root carries the page's namespace declarations and
// markup-compatibility attributes, its resources move into the brush's Canvas, and
// references point at the form package's parts. For jobs from PowerPoint that ask for
// it, the Paths that make the slide's white background are left out, each with
// everything inside it; what they hold still counts for the test of the Paths after them.
#pragma once

#include <cstdint>
#include <string>

#include "xps/filter/filters/formc/form_markup_writer.h"
#include "xps/filter/filters/formc/form_root_namespaces.h"
#include "xps/filter/filters/formc/white_background_detector.h"

class CXDFormPageRewriter : public CXDFormMarkupWriter {
 public:
  // Throws CXDException: E_POINTER for a null archive or table, the failure of the
  // table's settings getters.
  CXDFormPageRewriter(CXDFormZipArchive* archive, const CXDFormPartTable* table, BSTR baseUri);

 protected:
  ~CXDFormPageRewriter() override = default;

  // A root that is no XPS FixedPage, or a FixedPage without Width or Height, fails with
  // E_INVALIDARG: there is no form of the page's size.
  HRESULT StartElement(const XDFormElement& element, ISAXAttributes* attributes) override;
  HRESULT EndElement(const XDFormElement& element) override;

 private:
  // What the attributes of an element tell the background test.
  struct Candidate {
    bool tested = false;
    int count = 0;
    std::u16string_view fill;
    std::u16string_view data;
    bool hasFill = false;
    bool hasData = false;
  };

  HRESULT StartPage(const XDFormElement& element, ISAXAttributes* attributes);
  HRESULT TakePageAttribute(const CXDSaxAttribute& attribute);
  // The background test of an element; *leftOut when it is a background Path.
  HRESULT TestForBackground(const XDFormElement& element,
                            ISAXAttributes* attributes,
                            bool* leftOut);
  HRESULT WriteElement(const XDFormElement& element, ISAXAttributes* attributes);
  // Opens or closes the window at the start of the page in which Paths are tested.
  void UpdateBackgroundWindow(const XDFormElement& element, Candidate* candidate);
  void VisitForBackground(const CXDSaxAttribute& attribute, Candidate* candidate);
  HRESULT EvaluateCandidate(const Candidate& candidate, bool* leftOut);
  HRESULT FormTemplate(std::u16string* text);
  // The name the element has in the form: the page's resources become the Canvas's.
  std::u16string FormName(const XDFormElement& element) const;

  int32_t removeWhiteBackground_ = 0;
  int32_t powerPoint12_ = 0;
  // 1 from the FixedPage start tag until the window of the background test closes.
  bool atPageStart_ = false;
  // Once a background was left out in a PowerPoint 12 job, every later Path is tested.
  bool keepTesting_ = false;
  bool canvasSeen_ = false;
  bool pathExamined_ = false;
  // Elements open inside a left-out Path, the Path itself counted.
  int skipDepth_ = 0;
  // Elements open, the FixedPage counted.
  int depth_ = 0;
  bool hasWidth_ = false;
  bool hasHeight_ = false;
  double pageWidth_ = 0;
  double pageHeight_ = 0;
  CXDFormRootNamespaces rootNamespaces_;
  CXDWhiteBackgroundDetector detector_;
};
