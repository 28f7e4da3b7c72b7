#include "tests/support/part_content.h"

#include "tests/support/com_ref.h"

namespace xps_test {

std::string ReadAll(IPrintReadStream* stream) {
  std::string bytes;
  if (stream == nullptr)
    return bytes;
  char buffer[4096];
  for (;;) {
    ULONG read = 0;
    BOOL end = FALSE;
    if (FAILED(stream->ReadBytes(buffer, sizeof(buffer), &read, &end)))
      return {};
    bytes.append(buffer, read);
    if (end || read == 0)
      return bytes;
  }
}

std::string PartContent(IUnknown* part) {
  ComRef<IPartBase> base = ComRef<IUnknown>(part).As<IPartBase>();
  if (!base)
    return {};
  ComRef<IPrintReadStream> stream;
  if (FAILED(base->GetStream(stream.Put())))
    return {};
  return ReadAll(stream.get());
}

std::u16string PartUri(IUnknown* part) {
  ComRef<IPartBase> base = ComRef<IUnknown>(part).As<IPartBase>();
  if (!base)
    return {};
  BSTR uri = nullptr;
  if (FAILED(base->GetUri(&uri)))
    return {};
  std::u16string text(uri, SysStringLen(uri));
  SysFreeString(uri);
  return text;
}

}  // namespace xps_test
