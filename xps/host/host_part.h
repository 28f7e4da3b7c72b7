// What the host itself asks of the parts it made: kind, name, content type and
// content. Filters do not know this interface; it lets the package writer take a
// part's content without another copy and refuse parts that no pipeline made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xps/host/com_ref.h"
#include "xps/host/font_marks.h"
#include "xps/host/part_content.h"
#include "xps/host/part_kind.h"
#include "xps/platform/pipeline/xps_parts.h"

// A part of the package that is written with another (a thumbnail, a document's
// structure, a page's story fragments), under the type of the relationship
// between them.
struct HostAttachment {
  std::string relationship;
  ComRef<IUnknown> part;
};

struct IHostPart : IUnknown {
  virtual PartKind Kind() = 0;
  virtual std::string Name() = 0;
  virtual std::string ContentType() = 0;
  virtual std::shared_ptr<PartContent> Content() = 0;
  virtual EXpsCompressionOptions Compression() = 0;
  // The parts written with this one, as long as it is the part the package gave:
  // none once a filter has had a write stream for it, as they describe the
  // content it had.
  virtual std::vector<HostAttachment> Attachments() = 0;
  // Under the same rule, what the part's entry in its parent's list carries
  // beyond its name: for a page, the markup that follows the Source attribute of
  // its PageContent (Width, Height, LinkTargets) to the end of the element. Empty
  // for none.
  virtual std::string ListEntry() = 0;
  // For a font: how the input marked it restricted (see FontMarks); none for the
  // other kinds and for new parts.
  virtual FontMarks MarksOfFont() = 0;

 protected:
  ~IHostPart() = default;
};
XPS_DEFINE_IID(IHostPart,
               0x7c1d5e3a,
               0x94b2,
               0x4f60,
               0x8e,
               0x11,
               0x3a,
               0x5c,
               0x70,
               0x2b,
               0x9d,
               0x41);

// What the host asks of the package object it made: the parts written with the
// package besides its thumbnail (its core properties).
struct IHostPackage : IUnknown {
  virtual std::vector<HostAttachment> Attachments() = 0;

 protected:
  ~IHostPackage() = default;
};
XPS_DEFINE_IID(IHostPackage,
               0x7c1d5e3b,
               0x94b2,
               0x4f60,
               0x8e,
               0x11,
               0x3a,
               0x5c,
               0x70,
               0x2b,
               0x9d,
               0x42);
