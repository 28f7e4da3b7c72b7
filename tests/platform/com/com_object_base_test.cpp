/*
 * Checks the reference counting and QueryInterface that ComObjectBase gives to the classes derived
 * from it. Two small stream classes stand on it, one with the default answers and one that
 * supplies its own Find. Both count their live instances in a shared counter, which the fixture
 * resets before a test and expects back at 0 after it, so a missing Release fails the test.
 */
#include "xps/platform/com/com_object_base.h"

#include <gtest/gtest.h>

#include "tests/support/stream_stubs.h"
#include "xps/platform/com/stream.h"

namespace {

int g_live = 0;

// Answers only ISequentialStream, the default of the base.
class PlainObject : public ComObjectBase<ISequentialStream> {
 public:
  PlainObject() { ++g_live; }
  ~PlainObject() override { --g_live; }
  HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
};

// Answers IStream and, through its own Find, ISequentialStream as well.
class WiderObject : public xps_test::StreamStubs<ComObjectBase<IStream>> {
 public:
  WiderObject() { ++g_live; }
  ~WiderObject() override { --g_live; }
  HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  // Gives the pointer without adding a reference; the one seen after QueryInterface is added by
  // the base. IUnknown is not listed here, yet the base answers it.
  void* Find(REFIID riid) override {
    if (riid == IID_IStream || riid == IID_ISequentialStream)
      return static_cast<IStream*>(this);
    return nullptr;
  }
};

class ComObjectBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { g_live = 0; }
  void TearDown() override { EXPECT_EQ(g_live, 0) << "an object outlived its references"; }
};

TEST_F(ComObjectBaseTest, CountStartsAtOneAndTheLastReleaseDeletes) {
  auto* object = new PlainObject();
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(g_live, 1);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(g_live, 0);
}

TEST_F(ComObjectBaseTest, ByDefaultAnswersIUnknownAndItsInterface) {
  auto* object = new PlainObject();
  void* out = nullptr;
  for (const IID* iid : {&IID_IUnknown, &IID_ISequentialStream}) {
    ASSERT_EQ(object->QueryInterface(*iid, &out), S_OK);
    EXPECT_EQ(out, static_cast<ISequentialStream*>(object));
    // Gives back the reference QueryInterface added; a result of 1 shows that it added exactly
    // one.
    EXPECT_EQ(object->Release(), 1u);
  }
  // Starts from a non-null pointer, so the null found afterwards was written by the refused query.
  out = object;
  EXPECT_EQ(object->QueryInterface(IID_IStream, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // A null out-pointer changes no count.
  EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  // The count gets to 0 here only if neither refused query added a reference.
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ComObjectBaseTest, FindDecidesWhatElseIsAnswered) {
  auto* object = new WiderObject();
  void* out = nullptr;
  for (const IID* iid : {&IID_IUnknown, &IID_IStream, &IID_ISequentialStream}) {
    ASSERT_EQ(object->QueryInterface(*iid, &out), S_OK);
    EXPECT_EQ(out, static_cast<IStream*>(object));
    EXPECT_EQ(object->Release(), 1u);
  }
  out = object;
  EXPECT_EQ(object->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->Release(), 0u);
}

}  // namespace
