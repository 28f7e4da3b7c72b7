// CXDFormPageRewriter: turns the form's FixedPage into one resource dictionary holding
// the whole page as a VisualBrush keyed "ZOFormKey": the FixedPage becomes a template of
// the page's size, its resources move into the brush's Canvas, and references point at
// the form package's parts. For jobs from PowerPoint that ask for it, the Paths that make
// the slide's white background are left out, each with everything inside it.
#pragma once

#include <cstdint>

#include "xps/filter/filters/formc/form_markup_writer.h"
#include "xps/filter/filters/formc/white_background_detector.h"

class CXDFormPageRewriter : public CXDFormMarkupWriter {
 public:
  // Throws CXDException: E_POINTER for a null archive or table, the failure of the
  // table's settings getters.
  CXDFormPageRewriter(CXDFormZipArchive* archive, const CXDFormPartTable* table, BSTR baseUri);

 protected:
  ~CXDFormPageRewriter() override = default;

  // A FixedPage without Width or Height fails with E_INVALIDARG: the form has no size.
  HRESULT StartElement(std::u16string_view name, ISAXAttributes* attributes) override;
  HRESULT EndElement(std::u16string_view name) override;

 private:
  // What the attributes of a Path tell the background test.
  struct Candidate {
    bool tested = false;
    int count = 0;
    std::u16string fill;
    std::u16string data;
    bool hasFill = false;
    bool hasData = false;
  };

  HRESULT StartTag(std::u16string_view name, ISAXAttributes* attributes);
  // Opens or closes the window at the start of the page in which Paths are tested.
  void UpdateBackgroundWindow(std::u16string_view name, Candidate* candidate);
  HRESULT VisitAttribute(std::u16string_view element,
                         std::u16string_view name,
                         std::u16string_view value,
                         Candidate* candidate);
  HRESULT EvaluateCandidate(const Candidate& candidate);
  HRESULT FormTemplate(std::u16string* text) const;

  int32_t removeWhiteBackground_ = 0;
  int32_t powerPoint12_ = 0;
  // 1 from the FixedPage start tag until the window of the background test closes.
  bool atPageStart_ = false;
  // Once a background was left out in a PowerPoint 12 job, every later Path is tested.
  bool keepTesting_ = false;
  bool canvasSeen_ = false;
  bool pathExamined_ = false;
  // The current element is a background being left out.
  bool skip_ = false;
  // Elements open inside a left-out Path, the Path itself counted.
  int skipDepth_ = 0;
  bool hasWidth_ = false;
  bool hasHeight_ = false;
  double pageWidth_ = 0;
  double pageHeight_ = 0;
  CXDWhiteBackgroundDetector detector_;
};
