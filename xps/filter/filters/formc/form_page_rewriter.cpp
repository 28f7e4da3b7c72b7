#include "xps/filter/filters/formc/form_page_rewriter.h"

#include "xps/filter/framework/number_text.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/framework/wide_to_double.h"

namespace {

constexpr char16_t kFixedPage[] = u"FixedPage";
constexpr char16_t kPageResources[] = u"FixedPage.Resources";
constexpr char16_t kCanvasResources[] = u"Canvas.Resources";

// Written in place of the FixedPage start tag: the root, to which the page's namespace
// declarations and markup-compatibility attributes are added, then the brush, filled with
// width, height, width, height.
constexpr char16_t kFormRoot[] =
    u"<ResourceDictionary xmlns = \"http://schemas.microsoft.com/xps/2005/06\""
    u" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\"";
constexpr char16_t kFormBrush[] =
    u"> <VisualBrush x:Key=\"ZOFormKey\" Viewbox=\"0,0,%ws,%ws\" Viewport=\"0,0,%ws,%ws\""
    u" ViewportUnits=\"Absolute\" ViewboxUnits=\"Absolute\" TileMode=\"None\">"
    u" <VisualBrush.Visual> <Canvas>";
// Written in place of the FixedPage end tag.
constexpr char16_t kFormEnd[] =
    u"</Canvas></VisualBrush.Visual></VisualBrush></ResourceDictionary>";

// Depth of the FixedPage, and of the elements directly inside it.
constexpr int kPageDepth = 1;
constexpr int kTopDepth = 2;

bool IsPlain(const CXDSaxAttribute& attribute, std::u16string_view name) {
  return attribute.uri.empty() && attribute.localName == name;
}

}  // namespace

CXDFormPageRewriter::CXDFormPageRewriter(CXDFormZipArchive* archive,
                                         const CXDFormPartTable* table,
                                         BSTR baseUri)
    : CXDFormMarkupWriter(archive, table, baseUri, true) {
  ThrowIfFailed(table->GetRemoveWhiteBackground(&removeWhiteBackground_));
  ThrowIfFailed(table->GetPowerPoint12(&powerPoint12_));
}

HRESULT CXDFormPageRewriter::StartElement(const XDFormElement& element,
                                          ISAXAttributes* attributes) {
  if (depth_ == 0) {
    ++depth_;
    return StartPage(element, attributes);
  }
  // The start tag before is closed first, also when this element is left out, so that an
  // element whose only content is a left-out background keeps its end tag.
  if (skipDepth_ == 0)
    RETURN_IF_FAILED(CloseOpenTag());
  // Every element counts for the background window, also one inside a left-out Path.
  bool leftOut = false;
  RETURN_IF_FAILED(TestForBackground(element, attributes, &leftOut));
  ++depth_;
  if (skipDepth_ > 0) {
    ++skipDepth_;
    return S_OK;
  }
  if (leftOut) {
    skipDepth_ = 1;
    return S_OK;
  }
  return WriteElement(element, attributes);
}

HRESULT CXDFormPageRewriter::StartPage(const XDFormElement& element, ISAXAttributes* attributes) {
  if (!element.Is(kFixedPage)) {
    return Reason().Note(E_INVALIDARG, u"the root element of " + std::u16string(BaseUri()) +
                                           u" is " + Quoted(element.qName) +
                                           u", not an XPS FixedPage");
  }
  RETURN_IF_FAILED(ForEachSaxAttributeOf(attributes, [this](const CXDSaxAttribute& attribute) {
    return TakePageAttribute(attribute);
  }));
  std::u16string form;
  RETURN_IF_FAILED(FormTemplate(&form));
  atPageStart_ = true;
  return WriteToEntry(form);
}

// The size is taken from the page, and what the form's root carries of it; nothing else
// of the FixedPage is written.
HRESULT CXDFormPageRewriter::TakePageAttribute(const CXDSaxAttribute& attribute) {
  if (IsPlain(attribute, u"Width")) {
    pageWidth_ = WideToDouble(std::u16string(attribute.value).c_str(), nullptr);
    hasWidth_ = true;
  } else if (IsPlain(attribute, u"Height")) {
    pageHeight_ = WideToDouble(std::u16string(attribute.value).c_str(), nullptr);
    hasHeight_ = true;
  } else {
    rootNamespaces_.Take(attribute);
  }
  return S_OK;
}

HRESULT CXDFormPageRewriter::TestForBackground(const XDFormElement& element,
                                               ISAXAttributes* attributes,
                                               bool* leftOut) {
  Candidate candidate;
  UpdateBackgroundWindow(element, &candidate);
  RETURN_IF_FAILED(attributes->getLength(&candidate.count));
  RETURN_IF_FAILED(
      ForEachSaxAttributeOf(attributes, [this, &candidate](const CXDSaxAttribute& attribute) {
        VisitForBackground(attribute, &candidate);
        return S_OK;
      }));
  return EvaluateCandidate(candidate, leftOut);
}

