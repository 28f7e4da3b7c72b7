#include "xps/filter/filters/formc/form_page_rewriter.h"

#include "xps/filter/framework/number_text.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/framework/wide_to_double.h"

namespace {

constexpr char16_t kFixedPage[] = u"FixedPage";
constexpr char16_t kPageResources[] = u"FixedPage.Resources";
constexpr char16_t kCanvasResources[] = u"Canvas.Resources";

// Written in place of the FixedPage start tag, filled with width, height, width, height.
constexpr char16_t kFormTemplate[] =
    u"<ResourceDictionary xmlns = \"http://schemas.microsoft.com/xps/2005/06\""
    u" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\">"
    u" <VisualBrush x:Key=\"ZOFormKey\" Viewbox=\"0,0,%ws,%ws\" Viewport=\"0,0,%ws,%ws\""
    u" ViewportUnits=\"Absolute\" ViewboxUnits=\"Absolute\" TileMode=\"None\">"
    u" <VisualBrush.Visual> <Canvas>";
// Written in place of the FixedPage end tag.
constexpr char16_t kFormEnd[] =
    u"</Canvas></VisualBrush.Visual></VisualBrush></ResourceDictionary>";

// The page's resources become the Canvas's.
std::u16string_view ElementName(std::u16string_view qName) {
  return qName == kPageResources ? std::u16string_view(kCanvasResources) : qName;
}

}  // namespace

CXDFormPageRewriter::CXDFormPageRewriter(CXDFormZipArchive* archive,
                                         const CXDFormPartTable* table,
                                         BSTR baseUri)
    : CXDFormMarkupWriter(archive, table, baseUri, true) {
  ThrowIfFailed(table->GetRemoveWhiteBackground(&removeWhiteBackground_));
  ThrowIfFailed(table->GetPowerPoint12(&powerPoint12_));
}

HRESULT CXDFormPageRewriter::StartElement(std::u16string_view name, ISAXAttributes* attributes) {
  // Everything inside a left-out Path goes with it.
  if (skipDepth_ > 0) {
    ++skipDepth_;
    return S_OK;
  }
  return StartTag(ElementName(name), attributes);
}

HRESULT CXDFormPageRewriter::StartTag(std::u16string_view name, ISAXAttributes* attributes) {
  RETURN_IF_FAILED(CloseOpenTag());
  const bool page = name == kFixedPage;
  Output().clear();
  if (!page)
    BeginStartTag(name);
  Candidate candidate;
  UpdateBackgroundWindow(name, &candidate);
  RETURN_IF_FAILED(attributes->getLength(&candidate.count));
  // The first attribute that cannot be read or rewritten ends the element: a reference
  // left pointing at a part the form does not hold would make a broken form.
  HRESULT result = ForEachSaxAttribute(
      attributes,
      [this, name, &candidate](std::u16string_view attribute, std::u16string_view value) {
        return VisitAttribute(name, attribute, value, &candidate);
      });
  RETURN_IF_FAILED(EvaluateCandidate(candidate));
  if (FAILED(result))
    return result;
  if (page) {
    atPageStart_ = true;
    RETURN_IF_FAILED(FormTemplate(&Output()));
  }
  if (skip_) {
    skipDepth_ = 1;
    return S_OK;
  }
  return WriteToEntry(Output());
}

void CXDFormPageRewriter::UpdateBackgroundWindow(std::u16string_view name, Candidate* candidate) {
  skip_ = false;
  const bool atStart = atPageStart_;
  if (!atStart && !keepTesting_)
    return;
  if (atStart) {
    if (name == u"Canvas" && !canvasSeen_) {
      canvasSeen_ = true;
    } else if ((name == kCanvasResources || name == u"ResourceDictionary") && !canvasSeen_) {
      // The page's resources come before its first visual: the window stays open.
    } else if (pathExamined_) {
      atPageStart_ = false;
    }
  }
  candidate->tested = name == u"Path" && removeWhiteBackground_ == 1;
}

HRESULT CXDFormPageRewriter::VisitAttribute(std::u16string_view element,
                                            std::u16string_view name,
                                            std::u16string_view value,
                                            Candidate* candidate) {
  // Inside the first Canvas the window stays open only while its elements carry nothing
  // but a RenderTransform.
  if (canvasSeen_ && atPageStart_ && name != u"RenderTransform")
    atPageStart_ = false;
  if (element == kFixedPage) {
    // Only the size is taken from the page; none of its attributes is written.
    const std::u16string text(value);
    if (name == u"Width") {
      pageWidth_ = WideToDouble(text.c_str(), nullptr);
      hasWidth_ = true;
    } else if (name == u"Height") {
      pageHeight_ = WideToDouble(text.c_str(), nullptr);
      hasHeight_ = true;
    }
    return S_OK;
  }
  if (candidate->tested) {
    if (name == u"Fill") {
      candidate->fill.assign(value);
      candidate->hasFill = true;
    } else if (name == u"Data") {
      candidate->data.assign(value);
      candidate->hasData = true;
    }
  }
  return AppendAttribute(element, name, value);
}

HRESULT CXDFormPageRewriter::EvaluateCandidate(const Candidate& candidate) {
  // A background Path carries its Fill and its Data and nothing else.
  if (!candidate.tested || candidate.count != 2)
    return S_OK;
  pathExamined_ = true;
  if (!candidate.hasFill || !candidate.hasData)
    return S_OK;
  int32_t background = 0;
  RETURN_IF_FAILED(detector_.Test(candidate.fill.c_str(), candidate.data.c_str(), &background));
  if (background == 1) {
    skip_ = true;
    if (powerPoint12_ == 1)
      keepTesting_ = true;
  }
  return S_OK;
}

HRESULT CXDFormPageRewriter::FormTemplate(std::u16string* text) const {
  if (!hasWidth_ || !hasHeight_)
    return E_INVALIDARG;
  const CXDNumberText width(pageWidth_);
  const CXDNumberText height(pageHeight_);
  CXDWideString form;
  form.Format(kFormTemplate, width.GetText(), height.GetText(), width.GetText(), height.GetText());
  text->assign(form.GetBuffer(), static_cast<size_t>(form.GetLength()));
  return S_OK;
}

HRESULT CXDFormPageRewriter::EndElement(std::u16string_view qName) {
  if (skipDepth_ > 0) {
    // The end of the left-out Path closes nothing that was written.
    if (--skipDepth_ == 0) {
      SetTagOpen(false);
      skip_ = false;
    }
    return S_OK;
  }
  const std::u16string_view name = ElementName(qName);
  if (name == kFixedPage) {
    SetTagOpen(false);
    return WriteToEntry(kFormEnd);
  }
  return WriteToEntry(EndTag(name));
}
