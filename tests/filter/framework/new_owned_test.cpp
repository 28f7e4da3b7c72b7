/*
 * Exercises NewOwned and NewOwnedBytes: a constructor's exception comes back as an HRESULT, a null
 * target as E_POINTER, and success fills the unique_ptr.
 */
#include "xps/filter/framework/new_owned.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

struct Made {
  // failure: S_OK, a code the constructor throws, or E_OUTOFMEMORY for std::bad_alloc.
  explicit Made(HRESULT failure, int v = 0) : value(v) {
    if (failure == E_OUTOFMEMORY)
      throw std::bad_alloc();
    ThrowIfFailed(failure);
  }
  int value;
};

TEST(NewOwnedTest, AFailureIsAnHresultAndKeepsWhatWasHeld) {
  std::unique_ptr<Made> made;
  ASSERT_EQ(NewOwned(&made, S_OK, 7), S_OK);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->value, 7);
  // Both calls ask for value 8, so still reading 7 shows that the object from the first call was
  // kept.
  for (HRESULT failure : {E_OUTOFMEMORY, E_INVALIDARG}) {
    EXPECT_EQ(NewOwned(&made, failure, 8), failure);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->value, 7);
  }
  EXPECT_EQ(NewOwned(static_cast<std::unique_ptr<Made>*>(nullptr), S_OK), E_POINTER);
}

TEST(NewOwnedTest, BytesForABuffer) {
  std::unique_ptr<BYTE[]> bytes;
  ASSERT_EQ(NewOwnedBytes(65536, &bytes), S_OK);
  ASSERT_TRUE(bytes);
  // Writes the last valid index, touching the far end of the block.
  bytes[65535] = 1;
  EXPECT_EQ(NewOwnedBytes(1, static_cast<std::unique_ptr<BYTE[]>*>(nullptr)), E_POINTER);
}

}  // namespace
