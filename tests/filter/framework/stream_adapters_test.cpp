// The COM streams over a part's read stream: CXDSequentialStream and CXDIStreamAdapter.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_read_stream.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/istream_adapter.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/platform/com/task_memory.h"

namespace {

using xps_test::ComRef;
using xps_test::FakeReadStream;

// A read stream that counts its seeks and can be told to fail them.
class SeekCountingStream : public FakeReadStream {
 public:
  explicit SeekCountingStream(std::string bytes) : FakeReadStream(std::move(bytes)) {}
  static ComRef<SeekCountingStream> Create(std::string bytes) {
    return ComRef<SeekCountingStream>::Adopt(new SeekCountingStream(std::move(bytes)));
  }
  HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) override {
    ++seeks;
    if (FAILED(seekFailure))
      return seekFailure;
    return FakeReadStream::Seek(move, origin, position);
  }
  int seeks = 0;
  HRESULT seekFailure = S_OK;
};

CXDComPtr<IStream> MakeAdapter(IPrintReadStream* stream) {
  CXDComPtr<IStream> adapter;
  EXPECT_EQ(CXDIStreamAdapter::Create(stream, adapter.Put()), S_OK);
  return adapter;
}

TEST(SequentialStreamTest, ReadsThePartToItsEnd) {
  auto part = FakeReadStream::Create("abcdef");
  part->LimitReadSize(4);
  CXDComPtr<ISequentialStream> stream;
  ASSERT_EQ(CXDSequentialStream::Create(part, stream.Put()), S_OK);
  char buffer[8] = {};
  ULONG read = 99;
  EXPECT_EQ(stream->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(stream->Read(buffer + 4, 4, &read), S_OK);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(std::string(buffer), "abcdef");
  EXPECT_EQ(stream->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 0u);  // the end is a read of 0 bytes
  EXPECT_EQ(stream->Read(buffer, 8, nullptr), S_OK);
  EXPECT_EQ(stream->Write("x", 1, &read), E_NOTIMPL);
}

TEST(SequentialStreamTest, PassesReadFailuresOn) {
  auto part = FakeReadStream::Create("abcdef");
  part->FailReadsAfter(2, E_ACCESSDENIED);
  CXDComPtr<ISequentialStream> stream;
  ASSERT_EQ(CXDSequentialStream::Create(part, stream.Put()), S_OK);
  char buffer[8];
  ULONG read = 0;
  EXPECT_EQ(stream->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(stream->Read(buffer, 8, &read), E_ACCESSDENIED);
}

TEST(SequentialStreamTest, AnswersOnlySequentialStreamAndUnknown) {
  auto part = FakeReadStream::Create("");
  CXDComPtr<ISequentialStream> stream;
  ASSERT_EQ(CXDSequentialStream::Create(part, stream.Put()), S_OK);
  void* out = &out;
  EXPECT_EQ(stream->QueryInterface(IID_IStream, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(stream->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  CXDComPtr<IUnknown> unknown;
  EXPECT_EQ(stream.QueryInterface(unknown), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(stream.Get()));
}

TEST(SequentialStreamTest, HoldsThePartStreamForItsLifetime) {
  auto part = FakeReadStream::Create("x");
  const ULONG before = part->References();
  CXDComPtr<ISequentialStream> stream;
  ASSERT_EQ(CXDSequentialStream::Create(part, stream.Put()), S_OK);
  EXPECT_EQ(part->References(), before + 1);
  stream.Reset();
  EXPECT_EQ(part->References(), before);
  EXPECT_EQ(CXDSequentialStream::Create(nullptr, stream.Put()), E_POINTER);
  EXPECT_EQ(CXDSequentialStream::Create(part, nullptr), E_POINTER);
}

TEST(IStreamAdapterTest, ReadChecksItsPointersAndAnswersAZeroCount) {
  auto part = FakeReadStream::Create("abc");
  auto adapter = MakeAdapter(part);
  char buffer[4] = {};
  ULONG read = 77;
  EXPECT_EQ(adapter->Read(buffer, 0, &read), S_OK);
  EXPECT_EQ(read, 0u) << "a zero count must still report 0 bytes read";
  EXPECT_EQ(part->position(), 0u);
  EXPECT_EQ(adapter->Read(buffer, 3, nullptr), E_POINTER);
  EXPECT_EQ(adapter->Read(nullptr, 3, &read), E_POINTER);
  EXPECT_EQ(adapter->Read(buffer, 3, &read), S_OK);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(std::string(buffer), "abc");
}

TEST(IStreamAdapterTest, SeekReportsTheNewPosition) {
  auto part = FakeReadStream::Create("0123456789");
  auto adapter = MakeAdapter(part);
  LARGE_INTEGER move;
  move.QuadPart = 4;
  ULARGE_INTEGER position;
  position.QuadPart = 0;
  EXPECT_EQ(adapter->Seek(move, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 4u);
  move.QuadPart = -1;
  EXPECT_EQ(adapter->Seek(move, STREAM_SEEK_END, nullptr), S_OK);
  EXPECT_EQ(part->position(), 9u);
  move.QuadPart = -100;
  position.QuadPart = 55;
  EXPECT_EQ(adapter->Seek(move, STREAM_SEEK_CUR, &position), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(position.QuadPart, 55u);
}

TEST(IStreamAdapterTest, StatMeasuresOnceAndKeepsThePosition) {
  auto part = SeekCountingStream::Create("0123456789");
  auto adapter = MakeAdapter(part.get());
  char buffer[3];
  ULONG read = 0;
  ASSERT_EQ(adapter->Read(buffer, 3, &read), S_OK);

  STATSTG stat = {};
  ASSERT_EQ(adapter->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 10u);
  EXPECT_EQ(stat.pwcsName, nullptr);
  EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));
  EXPECT_EQ(stat.grfMode, static_cast<DWORD>(STGM_SHARE_DENY_WRITE));
  EXPECT_EQ(stat.grfLocksSupported, static_cast<DWORD>(LOCK_WRITE));
  EXPECT_EQ(stat.clsid, GUID_NULL);
  EXPECT_EQ(stat.grfStateBits, 0u);
  EXPECT_EQ(part->seeks, 3);
  EXPECT_EQ(part->position(), 3u) << "the read position is where it was";

  ASSERT_EQ(adapter->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 10u);
  EXPECT_EQ(part->seeks, 3) << "the length is cached after the first measurement";
}

TEST(IStreamAdapterTest, StatMeasuresAnEmptyStreamEveryTime) {
  auto part = SeekCountingStream::Create("");
  auto adapter = MakeAdapter(part.get());
  STATSTG stat = {};
  ASSERT_EQ(adapter->Stat(&stat, STATFLAG_NONAME), S_OK);
  ASSERT_EQ(adapter->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 0u);
  EXPECT_EQ(part->seeks, 6);
}

TEST(IStreamAdapterTest, StatFailsBeforeWritingAnything) {
  auto part = SeekCountingStream::Create("abc");
  part->seekFailure = E_UNEXPECTED;
  auto adapter = MakeAdapter(part.get());
  STATSTG stat = {};
  stat.type = 99;
  EXPECT_EQ(adapter->Stat(&stat, STATFLAG_DEFAULT), E_UNEXPECTED);
  EXPECT_EQ(stat.type, 99u);
  EXPECT_EQ(stat.pwcsName, nullptr);
  EXPECT_EQ(adapter->Stat(nullptr, STATFLAG_DEFAULT), E_POINTER);
  // The failed measurement is not cached: the next Stat measures again.
  part->seekFailure = S_OK;
  EXPECT_EQ(adapter->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 3u);
}

TEST(IStreamAdapterTest, StatNamesTheStreamInTaskMemory) {
  auto part = FakeReadStream::Create("abc");
  auto adapter = MakeAdapter(part);
  STATSTG stat = {};
  ASSERT_EQ(adapter->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  ASSERT_NE(stat.pwcsName, nullptr);
  EXPECT_EQ(std::u16string(stat.pwcsName), u"PrintReadStream");
  CoTaskMemFree(stat.pwcsName);

  SetCoTaskMemAllocFailuresForTesting(1);
  stat = {};
  EXPECT_EQ(adapter->Stat(&stat, STATFLAG_DEFAULT), E_OUTOFMEMORY);
  SetCoTaskMemAllocFailuresForTesting(0);
  EXPECT_EQ(stat.pwcsName, nullptr);
  EXPECT_EQ(stat.cbSize.QuadPart, 3u);  // the other fields are still filled
  EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));
}

TEST(IStreamAdapterTest, TheTimesAreStampedAtConstructionAndRead) {
  auto part = FakeReadStream::Create("abc");
  auto adapter = MakeAdapter(part);
  STATSTG stat = {};
  ASSERT_EQ(adapter->Stat(&stat, STATFLAG_NONAME), S_OK);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // After 2020-01-01 (FILETIME 132223104000000000) and in order of stamping.
  EXPECT_GT(ticks(stat.mtime), 132223104000000000ull);
  EXPECT_LE(ticks(stat.mtime), ticks(stat.ctime));
  EXPECT_LE(ticks(stat.ctime), ticks(stat.atime));
  const ULONGLONG before = ticks(stat.atime);
  char c;
  ULONG read = 0;
  ASSERT_EQ(adapter->Read(&c, 1, &read), S_OK);
  ASSERT_EQ(adapter->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_GE(ticks(stat.atime), before);
}

TEST(IStreamAdapterTest, AnswersIStreamOnlyAndRefusesWriting) {
  auto part = FakeReadStream::Create("abc");
  auto adapter = MakeAdapter(part);
  CXDComPtr<IStream> same;
  EXPECT_EQ(adapter.QueryInterface(same), S_OK);
  CXDComPtr<ISequentialStream> sequential;
  EXPECT_EQ(adapter.QueryInterface(sequential), E_NOINTERFACE);
  ULARGE_INTEGER size = {};
  ULONG written = 0;
  CXDComPtr<IStream> clone;
  EXPECT_EQ(adapter->Write("x", 1, &written), E_NOTIMPL);
  EXPECT_EQ(adapter->SetSize(size), E_NOTIMPL);
  EXPECT_EQ(adapter->CopyTo(nullptr, size, nullptr, nullptr), E_NOTIMPL);
  EXPECT_EQ(adapter->Commit(0), E_NOTIMPL);
  EXPECT_EQ(adapter->Revert(), E_NOTIMPL);
  EXPECT_EQ(adapter->LockRegion(size, size, 0), E_NOTIMPL);
  EXPECT_EQ(adapter->UnlockRegion(size, size, 0), E_NOTIMPL);
  EXPECT_EQ(adapter->Clone(clone.Put()), E_NOTIMPL);
}

TEST(IStreamAdapterTest, CreateChecksItsArguments) {
  CXDComPtr<IStream> adapter;
  EXPECT_EQ(CXDIStreamAdapter::Create(nullptr, adapter.Put()), E_POINTER);
  auto part = FakeReadStream::Create("abc");
  EXPECT_EQ(CXDIStreamAdapter::Create(part, nullptr), E_POINTER);
  const ULONG before = part->References();
  adapter = MakeAdapter(part);
  EXPECT_EQ(part->References(), before + 1);
  adapter.Reset();
  EXPECT_EQ(part->References(), before);
}

}  // namespace
