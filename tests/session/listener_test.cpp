// Listeners: the bounded record queue with its events, and listeners of both kinds fed from the
// receiver's stream through a session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support_sim/session_rig.h"
#include "simulator/lib/frames.h"
#include "tavrin/wyn/registry.h"
#include "test_listener.h"

namespace {

using ferrox::test::RecordingNotice;

using ferrox::test::Record;
using ferrox::test::TestListener;

std::shared_ptr<RecordingNotice> Watch(corvel::IListener& listener) {
  auto notice = std::make_shared<RecordingNotice>();
  for (unsigned event : {1u, 2u, 3u}) listener.Subscribe(notice, event);
  return notice;
}

void Deliver(corvel::IListener& listener, std::string_view body) {
  listener.OnMessage(0x4750, reinterpret_cast<const unsigned char*>(body.data()), body.size());
}

using Events = std::vector<unsigned>;

TEST(RecordQueue, CapacityOneKeepsTheNewestAndSaysSo) {
  TestListener listener(1, corvel::IListener::KIND_MESSAGES);
  auto notice = Watch(listener);
  Deliver(listener, "first");
  Deliver(listener, "second");
  EXPECT_EQ(notice->Events(), (Events{1, 3, 1}));
  Record record;
  ASSERT_TRUE(listener.GetNext(record));
  EXPECT_EQ(record.body, "second");
  EXPECT_EQ(notice->Events(), (Events{1, 3, 1, 2}));
  EXPECT_FALSE(listener.GetNext(record));
  EXPECT_EQ(notice->Count(), 4u);
}

TEST(RecordQueue, CapacityZeroDropsEveryRecordButStillRaisesBothEvents) {
  TestListener listener(0, corvel::IListener::KIND_MESSAGES);
  auto notice = Watch(listener);
  Deliver(listener, "gone");
  EXPECT_EQ(notice->Events(), (Events{3, 1}));
  Record record;
  EXPECT_FALSE(listener.GetNext(record));
}

TEST(RecordQueue, PullsRaiseRecordsWaitingThenEmpty) {
  TestListener listener(10, corvel::IListener::KIND_MESSAGES);
  for (const char* body : {"a", "b", "c"}) Deliver(listener, body);
  auto notice = Watch(listener);
  Record record;
  std::string order;
  while (listener.GetNext(record)) order += record.body;
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(notice->Events(), (Events{1, 1, 2}));
}

TEST(RecordQueue, NullBodyAndResetRaiseNothing) {
  TestListener listener(10, corvel::IListener::KIND_MESSAGES);
  Deliver(listener, "kept");
  auto notice = Watch(listener);
  EXPECT_EQ(listener.OnMessage(1, nullptr, 5), -1);
  listener.Reset();
  Record record;
  EXPECT_FALSE(listener.GetNext(record));
  EXPECT_EQ(notice->Count(), 0u);
}

TEST(RecordQueue, OneSubscriptionPerNoticeAndEvent) {
  TestListener listener(10, corvel::IListener::KIND_MESSAGES);
  auto notice = std::make_shared<RecordingNotice>();
  EXPECT_TRUE(listener.Subscribe(notice, 1));
  EXPECT_FALSE(listener.Subscribe(notice, 1));
  EXPECT_FALSE(listener.Subscribe(notice, 0));
  EXPECT_FALSE(listener.Subscribe(nullptr, 1));
  Deliver(listener, "x");
  EXPECT_EQ(notice->Count(), 1u);
  EXPECT_TRUE(listener.Unsubscribe(notice, 0));
  Deliver(listener, "y");
  EXPECT_EQ(notice->Count(), 1u);
}

// Raw bytes reach kind-0 listeners exactly as they came; framed messages reach kind-1 listeners
// without id, length and checksum, through their bounded queue; replies reach neither queue.
TEST(ListenersOnASession, BothKindsFedFromTheStream) {
  ferrox::test::PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  auto raw = std::make_shared<TestListener>(1000, corvel::IListener::KIND_RAW);
  auto messages = std::make_shared<TestListener>(2, corvel::IListener::KIND_MESSAGES);
  EXPECT_TRUE(session->AddListener(raw));
  EXPECT_TRUE(session->AddListener(messages));
  EXPECT_FALSE(session->AddListener(messages));
  EXPECT_EQ(session->CountListeners(corvel::IListener::KIND_RAW), 1u);
  EXPECT_EQ(session->CountListeners(corvel::IListener::KIND_MESSAGES), 1u);
  auto events = Watch(*messages);

  const std::string stream = "text between frames\r\n" + ferrox::sim::Frame("PG", "first") +
                             ferrox::sim::Frame("RE", "%sgl?77%not for listeners") +
                             ferrox::sim::Frame("MS", "second,text") + ferrox::sim::Frame("PG", "third");
  rig.m_sim.EmitRaw(stream);
  ASSERT_TRUE(events->WaitFor(4));
  EXPECT_EQ(events->Events(), (Events{1, 1, 3, 1}));

  Record record;
  ASSERT_TRUE(messages->GetNext(record));
  EXPECT_EQ(record.id, corvel::CZqvMessageRegistry::MakeId('M', 'S'));
  EXPECT_EQ(record.body, "second,text");
  ASSERT_TRUE(messages->GetNext(record));
  EXPECT_EQ(record.id, corvel::CZqvMessageRegistry::MakeId('P', 'G'));
  EXPECT_EQ(record.body, "third");
  EXPECT_FALSE(messages->GetNext(record));
  EXPECT_EQ(events->Events(), (Events{1, 1, 3, 1, 1, 2}));

  // The raw listener saw every byte, in order, in however many reads it took.
  std::string seen;
  while (seen.size() < stream.size()) {
    auto more = std::make_shared<RecordingNotice>();
    raw->Subscribe(more, 1);
    while (raw->GetNext(record)) {
      EXPECT_EQ(record.id, 0);
      seen += record.body;
    }
    if (seen.size() < stream.size()) {
      ASSERT_TRUE(more->WaitFor(1));
    }
    raw->Unsubscribe(more, 0);
  }
  EXPECT_EQ(seen, stream);

  EXPECT_TRUE(session->RemoveListener(messages));
  EXPECT_FALSE(session->RemoveListener(messages));
  session->RemoveAllListeners();
  EXPECT_EQ(session->CountListeners(corvel::IListener::KIND_RAW), 0u);
}

// A listener that throws does not keep the stream from the next one.
TEST(ListenersOnASession, AThrowingListenerIsSkipped) {
  class Throwing : public TestListener {
   public:
    Throwing() : CBaseListener(10), TestListener(10, KIND_MESSAGES) {}
    int OnMessage(std::uint16_t, const unsigned char*, std::size_t) override {
      throw std::runtime_error("bad");
    }
  };
  ferrox::test::PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  session->AddListener(std::make_shared<Throwing>());
  auto good = std::make_shared<TestListener>(10, corvel::IListener::KIND_MESSAGES);
  session->AddListener(good);
  auto events = Watch(*good);
  rig.m_sim.EmitMessage("PG", "after");
  ASSERT_TRUE(events->WaitFor(1));
  Record record;
  ASSERT_TRUE(good->GetNext(record));
  EXPECT_EQ(record.body, "after");
}

}  // namespace
