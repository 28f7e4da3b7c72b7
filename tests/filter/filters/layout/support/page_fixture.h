// What the tests of the page objects and their markup handlers share: a page object
// with nothing of its own to write, one parse of markup through a handler, and a table
// of page shapes that the handlers must carry through intact.
#pragma once

#include <string>
#include <vector>

#include "tests/support/markup_tree.h"
#include "xps/filter/filters/layout/sheets/page.h"

namespace layout_test {

inline constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
inline constexpr char kXpsNamespace[] = "http://schemas.microsoft.com/xps/2005/06";
inline constexpr char kKeyNamespace[] =
    "http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key";

// A page object of the base kind: its Write only counts the calls.
class TestPage : public CXDPage {
 public:
  TestPage() = default;
  TestPage(const CXDSize& size, const CXDRect& contentRect, IFixedPage* part = nullptr)
      : CXDPage(size, contentRect, part) {}

  HRESULT Write(IXpsDocumentConsumer*) override {
    ++writes;
    return S_OK;
  }

  int writes = 0;
};

struct HandlerRun {
  HRESULT hr;
  std::string output;
};

enum class Handler { kRewrite, kToCanvas };

// One parse of markup through a new handler of that kind over page, writing into a
// fresh stream; referenceBase: the part name the markup's references are resolved
// against, or null.
HandlerRun RunHandler(Handler kind,
                      const std::string& markup,
                      CXDPage* page,
                      const char16_t* referenceBase = nullptr);

// A FixedPage with the default namespace, Width 816 and Height 1056, the given extra
// root attributes and body.
std::string FixedPage(const std::string& rootAttributes, const std::string& body);

struct PageShape {
  const char* label;
  std::string markup;
};

// Pages whose bodies a handler could get wrong: an empty body (both forms), nested
// elements of one name, a resource dictionary with x:Key, prefixed declarations, values
// holding & < > " ' and tab or line feed, text outside the Basic Multilingual Plane,
// property elements, character data and white space between elements.
std::vector<PageShape> PageShapes();

// One element of page markup holding a part reference, and what the reference becomes
// when the markup, read from kReferencingPage, goes into another part.
struct ReferenceCase {
  const char* label;
  std::string element;    // one element of a FixedPage body
  std::string attribute;  // its attribute that holds the reference
  std::string resolved;   // the value written; the value as it stands when unchanged
};

inline constexpr char16_t kReferencingPage[] = u"/Documents/1/Pages/1.fpage";

// Relative references of every form a page holds (FontUri, ImageSource, also in a
// ColorConvertedBitmap, a dictionary's Source, a ContextColor profile), and values that
// must stay as they are: absolute names, markup extensions, URIs with a scheme, a Source
// of another element and an element of another namespace.
std::vector<ReferenceCase> ReferenceCases();

// The first element below root (root included) that has the attribute; null if none.
const xps_test::MarkupElement* FindWithAttribute(const xps_test::MarkupElement& root,
                                                 const std::string& attribute);

// The output of a to-canvas run placed in a sheet, as the sheet writers embed it.
std::string WrapAsSheet(const std::string& fragment);

}  // namespace layout_test
