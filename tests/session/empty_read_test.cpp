// A poll of the port that finds nothing is still handed to the kind-0 listeners, as a delivery of
// no bytes: after data arrived, the next poll's empty read must reach them too. Time is the
// auto-advancing clock, which moves to the poll's deadline only once every thread waits, so the
// empty read comes without any real wait and without a race against a hand-moved clock.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "corvel/AIMRouting.h"
#include "corvel/IReceiver.h"
#include "corvel/ISession.h"
#include "rcvlib/zqv/schedule.h"
#include "support/auto_clock.h"
#include "support/recording_notice.h"
#include "support/watched_link.h"
#include "tavrin/listeners/baselistener.h"

namespace {

using ferrox::test::AutoClockScope;

// A kind-0 listener that notes the length of every delivery, empty ones included.
class LengthListener : public virtual corvel::CBaseListener {
 public:
  LengthListener() : CBaseListener(0) {}
  void Reset() override {}
  unsigned GetMessageCount() const override { return 0; }
  bool GetMessage(unsigned, corvel::zqv::MSG_REQUEST&) const override { return false; }
  int GetKind() const override { return 0; }
  int OnMessage(std::uint16_t, const unsigned char*, std::size_t length) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_lengths.push_back(length);
    }
    m_changed.notify_all();
    return static_cast<int>(length);
  }
  // Waits (idle for the clock, under a real-time hang guard) until deliveries of `bytes` bytes in
  // all were followed by an empty one.
  bool WaitForEmptyAfter(ferrox::test::AutoClock& clock, std::size_t bytes) {
    bool seen = false;
    clock.Idle([&] {
      std::unique_lock<std::mutex> lock(m_mutex);
      seen = m_changed.wait_for(lock, std::chrono::milliseconds(ferrox::test::kGuardMs), [&] {
        std::size_t total = 0;
        for (std::size_t n : m_lengths) {
          if (total >= bytes && n == 0) return true;
          total += n;
        }
        return false;
      });
    });
    return seen;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::size_t> m_lengths;
};

TEST(ReceiverPolling, AnEmptyReadAfterDataStillReachesKindZeroListeners) {
  AutoClockScope clock;
  ferrox::test::WatchedLink link(clock.clock());
  auto receiver = corvel::IReceiver::CreateInstance(link.System());
  {
    ferrox::test::TimeHold hold(clock.clock());
    receiver->Open(nullptr, {});
  }
  auto session = receiver->CreateSession(corvel::zqv::AIM_RoutingSettings{});
  auto listener = std::make_shared<LengthListener>();
  ASSERT_TRUE(session->AddListener(listener));

  const char data[] = "abc";
  ASSERT_EQ(link.Peer()->Write(data, 3), 3u);
  EXPECT_TRUE(listener->WaitForEmptyAfter(clock.clock(), 3));

  clock->Idle([&] { receiver->Close(); });
}

}  // namespace
