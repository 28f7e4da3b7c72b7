#include "xps/host/content_buffer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/host/package_fixture.h"
#include "xps/host/content_budget.h"
#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"

namespace {

constexpr uint64_t kThreshold = host_limits::kSpillThresholdBytes;

// Bytes that differ from one offset to the next, so a block read from the wrong place
// shows.
std::string Pattern(size_t size, char seed = 0) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
  return bytes;
}

StoredContent::Ref Collect(const std::string& bytes, size_t piece) {
  ContentBuffer buffer;
  for (size_t offset = 0; offset < bytes.size(); offset += piece) {
    const size_t count = std::min(piece, bytes.size() - offset);
    buffer.Append(reinterpret_cast<const uint8_t*>(bytes.data()) + offset, count);
  }
  EXPECT_EQ(buffer.size(), bytes.size());
  return buffer.Finish();
}

std::string ReadAt(const StoredContent& content, uint64_t offset, size_t count) {
  std::string bytes(count, '\0');
  content.ReadAt(offset, reinterpret_cast<uint8_t*>(bytes.data()), count);
  return bytes;
}

class ContentBufferTest : public testing::Test {
 protected:
  ScratchFolder folder_;
  ScopedTmpdir tmpdir_{folder_.Path("")};
};

// Content up to the threshold stays in memory, content beyond it goes to a file that no
// folder shows; either way every byte reads back, whole and at any offset, also across
// the end of the file's part and the block still in memory.
TEST_F(ContentBufferTest, ContentBeyondTheThresholdSpillsAndReadsBackWhole) {
  struct Case {
    size_t size;
    size_t piece;  // bytes per Append
    bool spilled;
  };
  const Case cases[] = {
      {0, 1, false},
      {1, 1, false},
      {kThreshold, 64 * 1024, false},
      {kThreshold + 1, 64 * 1024, true},
      {kThreshold + 3 * 64 * 1024 + 7, 4093, true},  // pieces that never meet a block's edge
      {kThreshold + 5, kThreshold + 5, true},        // one piece larger than everything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes in pieces of " + std::to_string(c.piece));
    const std::string bytes = Pattern(c.size, static_cast<char>(c.piece));
    StoredContent::Ref content = Collect(bytes, c.piece);
    EXPECT_EQ(content->spilled(), c.spilled);
    ASSERT_EQ(content->size(), bytes.size());
    EXPECT_TRUE(ContentText(*content) == bytes);
    for (uint64_t offset : {uint64_t{0}, uint64_t{c.size / 3}, uint64_t{c.size - c.size / 5}}) {
      const size_t count = std::min<size_t>(100000, c.size - offset);
      EXPECT_TRUE(ReadAt(*content, offset, count) == bytes.substr(offset, count)) << offset;
    }
    EXPECT_EQ(folder_.Files(), std::vector<std::string>());  // unlinked from the start
  }
}

// Parts below the threshold still spill once all of them together would hold more than
// the budget; what they held comes back to the budget when they go.
TEST_F(ContentBufferTest, AllPartsTogetherStayWithinTheBudget) {
  const uint64_t before = ContentBudget::Held();
  const size_t partBytes = 1024 * 1024;
  const size_t parts = host_limits::kHeldContentBudgetBytes / partBytes + 8;
  const std::string bytes = Pattern(partBytes);
  std::vector<StoredContent::Ref> held;
  size_t spilled = 0;
  for (size_t i = 0; i < parts; ++i) {
    held.push_back(Collect(bytes, 64 * 1024));
    spilled += held.back()->spilled() ? 1 : 0;
    EXPECT_LE(ContentBudget::Held(), host_limits::kHeldContentBudgetBytes);
  }
  EXPECT_GE(spilled, 8u);
  EXPECT_TRUE(ContentText(*held.back()) == bytes);
  held.clear();
  EXPECT_EQ(ContentBudget::Held(), before);
}

// A job read whole keeps thousands of parts waiting; once the budget is spent they all
// spill, and still take no descriptor each (the usual limit is 1,024 open files) nor
// memory of their own.
TEST_F(ContentBufferTest, ThousandsOfSpilledPartsNeedFewDescriptors) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  struct RestoreLimit {
    rlimit limit;
    ~RestoreLimit() { setrlimit(RLIMIT_NOFILE, &limit); }
  } restore{before};
  rlimit low = before;
  low.rlim_cur = 128;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  const size_t partBytes = 1024 * 1024;
  const size_t budgetParts = host_limits::kHeldContentBudgetBytes / partBytes;
  std::vector<StoredContent::Ref> held;
  for (size_t i = 0; i < budgetParts; ++i)
    held.push_back(Collect(Pattern(partBytes), 256 * 1024));
  std::vector<StoredContent::Ref> pages;
  for (size_t i = 0; i < 3000; ++i)
    pages.push_back(Collect(Pattern(12000, static_cast<char>(i)), 4096));
  for (size_t i = 0; i < pages.size(); i += 499) {
    EXPECT_TRUE(pages[i]->spilled()) << i;
    EXPECT_TRUE(ContentText(*pages[i]) == Pattern(12000, static_cast<char>(i))) << i;
  }
}

TEST_F(ContentBufferTest, NoTemporaryFolderIsAClearFailure) {
  ScopedTmpdir missing(folder_.Path("missing"));
  ContentBuffer buffer;
  const std::string bytes = Pattern(kThreshold + 1);
  try {
    buffer.Append(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ADD_FAILURE() << "content went to a folder that does not exist";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), STG_E_MEDIUMFULL);
    EXPECT_NE(std::string(error.what()).find(folder_.Path("missing")), std::string::npos)
        << error.what();
  }
}

}  // namespace
