#include "xps/filter/filters/formc/form_root_namespaces.h"

#include "xps/filter/framework/markup_compatibility.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/xml_escape.h"

namespace {

constexpr std::u16string_view kXmlns = u"xmlns";
constexpr std::u16string_view kXmlnsX = u"xmlns:x";
// The namespace of resource keys (x:Key), which the form's root binds to x.
constexpr std::u16string_view kResourceKeyNamespace =
    u"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key";

bool IsDeclaration(std::u16string_view qName) {
  return qName == kXmlns || qName.substr(0, kXmlns.size() + 1) == u"xmlns:";
}

void AppendAttribute(std::u16string_view name, std::u16string_view value, std::u16string* out) {
  *out += u' ';
  out->append(name);
  out->append(u"=\"");
  AppendXmlEscaped(value, out);
  *out += u'"';
}

}  // namespace

bool CXDFormRootNamespaces::DeclaresDefault(const CXDSaxAttribute& attribute) {
  return attribute.qName == kXmlns;
}

bool CXDFormRootNamespaces::DeclaresX(const CXDSaxAttribute& attribute) {
  return attribute.qName == kXmlnsX;
}

bool CXDFormRootNamespaces::Take(const CXDSaxAttribute& attribute) {
  // The form's root makes these two bindings itself; a page that binds them alike needs
  // nothing more.
  if (DeclaresDefault(attribute)) {
    pageDefault_.assign(attribute.value);
    defaultDiffers_ = attribute.value != std::u16string_view(kXpsNamespace);
    return true;
  }
  if (DeclaresX(attribute)) {
    pageX_.assign(attribute.value);
    xDiffers_ = attribute.value != kResourceKeyNamespace;
    return true;
  }
  if (!IsDeclaration(attribute.qName) &&
      !IsMarkupCompatibilityAttribute(attribute.uri, attribute.localName)) {
    return false;
  }
  carried_.emplace_back(attribute.qName, attribute.value);
  return true;
}

std::u16string CXDFormRootNamespaces::RootAttributes() const {
  std::u16string text;
  for (const auto& [name, value] : carried_)
    AppendAttribute(name, value, &text);
  return text;
}

std::u16string CXDFormRootNamespaces::ChildDeclarations(bool declaresDefault,
                                                        bool declaresX) const {
  std::u16string text;
  if (defaultDiffers_ && !declaresDefault)
    AppendAttribute(kXmlns, pageDefault_, &text);
  if (xDiffers_ && !declaresX)
    AppendAttribute(kXmlnsX, pageX_, &text);
  return text;
}
