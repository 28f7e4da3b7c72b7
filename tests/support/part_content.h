// Reading what a part holds, for assertions.
#pragma once

#include <string>

#include "xps/platform/pipeline/xps_parts.h"

namespace xps_test {

// Everything left in the stream; empty on a null stream or a failed read.
std::string ReadAll(IPrintReadStream* stream);
// The content of a part (through IPartBase); empty when it is not a part.
std::string PartContent(IUnknown* part);
// The URI of a part (through IPartBase); empty when it is not a part.
std::u16string PartUri(IUnknown* part);

}  // namespace xps_test
