// Fuzz target: the print-ticket merge of a delta ticket onto a base ticket.
//
// Input: the base ticket, "\n--delta--\n", the delta ticket. Without the separator the
// input is merged onto itself. The scope of the merge is picked from the input's length.
//
// A merge that succeeds must write well-formed XML; one that fails must write nothing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_output.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/ticket_merge.h"
#include "xps/platform/com/hglobal_stream.h"

namespace {

constexpr std::string_view kDeltaSeparator = "\n--delta--\n";

CXDComPtr<IStream> StreamOver(std::string_view bytes) {
  CXDComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())))
    std::abort();
  ULONG written = 0;
  if (!bytes.empty() &&
      (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
       written != bytes.size()))
    std::abort();
  // Left at its end: the merge reads from the start whatever the position.
  return stream;
}

std::string Contents(IStream* stream) {
  LARGE_INTEGER start = {};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)))
    std::abort();
  std::string bytes;
  char block[4096];
  for (;;) {
    ULONG read = 0;
    if (FAILED(stream->Read(block, sizeof(block), &read)))
      std::abort();
    if (read == 0)
      return bytes;
    bytes.append(block, read);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz_input::Split input = fuzz_input::SplitAt(data, size, kDeltaSeparator);
  CXDComPtr<IStream> base = StreamOver(input.head);
  CXDComPtr<IStream> delta = StreamOver(input.found ? input.rest : input.head);
  CXDComPtr<IStream> result = StreamOver({});
  const TicketLevel scope = static_cast<TicketLevel>(size % 3);

  BSTR errorText = nullptr;
  const HRESULT hr = MergeAndValidateTicket(base, delta, scope, result, &errorText);
  SysFreeString(errorText);

  const std::string merged = Contents(result);
  if (hr == S_PT_NO_CONFLICT && !fuzz_output::WellFormed(merged)) {
    std::fprintf(stderr, "merge succeeded but wrote no well-formed ticket:\n%s\n", merged.c_str());
    std::abort();
  }
  if (FAILED(hr) && !merged.empty()) {
    std::fprintf(stderr, "merge failed with 0x%08x but wrote:\n%s\n", static_cast<unsigned>(hr),
                 merged.c_str());
    std::abort();
  }
  return 0;
}
