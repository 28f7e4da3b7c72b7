/*
 * Exercises the IStream that CreateStreamOnHGlobal makes over a block of global memory. A test
 * gets its stream from NewStream or over a block of its own, and a StreamHolder releases it, also
 * when an assertion ends the test early. The small helpers write text, report position and size,
 * and read everything back, so that a test can compare the content with the expected bytes.
 * ReadAll moves the position, so a test that cares about the position checks it first.
 */
#include "xps/platform/com/hglobal_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "xps/platform/win32/heap.h"

namespace {

// Releases the stream it holds at the end of a test.
struct StreamHolder {
  StreamHolder() = default;
  explicit StreamHolder(IStream* s) : stream(s) {}
  // A default or moved-from holder has a null pointer and releases nothing.
  ~StreamHolder() {
    if (stream != nullptr)
      stream->Release();
  }
  // Empties the source, so that one reference is released by one holder only.
  StreamHolder(StreamHolder&& other) noexcept : stream(other.stream) { other.stream = nullptr; }
  StreamHolder(const StreamHolder&) = delete;
  StreamHolder& operator=(const StreamHolder&) = delete;
  IStream* operator->() const { return stream; }
  IStream* stream = nullptr;
};

StreamHolder NewStream() {
  StreamHolder holder;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &holder.stream));
  return holder;
}

LARGE_INTEGER Offset(LONGLONG value) {
  LARGE_INTEGER offset;
  offset.QuadPart = value;
  return offset;
}

ULARGE_INTEGER Size(ULONGLONG value) {
  ULARGE_INTEGER size;
  size.QuadPart = value;
  return size;
}

void WriteText(IStream* stream, const std::string& text) {
  ULONG written = 0;
  // A failing ASSERT leaves only this helper; the calling test runs on, marked as failed.
  ASSERT_EQ(S_OK, stream->Write(text.data(), static_cast<ULONG>(text.size()), &written));
  ASSERT_EQ(text.size(), written);
}

ULONGLONG Position(IStream* stream) {
  ULARGE_INTEGER position{};
  // A move of 0 from the current position changes nothing and reports where the stream stands.
  EXPECT_EQ(S_OK, stream->Seek(Offset(0), STREAM_SEEK_CUR, &position));
  return position.QuadPart;
}

ULONGLONG StreamSize(IStream* stream) {
  STATSTG stat{};
  EXPECT_EQ(S_OK, stream->Stat(&stat, STATFLAG_DEFAULT));
  return stat.cbSize.QuadPart;
}

// Reads everything from the start, leaving the position at the end.
std::string ReadAll(IStream* stream) {
  EXPECT_EQ(S_OK, stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr));
  std::string text;
  // Deliberately small, so that reading takes several calls: "shared text" comes as 7 bytes, then
  // 4, then 0, which ends the loop.
  char buffer[7];
  ULONG got = 0;
  do {
    EXPECT_EQ(S_OK, stream->Read(buffer, sizeof(buffer), &got));
    text.append(buffer, got);
  } while (got > 0);
  return text;
}

TEST(HGlobalStreamTest, WritesGrowTheStreamAndReadBack) {
  StreamHolder stream = NewStream();
  EXPECT_EQ(0u, StreamSize(stream.stream));
  std::string expected;
  // Many small writes: the block must grow and keep what was written before.
  for (int i = 0; i < 5000; ++i) {
    // The pieces differ by their number, so bytes lost or misplaced while the block grows show up
    // in the comparison.
    const std::string piece = "<piece n=\"" + std::to_string(i) + "\"/>";
    WriteText(stream.stream, piece);
    expected += piece;
  }
  EXPECT_EQ(expected.size(), StreamSize(stream.stream));
  EXPECT_EQ(expected.size(), Position(stream.stream));
  EXPECT_EQ(expected, ReadAll(stream.stream));
}

