#include "xps/filter/framework/sax_writer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/support/chunk_recording_write_stream.h"
#include "xps/filter/framework/com_ptr.h"

namespace {

using xps_test::ChunkRecordingWriteStream;
using xps_test::ComRef;
using Sizes = std::vector<ULONG>;

CXDComPtr<CXDSaxWriter> NewWriter() {
  CXDComPtr<CXDSaxWriter> writer;
  writer.Attach(new CXDSaxWriter());
  return writer;
}

// A text of n bytes of UTF-8, made of a letter that changes with each piece.
CXDWideString Piece(size_t bytes, int index) {
  std::u16string text(bytes, static_cast<char16_t>(u'a' + index % 26));
  return CXDWideString(text.c_str());
}

struct FlushCase {
  const char* name;
  Sizes pieces;
  Sizes before_end;  // writes that reached the stream while the pieces were written
  Sizes after_end;   // every write once endDocument has run
};

const FlushCase kFlushCases[] = {
    {"ten pieces of 10,000", Sizes(10, 10000), {60000}, {60000, 40000}},
    {"a piece larger than the buffer while 100 wait", {100, 70000}, {100, 70000}, {100, 70000}},
    {"exactly 64 KiB on an empty buffer", {65536}, {}, {65536}},
    {"64 KiB less one, then one", {65535, 1}, {}, {65536}},
    {"exactly 64 KiB, then one byte over", {65536, 1}, {65536}, {65536, 1}},
    {"one byte, then exactly 64 KiB", {1, 65536}, {1}, {1, 65536}},
    {"one byte over the buffer on an empty buffer", {65537}, {65537}, {65537}},
    {"small pieces only", {10, 20, 30}, {}, {60}},
};

// Both ways in: a framework string, and a text the handler holds with its length.
TEST(SaxWriterTest, FlushesAtTheBufferBoundaries) {
  for (const bool asView : {false, true}) {
    for (const FlushCase& c : kFlushCases) {
      SCOPED_TRACE(std::string(c.name) + (asView ? ", as a view" : ""));
      auto writer = NewWriter();
      auto stream = ChunkRecordingWriteStream::Create();
      std::string expected;
      for (size_t i = 0; i < c.pieces.size(); ++i) {
        CXDWideString text = Piece(c.pieces[i], static_cast<int>(i));
        expected += std::string(c.pieces[i], static_cast<char>('a' + i % 26));
        const std::u16string_view view(text.GetBuffer(), c.pieces[i]);
        ASSERT_EQ(asView ? writer->WriteText(view, stream.get())
                         : writer->WriteString(&text, stream.get()),
                  S_OK);
      }
      EXPECT_EQ(stream->writes(), c.before_end);
      ASSERT_EQ(writer->endDocument(), S_OK);
      EXPECT_EQ(stream->writes(), c.after_end);
      EXPECT_EQ(stream->content(), expected);
    }
  }
}

TEST(SaxWriterTest, CountsBytesOfUtf8NotCharacters) {
  auto writer = NewWriter();
  auto stream = ChunkRecordingWriteStream::Create();
  // 32,768 two-byte characters fill the buffer exactly; one more character flushes it.
  CXDWideString full(std::u16string(32768, u'\u00e9').c_str());
  CXDWideString one(u"\U00010348");
  ASSERT_EQ(writer->WriteString(&full, stream.get()), S_OK);
  EXPECT_TRUE(stream->writes().empty());
  ASSERT_EQ(writer->WriteString(&one, stream.get()), S_OK);
  ASSERT_EQ(writer->endDocument(), S_OK);
  EXPECT_EQ(stream->writes(), (Sizes{65536, 4}));
  EXPECT_EQ(stream->content().substr(65536), "\xF0\x90\x8D\x88");
}

TEST(SaxWriterTest, RefusesEmptyAndMissingArguments) {
  auto writer = NewWriter();
  auto stream = ChunkRecordingWriteStream::Create();
  CXDWideString empty(u"");
  CXDWideString text(u"x");
  EXPECT_EQ(writer->WriteString(&empty, stream.get()), E_FAIL);
  EXPECT_EQ(writer->WriteString(nullptr, stream.get()), E_POINTER);
  EXPECT_EQ(writer->WriteString(&text, nullptr), E_POINTER);
  EXPECT_EQ(writer->WriteText(u"", stream.get()), E_FAIL);
  EXPECT_EQ(writer->WriteText(u"x", nullptr), E_POINTER);
  // Nothing changed: the writer still works.
  ASSERT_EQ(writer->WriteString(&text, stream.get()), S_OK);
  ASSERT_EQ(writer->endDocument(), S_OK);
  EXPECT_EQ(stream->content(), "x");
}

TEST(SaxWriterTest, EndDocumentWithNothingBufferedWritesNothing) {
  auto writer = NewWriter();
  EXPECT_EQ(writer->endDocument(), S_OK);
}

// A part whose bytes did not all reach the stream must never end in success.
TEST(SaxWriterTest, AFailedOrShortWriteSurfacesAndSticks) {
  const HRESULT failure = MakeHresult(0x80070070u);
  const struct {
    const char* name;
    size_t failing_call;
    bool short_write;
    size_t pieces;
    size_t failing_piece;  // the WriteString that first answers the failure; pieces: endDocument
    HRESULT expected;
  } cases[] = {
      {"flush in the middle fails", 0, false, 8, 6, failure},
      {"flush in the middle is short", 0, true, 8, 6, E_FAIL},
      {"flush at endDocument fails", 0, false, 3, 3, failure},
      {"flush at endDocument is short", 0, true, 3, 3, E_FAIL},
      {"second flush fails", 1, false, 20, 12, failure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto writer = NewWriter();
    auto stream = ChunkRecordingWriteStream::Create();
    if (c.short_write)
      stream->ShortCall(c.failing_call, 10);
    else
      stream->FailCall(c.failing_call, failure);
    for (size_t i = 0; i < c.pieces; ++i) {
      CXDWideString text = Piece(10000, static_cast<int>(i));
      EXPECT_EQ(writer->WriteString(&text, stream.get()), i < c.failing_piece ? S_OK : c.expected)
          << i;
    }
    EXPECT_EQ(writer->endDocument(), c.expected);
    // Nothing is written after the failure.
    EXPECT_EQ(stream->calls(), c.failing_call + 1);
  }
}

TEST(SaxWriterTest, AFailedDirectWriteOfALargePieceSurfaces) {
  auto writer = NewWriter();
  auto stream = ChunkRecordingWriteStream::Create();
  stream->ShortCall(0, 5);
  CXDWideString large = Piece(70000, 0);
  EXPECT_EQ(writer->WriteString(&large, stream.get()), E_FAIL);
  EXPECT_EQ(writer->endDocument(), E_FAIL);
}

// Bytes buffered for one stream go to that stream, even when the next text is for
// another one.
TEST(SaxWriterTest, BufferedBytesNeverReachAnotherStream) {
  auto writer = NewWriter();
  auto first = ChunkRecordingWriteStream::Create();
  auto second = ChunkRecordingWriteStream::Create();
  CXDWideString a(u"first page");
  CXDWideString b(u"second page");
  ASSERT_EQ(writer->WriteString(&a, first.get()), S_OK);
  ASSERT_EQ(writer->WriteString(&b, second.get()), S_OK);
  EXPECT_EQ(first->content(), "first page");
  EXPECT_EQ(second->content(), "");
  ASSERT_EQ(writer->endDocument(), S_OK);
  EXPECT_EQ(first->content(), "first page");
  EXPECT_EQ(second->content(), "second page");
  // A large piece for another stream: what waits goes to its own stream first.
  ASSERT_EQ(writer->WriteString(&a, first.get()), S_OK);
  CXDWideString large = Piece(70000, 1);
  ASSERT_EQ(writer->WriteString(&large, second.get()), S_OK);
  EXPECT_EQ(first->content(), "first pagefirst page");
  EXPECT_EQ(second->content().size(), std::string("second page").size() + 70000);
}

TEST(SaxWriterTest, AnswersAsAContentHandler) {
  auto writer = NewWriter();
  ComRef<ISAXContentHandler> handler;
  EXPECT_EQ(writer->QueryInterface(IID_ISAXContentHandler, handler.PutVoid()), S_OK);
  void* other = nullptr;
  EXPECT_EQ(writer->QueryInterface(IID_ISAXAttributes, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

}  // namespace
