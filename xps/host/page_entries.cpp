/*
 * Collects the attributes and link targets of one PageContent at a time and appends them as one
 * entry when the next page begins or the document ends, so entries follow page order.
 */
#include "xps/host/page_entries.h"

#include "xps/host/text.h"
#include "xps/host/xps_names.h"

void PageEntries::BeginPage(const XmlElement& pageContent) {
  Flush();
  open_ = true;
  for (const char* name : {"Width", "Height"}) {
    if (const std::string* value = pageContent.Attribute(name))
      attributes_ += std::string(" ") + name + "=\"" + text::XmlEscape(*value) + "\"";
  }
}

void PageEntries::Inner(const XmlElement& element) {
  if (!open_)
    return;
  const bool xps = element.namespaceUri == xps_names::kXpsNamespace;
  // Depth 2 is a direct child of PageContent. Each such child sets the flag anew, so a LinkTarget
  // under any other child is not taken.
  if (element.depth == 2) {
    inLinkTargets_ = xps && element.localName == "PageContent.LinkTargets";
    return;
  }
  const std::string* name = element.Attribute("Name");
  if (element.depth == 3 && inLinkTargets_ && xps && element.localName == "LinkTarget" && name)
    targets_ += "<LinkTarget Name=\"" + text::XmlEscape(*name) + "\"/>";
}

void PageEntries::Flush() {
  if (!open_)
    return;
  if (targets_.empty()) {
    // The entry starts inside the tag: a Width of 816 alone gives Width="816"/> after a space, and
    // whoever uses it supplies the tag's beginning.
    entries_->Append(attributes_ + "/>");
  } else {
    entries_->Append(attributes_ + "><PageContent.LinkTargets>" + targets_ +
                     "</PageContent.LinkTargets></PageContent>");
  }
  open_ = inLinkTargets_ = false;
  attributes_.clear();
  targets_.clear();
}