TEST(HGlobalStreamTest, ReadAtTheEndGivesNoBytes) {
  StreamHolder stream = NewStream();
  WriteText(stream.stream, "abc");
  char buffer[4] = {};
  // A value the call must overwrite: the 0 checked below then comes from Read.
  ULONG got = 99;
  EXPECT_EQ(S_OK, stream->Read(buffer, sizeof(buffer), &got));
  EXPECT_EQ(0u, got);
  ASSERT_EQ(S_OK, stream->Seek(Offset(1), STREAM_SEEK_SET, nullptr));
  // Four bytes are asked for and two are left after position 1: a short read is still S_OK and
  // stops at position 3. The count pointer may be null.
  EXPECT_EQ(S_OK, stream->Read(buffer, sizeof(buffer), nullptr));
  EXPECT_EQ(3u, Position(stream.stream));
  EXPECT_EQ(0, std::memcmp(buffer, "bc", 2));
}

struct SeekCase {
  LONGLONG move;
  DWORD origin;
  HRESULT result;
  // When the result is a failure this is checked against the unmoved position, not against what
  // Seek reported.
  ULONGLONG position;  // after the seek; the old position 4 when it fails
};

TEST(HGlobalStreamTest, SeekFromEachOrigin) {
  // The stream holds 10 bytes and stands at 4, so 3 from the current position gives 7, and -11
  // from the end gives -1, which is refused. The largest 64-bit move would overflow when added to
  // 4, 0x100000000 does not fit in 32 bits, and 3 is none of the three origins.
  const SeekCase cases[] = {
      {2, STREAM_SEEK_SET, S_OK, 2},
      {-1, STREAM_SEEK_CUR, S_OK, 3},
      {3, STREAM_SEEK_CUR, S_OK, 7},
      {0, STREAM_SEEK_END, S_OK, 10},
      {-10, STREAM_SEEK_END, S_OK, 0},
      {5, STREAM_SEEK_END, S_OK, 15},  // past the end is allowed
      {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 4},
      {-11, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 4},
      {0x7FFFFFFFFFFFFFFFll, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 4},
      {0x100000000ll, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 4},
      {0, 3, STG_E_INVALIDFUNCTION, 4},
  };
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "move " << c.move << " origin " << c.origin);
    StreamHolder stream = NewStream();
    WriteText(stream.stream, "0123456789");
    ASSERT_EQ(S_OK, stream->Seek(Offset(4), STREAM_SEEK_SET, nullptr));
    ULARGE_INTEGER reported{};
    EXPECT_EQ(c.result, stream->Seek(Offset(c.move), c.origin, &reported));
    if (c.result == S_OK) {
      EXPECT_EQ(c.position, reported.QuadPart);
    }
    EXPECT_EQ(c.position, Position(stream.stream));
    // Seeking past the end does not grow the stream; only a write or SetSize does.
    EXPECT_EQ(10u, StreamSize(stream.stream));
  }
}

TEST(HGlobalStreamTest, WritePastTheEndFillsTheGapWithZeros) {
  StreamHolder stream = NewStream();
  WriteText(stream.stream, "ab");
  // 3 past the end of 2 bytes is position 5, so bytes 2 to 4 become zeros and the stream is 6
  // bytes long.
  ASSERT_EQ(S_OK, stream->Seek(Offset(3), STREAM_SEEK_END, nullptr));
  WriteText(stream.stream, "z");
  // The length is given because the string would otherwise end at the first zero.
  EXPECT_EQ(std::string("ab\0\0\0z", 6), ReadAll(stream.stream));
}

