/*
 * Checks how wide text becomes UTF-8 and how the bytes reach two kinds of stream. The conversion
 * is tested on its own through CXDUtf8Buffer, then through WriteUtf8ToStream and
 * WriteUtf8ToPrintStream. RecordingStream stands in for the sequential stream and can be set to
 * take few bytes or none, so a test sets its fields before the write and reads back its content
 * and call count. FakeWriteStream plays the same part for the print stream.
 */
#include "xps/filter/framework/utf8_output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_com_object.h"
#include "tests/support/fake_write_stream.h"
#include "xps/filter/framework/utf8_buffer.h"

namespace {

using xps_test::ComRef;
using xps_test::FakeWriteStream;

// An ISequentialStream that records what is written, taking at most `limit` bytes a call.
class RecordingStream : public xps_test::FakeComObject<ISequentialStream> {
 public:
  static ComRef<RecordingStream> Create() {
    return ComRef<RecordingStream>::Adopt(new RecordingStream());
  }
  HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Write(const void* pv, ULONG cb, ULONG* written) override {
    ++calls;
    // A limit of 0 means no cap. With limit 4 and 10 bytes to write, successive calls take 4, 4
    // and 2.
    const ULONG count = limit > 0 && cb > limit ? limit : cb;
    content.append(static_cast<const char*>(pv), count);
    *written = stall ? 0 : count;
    return S_OK;
  }
  std::string content;
  int calls = 0;
  ULONG limit = 0;
  bool stall = false;
};

// The expected bytes are a std::string built from a literal, so a case cannot hold a NUL: the text
// would end there.
struct Utf8Case {
  const char16_t* text;
  std::string bytes;
};

TEST(Utf8BufferTest, ConvertsToUtf8WithoutTerminator) {
  const Utf8Case cases[] = {
      {u"abc", "abc"},
      {u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
      {u"\U0001F600x", "\xF0\x9F\x98\x80x"},  // a surrogate pair: one 4-byte sequence
      {u"a\xD800"
       u"b",
       "a\xEF\xBF\xBD"
       "b"},                                          // lone high surrogate
      {u"\xDC00", "\xEF\xBF\xBD"},                    // lone low surrogate
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a pair in the wrong order
  };
  for (const Utf8Case& c : cases) {
    CXDWideString text(c.text);
    CXDUtf8Buffer buffer(&text);
    const BYTE* bytes = nullptr;
    ULONG count = 0;
    ASSERT_EQ(buffer.Convert(&bytes, &count), S_OK);
    // The string is built from the pointer and the count because the converted bytes are not
    // promised a terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), count), c.bytes);
  }
}

TEST(Utf8BufferTest, Failures) {
  CXDWideString empty(u"");
  CXDUtf8Buffer buffer(&empty);
  const BYTE* bytes = nullptr;
  ULONG count = 0;
  // Empty text is a failure here even though both out pointers are valid, and the writers below
  // treat that result differently.
  EXPECT_EQ(buffer.Convert(&bytes, &count), E_FAIL);
  EXPECT_EQ(buffer.Convert(nullptr, &count), E_POINTER);
  EXPECT_EQ(buffer.Convert(&bytes, nullptr), E_POINTER);
  try {
    CXDUtf8Buffer none(nullptr);
    // Reached when the constructor accepts null, which would otherwise let the test pass without
    // checking anything.
    ADD_FAILURE();
  } catch (const CXDException& e) {
    EXPECT_EQ(e.GetHResult(), E_POINTER);
  }
}

TEST(WriteUtf8Test, WritesTheByteCountNotTheCharacterCount) {
  // The text has 10 UTF-16 units (3 + 2 + 1 + 4) but 13 UTF-8 bytes (3 + 4 + 2 + 4). A writer that
  // passed the unit count would lose the last three bytes, "/a>".
  CXDWideString text(u"<a>\U0001F600\u00E9</a>");
  auto sequential = RecordingStream::Create();
  EXPECT_EQ(WriteUtf8ToStream(&text, sequential), S_OK);
  EXPECT_EQ(sequential->content, "<a>\xF0\x9F\x98\x80\xC3\xA9</a>");
  EXPECT_EQ(sequential->calls, 1);
  auto print = FakeWriteStream::Create();
  EXPECT_EQ(WriteUtf8ToPrintStream(&text, print), S_OK);
  EXPECT_EQ(print->content(), "<a>\xF0\x9F\x98\x80\xC3\xA9</a>");
  EXPECT_EQ(print->content().substr(0, 3), "<a>") << "no byte-order mark";
}

// The sequential writer passes on the E_FAIL of the empty conversion and never touches the stream,
// while the print writer counts empty text as success with nothing written.
TEST(WriteUtf8Test, EmptyTextDiffersBetweenTheTwoStreams) {
  CXDWideString empty(u"");
  auto sequential = RecordingStream::Create();
  EXPECT_EQ(WriteUtf8ToStream(&empty, sequential), E_FAIL);
  EXPECT_EQ(sequential->calls, 0);
  auto print = FakeWriteStream::Create();
  EXPECT_EQ(WriteUtf8ToPrintStream(&empty, print), S_OK);
  EXPECT_EQ(print->content(), "");
}

TEST(WriteUtf8Test, NullArguments) {
  CXDWideString text(u"x");
  auto sequential = RecordingStream::Create();
  auto print = FakeWriteStream::Create();
  EXPECT_EQ(WriteUtf8ToStream(nullptr, sequential), E_POINTER);
  EXPECT_EQ(WriteUtf8ToStream(&text, nullptr), E_POINTER);
  EXPECT_EQ(WriteUtf8ToPrintStream(nullptr, print), E_POINTER);
  EXPECT_EQ(WriteUtf8ToPrintStream(&text, nullptr), E_POINTER);
}

TEST(WriteUtf8Test, ShortWritesAreContinuedAndStalledOnesFail) {
  CXDWideString text(u"0123456789");
  auto sequential = RecordingStream::Create();
  sequential->limit = 4;
  EXPECT_EQ(WriteUtf8ToStream(&text, sequential), S_OK);
  EXPECT_EQ(sequential->content, "0123456789");
  // Ten bytes at four a call need three calls, each starting where the last one stopped.
  EXPECT_EQ(sequential->calls, 3);

  auto stalled = RecordingStream::Create();
  // The stream answers S_OK but reports zero bytes. The writer has to give up on that, since
  // retrying without progress would loop forever.
  stalled->stall = true;
  EXPECT_EQ(WriteUtf8ToStream(&text, stalled), E_FAIL);

  auto print = FakeWriteStream::Create();
  print->FailWritesAfter(4, STG_E_MEDIUMFULL);
  // The stream's own error code comes back unchanged instead of a general failure.
  EXPECT_EQ(WriteUtf8ToPrintStream(&text, print), STG_E_MEDIUMFULL);
}

}  // namespace
