// CXDFormRootNamespaces: what the form's root (the ResourceDictionary that takes the
// FixedPage's place) carries of the page's root: the page's namespace declarations and
// its markup-compatibility attributes (mc:Ignorable, mc:ProcessContent,
// mc:MustUnderstand), so that every prefix of the page's markup stays bound and a reader
// still knows which namespaces it may ignore.
//
// The form's root binds the default namespace to XPS and x to the resource-dictionary
// key namespace itself. A page that binds either otherwise keeps its binding on each
// element directly inside it, where the form's root would change what they mean.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xps/filter/framework/sax_strings.h"

class CXDFormRootNamespaces {
 public:
  // Keeps attribute when it is a namespace declaration or a markup-compatibility
  // attribute; true when it was kept.
  bool Take(const CXDSaxAttribute& attribute);

  // The attributes the form's root carries beside its own two declarations, as markup:
  // ` xmlns:p="..." mc:Ignorable="..."`, in the page's order; empty when there are none.
  std::u16string RootAttributes() const;
  // The declarations an element directly inside the page carries to keep the page's
  // default namespace and its x prefix, given whether the element declares each itself.
  std::u16string ChildDeclarations(bool declaresDefault, bool declaresX) const;

  // Whether attribute declares the default namespace, or the prefix x.
  static bool DeclaresDefault(const CXDSaxAttribute& attribute);
  static bool DeclaresX(const CXDSaxAttribute& attribute);

 private:
  // (qualified name, value) of each attribute carried onto the form's root.
  std::vector<std::pair<std::u16string, std::u16string>> carried_;
  // The page's own default namespace ("" for none) and its x binding, when not the
  // form's.
  std::u16string pageDefault_;
  bool defaultDiffers_ = true;
  std::u16string pageX_;
  bool xDiffers_ = false;
};