TEST(HGlobalStreamTest, SetSizeCutsOrZeroExtendsAndKeepsThePosition) {
  StreamHolder stream = NewStream();
  WriteText(stream.stream, "0123456789");
  ASSERT_EQ(S_OK, stream->SetSize(Size(4)));
  // The position stays at 10, now past the end of the 4 bytes; ReadAll goes back to the start by
  // itself.
  EXPECT_EQ(10u, Position(stream.stream));
  EXPECT_EQ("0123", ReadAll(stream.stream));
  ASSERT_EQ(S_OK, stream->SetSize(Size(6)));
  // The old "45" must not come back: bytes regained by growing read as zeros.
  EXPECT_EQ(std::string("0123\0\0", 6), ReadAll(stream.stream));
  // 0x100000000 is one more than 32 bits can hold; the refusal leaves the size at 6.
  EXPECT_EQ(STG_E_MEDIUMFULL, stream->SetSize(Size(0x100000000ull)));
  EXPECT_EQ(6u, StreamSize(stream.stream));
}

TEST(HGlobalStreamTest, FailedGrowthLeavesTheStreamAsItWas) {
  StreamHolder stream = NewStream();
  WriteText(stream.stream, "kept");
  const std::string big(100000, 'x');
  // The heap is made to fail for this one write, which is far too big for the block as it stands.
  SetHeapFailuresForTesting(0, 1);
  ULONG written = 99;
  EXPECT_EQ(STG_E_MEDIUMFULL, stream->Write(big.data(), static_cast<ULONG>(big.size()), &written));
  // Turned off before the checks, so that neither they nor later tests meet a failing heap.
  SetHeapFailuresForTesting(0, 0);
  EXPECT_EQ(0u, written);
  EXPECT_EQ(4u, Position(stream.stream));
  EXPECT_EQ("kept", ReadAll(stream.stream));
}

TEST(HGlobalStreamTest, CloneSharesTheBytesWithItsOwnPosition) {
  StreamHolder stream = NewStream();
  WriteText(stream.stream, "shared");
  StreamHolder clone;
  ASSERT_EQ(S_OK, stream->Clone(&clone.stream));
  // A clone starts at the position the original had when it was cloned, here the end, so its write
  // appends.
  EXPECT_EQ(6u, Position(clone.stream));
  WriteText(clone.stream, " text");
  EXPECT_EQ(6u, Position(stream.stream));
  EXPECT_EQ("shared text", ReadAll(stream.stream));
  // The block outlives the original as long as a clone is held.
  stream.stream->Release();
  // The reference has just been given up by hand; without the null the holder would release it a
  // second time.
  stream.stream = nullptr;
  EXPECT_EQ("shared text", ReadAll(clone.stream));
}

TEST(HGlobalStreamTest, CopyToAnotherStreamAndIntoItsOwnClone) {
  StreamHolder stream = NewStream();
  const std::string text(150000, 'q');  // more than one copy chunk
  WriteText(stream.stream, text);
  StreamHolder target = NewStream();
  ASSERT_EQ(S_OK, stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr));
  ULARGE_INTEGER read{}, written{};
  // Asks for more than there is: the copy ends with the source and reports the 150,000 bytes
  // really moved.
  EXPECT_EQ(S_OK, stream->CopyTo(target.stream, Size(~0ull), &read, &written));
  EXPECT_EQ(text.size(), read.QuadPart);
  EXPECT_EQ(text.size(), written.QuadPart);
  EXPECT_EQ(text, ReadAll(target.stream));

  // Copying into a clone over the same block appends while the block moves.
  StreamHolder clone;
  ASSERT_EQ(S_OK, stream->Clone(&clone.stream));
  // The clone must stand at the end and the source at the start, or the copy would overwrite the
  // text it is reading.
  ASSERT_EQ(S_OK, clone->Seek(Offset(0), STREAM_SEEK_END, nullptr));
  ASSERT_EQ(S_OK, stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr));
  // The count is limited to the original length because the source itself grows with what is
  // written into the clone.
  EXPECT_EQ(S_OK, stream->CopyTo(clone.stream, Size(text.size()), &read, &written));
  EXPECT_EQ(text + text, ReadAll(stream.stream));
}

