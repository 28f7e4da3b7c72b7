/*
 * Feeds bytes to a SAX reader from memory and writes its callbacks down as lines of text.
 * ParseBytes wraps the bytes in a MemoryStream and hands it to ParseStream, where a new reader
 * pulls through Read and pushes what it finds into the handler. Read settles how many bytes to
 * give and leaves filling them to the virtual Produce, so a derived stream can make its content on
 * demand. Recorder's callbacks format a line and pass it to Record, which alone applies the
 * planned failure.
 */
#include "tests/platform/msxml/sax_recorder_fixture.h"

#include <algorithm>
#include <cstring>

#include "xps/platform/com/create_instance.h"

// The size is taken before the bytes are moved away. That holds because size_ is declared ahead of
// bytes_ in the class; members are initialised in declaration order.
MemoryStream::MemoryStream(std::string bytes, ULONG chunk)
    : size_(bytes.size()), bytes_(std::move(bytes)), chunk_(chunk) {}

void MemoryStream::FailAt(size_t offset, HRESULT failure) {
  fail_at_ = offset;
  failure_ = failure;
}

// Checks no bounds: Read keeps offset plus count within size_.
size_t MemoryStream::Produce(char* into, size_t offset, size_t count) {
  std::memcpy(into, bytes_.data() + offset, count);
  return count;
}

HRESULT MemoryStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  // Noted before any limit is applied, so it shows what the caller asked for, not what it got.
  largest_request_ = std::max(largest_request_, cb);
  *pcbRead = 0;
  if (position_ >= fail_at_)
    return failure_;
  size_t count = std::min<size_t>({cb, chunk_, size_ - position_});
  // Bytes ahead of the failing offset are still delivered. With position 20, a failure at 22 and 5
  // bytes available, this call gives 2 and the next one fails.
  if (fail_at_ > position_)
    count = std::min(count, fail_at_ - position_);
  Produce(static_cast<char*>(pv), position_, count);
  position_ += count;
  *pcbRead = static_cast<ULONG>(count);
  // S_FALSE marks any short read, including one cut by the chunk size, so it does not by itself
  // mean the end.
  return count < cb ? S_FALSE : S_OK;
}

RepeatedByteStream::RepeatedByteStream(std::string head,
                                       size_t count,
                                       char filler,
                                       std::string tail)
    : MemoryStream(std::string()),
      head_(std::move(head)),
      count_(count),
      filler_(filler),
      tail_(std::move(tail)) {
  // The base was built from an empty string, and Read would report the end at once if its size
  // stayed 0.
  size_ = head_.size() + count_ + tail_.size();
}

// With head "ab", 5 fillers and tail "c", body_end is 7. Asked for 7 bytes from offset 1, it
// copies "b", fills a run of min(6, 5) = 5, then copies "c".
size_t RepeatedByteStream::Produce(char* into, size_t offset, size_t count) {
  const size_t body_end = head_.size() + count_;
  for (size_t i = 0; i < count;) {
    const size_t at = offset + i;
    if (at < head_.size()) {
      into[i++] = head_[at];
    } else if (at < body_end) {
      const size_t run = std::min(count - i, body_end - at);
      std::memset(into + i, filler_, run);
      i += run;
    } else {
      into[i++] = tail_[at - body_end];
    }
  }
  return count;
}

// Answers S_OK even for a short read or at the end, unlike MemoryStream; only a count of 0 tells
// the end.
HRESULT IStreamOnly::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  const size_t count = std::min<size_t>(cb, bytes_.size() - position_);
  std::memcpy(pv, bytes_.data() + position_, count);
  position_ += count;
  *pcbRead = static_cast<ULONG>(count);
  return S_OK;
}

HRESULT Recorder::Record(std::string event) {
  // Compared before the push, when the size equals the 0-based number of this event. The failing
  // event is recorded too.
  const bool fail = events.size() == fail_at_;
  events.push_back(std::move(event));
  return fail ? failure_ : S_OK;
}

HRESULT Recorder::startDocument() {
  return Record("startDocument");
}

HRESULT Recorder::endDocument() {
  return Record("endDocument");
}

HRESULT Recorder::startPrefixMapping(const WCHAR* prefix,
                                     int prefixLength,
                                     const WCHAR* uri,
                                     int uriLength) {
  return Record("map " + xps_test::Utf8Of(prefix, prefixLength) + "=" +
                xps_test::Utf8Of(uri, uriLength));
}

