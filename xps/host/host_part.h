// What the host itself asks of the parts it made: kind, name, content type and
// content. Filters do not know this interface; it lets the package writer take a
// part's content without another copy and refuse parts that no pipeline made.
#pragma once

#include <memory>
#include <string>

#include "xps/host/part_content.h"
#include "xps/host/part_kind.h"
#include "xps/platform/pipeline/xps_parts.h"

struct IHostPart : IUnknown {
  virtual PartKind Kind() = 0;
  virtual std::string Name() = 0;
  virtual std::string ContentType() = 0;
  virtual std::shared_ptr<PartContent> Content() = 0;
  virtual EXpsCompressionOptions Compression() = 0;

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