TEST(HGlobalStreamTest, OverACallersBlockThatStaysTheCallers) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
  ASSERT_NE(nullptr, block);
  std::memcpy(GlobalLock(block), "hello", 5);
  GlobalUnlock(block);
  {
    StreamHolder stream;
    // FALSE keeps the block with the caller: releasing the stream leaves it allocated, and the
    // test frees it at the end.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(block, FALSE, &stream.stream));
    EXPECT_EQ(5u, StreamSize(stream.stream));
    EXPECT_EQ(0u, Position(stream.stream));
    EXPECT_EQ("hello", ReadAll(stream.stream));
    // ReadAll left the position at 5, so this appends and the block grows to 11 bytes.
    WriteText(stream.stream, " world");
    HGLOBAL found = nullptr;
    EXPECT_EQ(S_OK, GetHGlobalFromStream(stream.stream, &found));
    // The handle is still the caller's own after the block has grown.
    EXPECT_EQ(block, found);
  }
  // Released without freeing: the block holds what the stream wrote.
  ASSERT_EQ(11u, GlobalSize(block));
  EXPECT_EQ(0, std::memcmp(GlobalLock(block), "hello world", 11));
  EXPECT_EQ(nullptr, GlobalFree(block));
}

TEST(HGlobalStreamTest, AnswersTheStreamInterfacesOnly) {
  StreamHolder stream = NewStream();
  const IID* answered[] = {&IID_IUnknown, &IID_ISequentialStream, &IID_IStream};
  for (const IID* iid : answered) {
    void* found = nullptr;
    EXPECT_EQ(S_OK, stream->QueryInterface(*iid, &found));
    ASSERT_NE(nullptr, found);
    // Gives back the reference QueryInterface added; the holder releases only the first one.
    static_cast<IUnknown*>(found)->Release();
  }
  // Any non-null value will do, to show that the refused query sets the pointer to null.
  void* found = &found;
  EXPECT_EQ(E_NOINTERFACE, stream->QueryInterface(IID_IClassFactory, &found));
  EXPECT_EQ(nullptr, found);
  EXPECT_EQ(E_POINTER, stream->QueryInterface(IID_IStream, nullptr));
}

TEST(HGlobalStreamTest, RefusesNullArguments) {
  EXPECT_EQ(E_INVALIDARG, CreateStreamOnHGlobal(nullptr, TRUE, nullptr));
  StreamHolder stream = NewStream();
  ULONG count = 0;
  EXPECT_EQ(STG_E_INVALIDPOINTER, stream->Read(nullptr, 1, &count));
  EXPECT_EQ(STG_E_INVALIDPOINTER, stream->Write(nullptr, 1, &count));
  EXPECT_EQ(STG_E_INVALIDPOINTER, stream->Stat(nullptr, STATFLAG_DEFAULT));
  EXPECT_EQ(STG_E_INVALIDPOINTER, stream->Clone(nullptr));
  EXPECT_EQ(STG_E_INVALIDPOINTER, stream->CopyTo(nullptr, Size(1), nullptr, nullptr));
  HGLOBAL block = nullptr;
  EXPECT_EQ(E_INVALIDARG, GetHGlobalFromStream(nullptr, &block));
  EXPECT_EQ(E_INVALIDARG, GetHGlobalFromStream(stream.stream, nullptr));
}

TEST(HGlobalStreamTest, StatDescribesAnUnnamedStream) {
  StreamHolder stream = NewStream();
  WriteText(stream.stream, "12345");
  STATSTG stat;
  // Filled with a pattern first, so that the null name and the type seen below must have been
  // written by Stat.
  std::memset(&stat, 0xAB, sizeof(stat));
  ASSERT_EQ(S_OK, stream->Stat(&stat, STATFLAG_DEFAULT));
  EXPECT_EQ(nullptr, stat.pwcsName);
  EXPECT_EQ(static_cast<DWORD>(STGTY_STREAM), stat.type);
  EXPECT_EQ(5u, stat.cbSize.QuadPart);
}

}  // namespace
