// Wall time of one print-ticket merge of two tickets of about the same number of elements.
//
// usage: ticket_merge_bench [ELEMENTS [REPEAT]]   (default 2000 elements, 9 repeats)
//
// The base holds features with their option, some options with a scored property, and
// parameter initialisers; the delta names the same features and parameters and changes a
// third of the options, a third of the scored values and every parameter, so that the
// merge walks every node and replaces nodes at every depth. The merge is one of the
// document level, so that the scope filter walks the result as well. Prints the median and
// the fastest run in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/ticket_merge.h"
#include "xps/platform/com/hglobal_stream.h"

namespace {

const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
    "printschemaframework\" xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/"
    "printschemakeywords\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\">";

// A ticket of about `elements` elements: one in sixteen a parameter initialiser or its
// value, the rest features with their option, every fourth option with a scored property
// and its value (2.5 elements a feature). The delta (variant 1) changes what it says.
std::string Ticket(int elements, int variant) {
  const int parameters = elements / 16;
  const int features = (elements - 2 * parameters) * 2 / 5;
  std::string text = kHead;
  for (int i = 0; i < features; ++i) {
    const std::string n = std::to_string(i);
    const bool scored = i % 4 == 0;
    const bool otherOption = variant == 1 && i % 3 == 0;
    const bool otherValue = variant == 1 && i % 3 == 1;
    text += "<psf:Feature name=\"psk:Feature" + n + "\"><psf:Option name=\"psk:Option" +
            (otherOption ? "B" : "A") + "\">";
    if (scored) {
      text += "<psf:ScoredProperty name=\"psk:Score" + n +
              "\"><psf:Value xsi:type=\"xsd:integer\">" + (otherValue ? "2" : "1") +
              "</psf:Value></psf:ScoredProperty>";
    }
    text += "</psf:Option></psf:Feature>";
  }
  for (int i = 0; i < parameters; ++i) {
    text += "<psf:ParameterInit name=\"psk:Parameter" + std::to_string(i) +
            "\"><psf:Value xsi:type=\"xsd:integer\">" + std::to_string(i + variant) +
            "</psf:Value></psf:ParameterInit>";
  }
  return text + "</psf:PrintTicket>";
}

CXDComPtr<IStream> StreamOf(const std::string& text) {
  CXDComPtr<IStream> stream;
  ULONG written = 0;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) ||
      FAILED(stream->Write(text.data(), static_cast<ULONG>(text.size()), &written))) {
    std::fprintf(stderr, "cannot make a memory stream\n");
    std::exit(1);
  }
  return stream;
}

// One merge, in milliseconds.
double TimeOneMerge(IStream* base, IStream* delta) {
  CXDComPtr<IStream> result = StreamOf("");
  BSTR errorText = nullptr;
  const auto start = std::chrono::steady_clock::now();
  const HRESULT hr = MergeAndValidateTicket(base, delta, kTicketLevelDocument, result, &errorText);
  const auto end = std::chrono::steady_clock::now();
  SysFreeString(errorText);
  if (hr != S_PT_NO_CONFLICT) {
    std::fprintf(stderr, "the merge failed: 0x%08x\n", static_cast<unsigned>(hr));
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int elements = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int repeat = argc > 2 ? std::atoi(argv[2]) : 9;
  if (elements < 10 || repeat < 1) {
    std::fprintf(stderr, "usage: ticket_merge_bench [ELEMENTS>=10 [REPEAT>=1]]\n");
    return 2;
  }
  CXDComPtr<IStream> base = StreamOf(Ticket(elements, 0));
  CXDComPtr<IStream> delta = StreamOf(Ticket(elements, 1));
  std::vector<double> times;
  for (int i = 0; i < repeat; ++i)
    times.push_back(TimeOneMerge(base, delta));
  std::sort(times.begin(), times.end());
  std::printf("merge of two %d-element tickets: median %.2f ms, fastest %.2f ms (%d runs)\n",
              elements, times[times.size() / 2], times.front(), repeat);
  return 0;
}