HRESULT Recorder::endPrefixMapping(const WCHAR* prefix, int prefixLength) {
  return Record("unmap " + xps_test::Utf8Of(prefix, prefixLength));
}

HRESULT Recorder::startElement(const WCHAR* uri,
                               int uriLength,
                               const WCHAR* local,
                               int localLength,
                               const WCHAR* qName,
                               int qNameLength,
                               ISAXAttributes* attributes) {
  std::string event = "start {" + xps_test::Utf8Of(uri, uriLength) + "}" +
                      xps_test::Utf8Of(local, localLength) + " " +
                      xps_test::Utf8Of(qName, qNameLength) + " [";
  int count = 0;
  // A failure here or in the loop returns before Record, so the element leaves no event and takes
  // no number.
  RETURN_IF_FAILED(attributes->getLength(&count));
  for (int i = 0; i < count; ++i) {
    // Order of the parts: namespace URI, local name, qualified name, value. An attribute p:y='2'
    // with p bound to u is written as p:y{u}y=2.
    const WCHAR* parts[4];
    int lengths[4];
    RETURN_IF_FAILED(attributes->getName(i, &parts[0], &lengths[0], &parts[1], &lengths[1],
                                         &parts[2], &lengths[2]));
    RETURN_IF_FAILED(attributes->getValue(i, &parts[3], &lengths[3]));
    if (i > 0)
      event += " ";
    event += xps_test::Utf8Of(parts[2], lengths[2]) + "{" + xps_test::Utf8Of(parts[0], lengths[0]) +
             "}" + xps_test::Utf8Of(parts[1], lengths[1]) + "=" +
             xps_test::Utf8Of(parts[3], lengths[3]);
  }
  return Record(event + "]");
}

HRESULT Recorder::endElement(const WCHAR* uri,
                             int uriLength,
                             const WCHAR* local,
                             int localLength,
                             const WCHAR* qName,
                             int qNameLength) {
  return Record("end {" + xps_test::Utf8Of(uri, uriLength) + "}" +
                xps_test::Utf8Of(local, localLength) + " " + xps_test::Utf8Of(qName, qNameLength));
}

HRESULT Recorder::characters(const WCHAR* text, int length) {
  return Record("chars " + xps_test::Utf8Of(text, length));
}

HRESULT Recorder::ignorableWhitespace(const WCHAR* text, int length) {
  return Record("space " + xps_test::Utf8Of(text, length));
}

HRESULT Recorder::processingInstruction(const WCHAR* target,
                                        int targetLength,
                                        const WCHAR* data,
                                        int dataLength) {
  return Record("pi " + xps_test::Utf8Of(target, targetLength) + " " +
                xps_test::Utf8Of(data, dataLength));
}

HRESULT Recorder::skippedEntity(const WCHAR* name, int length) {
  return Record("skipped " + xps_test::Utf8Of(name, length));
}

std::vector<std::string> Recorder::Markup() const {
  std::vector<std::string> markup;
  for (const std::string& event : events) {
    const bool text = event.rfind("chars ", 0) == 0;
    // Looks at the last line kept, not at the previous event, so text on both sides of a dropped
    // event joins: "chars a", a pi, "chars b" give "chars ab".
    if (text && !markup.empty() && markup.back().rfind("chars ", 0) == 0) {
      markup.back() += event.substr(6);
    } else if (text || event.rfind("start ", 0) == 0 || event.rfind("end ", 0) == 0) {
      markup.push_back(event);
    }
  }
  return markup;
}

HRESULT ParseStream(ISequentialStream* stream, ISAXContentHandler* handler) {
  ISAXXMLReader* raw = nullptr;
  RETURN_IF_FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                    reinterpret_cast<void**>(&raw)));
  SaxComOwner<ISAXXMLReader> reader(raw);
  RETURN_IF_FAILED(reader->putContentHandler(handler));
  // The VARIANT only borrows the stream: no reference is added, so VariantClear must not be called
  // on it, and the caller has to keep the stream alive until parse returns.
  VARIANT input;
  VariantInit(&input);
  input.vt = VT_UNKNOWN;
  input.punkVal = stream;
  return reader->parse(input);
}

HRESULT ParseBytes(const std::string& bytes, ISAXContentHandler* handler, ULONG chunk) {
  // The stream stays inside this function, so a test that needs FailAt or the read counters makes
  // its own and calls ParseStream.
  SaxComOwner<MemoryStream> stream(new MemoryStream(bytes, chunk));
  return ParseStream(stream.get(), handler);
}
