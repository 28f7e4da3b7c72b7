/*
 * Checks a bounded queue of parts, directly and through QueueProvider. Push adds parts until
 * Close, after which the receiver gets the remaining ones and then an empty part with S_OK as the
 * end, however often it asks. Abort makes both Push and Pop return kAborted instead.
 */
#include "xps/host/part_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "xps/host/com_object.h"
#include "xps/host/queue_provider.h"
#include "xps/host/xps_document_part.h"

namespace {

ComRef<IUnknown> Part() {
  return ComRef<IUnknown>::Adopt(MakeComObject<XpsDocumentPart>().Detach());
}

TEST(PartQueueTest, GivesThePartsInOrderThenTheEndAgainAndAgain) {
  auto queue = std::make_shared<PartQueue>(4);
  ComRef<IUnknown> first = Part();
  ComRef<IUnknown> second = Part();
  ASSERT_EQ(queue->Push(first), S_OK);
  ASSERT_EQ(queue->Push(second), S_OK);
  queue->Close();
  EXPECT_EQ(queue->Push(Part()), E_UNEXPECTED);  // nothing after the end

  ComRef<QueueProvider> provider = MakeComObject<QueueProvider>(queue);
  ComRef<IUnknown> part;
  ASSERT_EQ(provider->GetXpsPart(part.Receive()), S_OK);
  EXPECT_EQ(part.get(), first.get());
  ASSERT_EQ(provider->GetXpsPart(part.Receive()), S_OK);
  EXPECT_EQ(part.get(), second.get());
  // Taking the last part is not yet the end; it counts as delivered once an empty part has been
  // handed out.
  EXPECT_FALSE(queue->endDelivered());
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(provider->GetXpsPart(part.Receive()), S_OK);
    EXPECT_FALSE(part);
  }
  EXPECT_TRUE(queue->endDelivered());
}

TEST(PartQueueTest, AbortWakesASenderBlockedOnAFullQueueAndEveryReceiver) {
  auto queue = std::make_shared<PartQueue>(1);
  ASSERT_EQ(queue->Push(Part()), S_OK);
  HRESULT blocked = S_OK;
  std::thread sender([&] { blocked = queue->Push(Part()); });  // waits: the queue is full
  // Abort may run before or after the sender reaches Push, and the result is kAborted both ways.
  // The join comes before blocked is read, so that variable needs no lock.
  queue->Abort();
  sender.join();
  EXPECT_EQ(blocked, PartQueue::kAborted);
  ComRef<IUnknown> part;
  EXPECT_EQ(queue->Pop(&part), PartQueue::kAborted);
  EXPECT_EQ(queue->Push(Part()), PartQueue::kAborted);
}

TEST(PartQueueTest, CarriesPartsBetweenThreadsThroughASmallQueue) {
  // With room for 2, the sender cannot run far ahead of the receiver.
  auto queue = std::make_shared<PartQueue>(2);
  constexpr int kParts = 500;
  std::thread sender([&] {
    for (int i = 0; i < kParts; ++i)
      queue->Push(Part());
    queue->Close();
  });
  int received = 0;
  for (;;) {
    ComRef<IUnknown> part;
    ASSERT_EQ(queue->Pop(&part), S_OK);
    if (!part)
      break;
    ++received;
  }
  sender.join();
  EXPECT_EQ(received, kParts);
}

}  // namespace