HRESULT CXDFormPageRewriter::WriteElement(const XDFormElement& element,
                                          ISAXAttributes* attributes) {
  RETURN_IF_FAILED(BeginStartTag(FormName(element)));
  bool declaresDefault = false;
  bool declaresX = false;
  // The first attribute that cannot be read or rewritten ends the parse: a reference
  // left pointing at a part the form does not hold would make a broken form.
  RETURN_IF_FAILED(ForEachSaxAttributeOf(attributes, [&](const CXDSaxAttribute& attribute) {
    declaresDefault = declaresDefault || CXDFormRootNamespaces::DeclaresDefault(attribute);
    declaresX = declaresX || CXDFormRootNamespaces::DeclaresX(attribute);
    return WriteAttribute(element, attribute);
  }));
  if (depth_ != kTopDepth)
    return S_OK;
  return WriteToEntry(rootNamespaces_.ChildDeclarations(declaresDefault, declaresX));
}

void CXDFormPageRewriter::UpdateBackgroundWindow(const XDFormElement& element,
                                                 Candidate* candidate) {
  const bool atStart = atPageStart_;
  if (!atStart && !keepTesting_)
    return;
  if (atStart) {
    if (element.Is(u"Canvas") && !canvasSeen_) {
      canvasSeen_ = true;
    } else if ((element.Is(kCanvasResources) || element.Is(kPageResources) ||
                element.Is(u"ResourceDictionary")) &&
               !canvasSeen_) {
      // The page's resources come before its first visual: the window stays open.
    } else if (pathExamined_) {
      atPageStart_ = false;
    }
  }
  candidate->tested = element.Is(u"Path") && removeWhiteBackground_ == 1;
}

void CXDFormPageRewriter::VisitForBackground(const CXDSaxAttribute& attribute,
                                             Candidate* candidate) {
  // Inside the first Canvas the window stays open only while its elements carry nothing
  // but a RenderTransform.
  if (canvasSeen_ && atPageStart_ && attribute.qName != u"RenderTransform")
    atPageStart_ = false;
  if (!candidate->tested)
    return;
  if (IsPlain(attribute, u"Fill")) {
    candidate->fill = attribute.value;
    candidate->hasFill = true;
  } else if (IsPlain(attribute, u"Data")) {
    candidate->data = attribute.value;
    candidate->hasData = true;
  }
}

HRESULT CXDFormPageRewriter::EvaluateCandidate(const Candidate& candidate, bool* leftOut) {
  *leftOut = false;
  // A background Path carries its Fill and its Data and nothing else.
  if (!candidate.tested || candidate.count != 2)
    return S_OK;
  pathExamined_ = true;
  if (!candidate.hasFill || !candidate.hasData)
    return S_OK;
  int32_t background = 0;
  const HRESULT tested = detector_.Test(candidate.fill, candidate.data, &background);
  if (FAILED(tested)) {
    return Reason().Note(tested,
                         u"a Path in " + std::u16string(BaseUri()) + u" has an empty Fill or Data");
  }
  if (background == 1) {
    *leftOut = true;
    if (powerPoint12_ == 1)
      keepTesting_ = true;
  }
  return S_OK;
}

HRESULT CXDFormPageRewriter::FormTemplate(std::u16string* text) {
  if (!hasWidth_ || !hasHeight_) {
    return Reason().Note(E_INVALIDARG, u"the FixedPage of " + std::u16string(BaseUri()) +
                                           u" has no Width or no Height: the form has no size");
  }
  const CXDNumberText width(pageWidth_);
  const CXDNumberText height(pageHeight_);
  CXDWideString brush;
  brush.Format(kFormBrush, width.GetText(), height.GetText(), width.GetText(), height.GetText());
  text->assign(kFormRoot);
  text->append(rootNamespaces_.RootAttributes());
  text->append(brush.GetBuffer(), static_cast<size_t>(brush.GetLength()));
  return S_OK;
}

std::u16string CXDFormPageRewriter::FormName(const XDFormElement& element) const {
  if (!element.Is(kPageResources))
    return std::u16string(element.qName);
  // The prefix, if any, stays: p:FixedPage.Resources becomes p:Canvas.Resources.
  std::u16string name(element.qName.substr(0, element.qName.size() - element.localName.size()));
  name += kCanvasResources;
  return name;
}

HRESULT CXDFormPageRewriter::EndElement(const XDFormElement& element) {
  const int depth = depth_--;
  if (skipDepth_ > 0) {
    --skipDepth_;
    return S_OK;
  }
  if (depth == kPageDepth) {
    SetTagOpen(false);
    return WriteToEntry(kFormEnd);
  }
  return WriteEndTag(FormName(element));
}
