// Close on the UI thread waits for the I/O thread only so long: a thread stuck in a client's
// listener is reported (1460), the receiver stays as it was, and a later Close ends it.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

#include "pellard/timeouts.h"
#include "pellard/wait.h"
#include "support_sim/session_rig.h"
#include "test_listener.h"

namespace {

using ferrox::test::CodeOf;
using ferrox::test::PairRig;

// A raw listener that holds the I/O thread in its first delivery until the test lets it go.
class StuckListener final : public ferrox::test::TestListener {
 public:
  StuckListener()
      : CBaseListener(16), TestListener(16, corvel::IListener::KIND_RAW), m_released(m_release.get_future().share()) {}
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override {
    if (!m_stuck.exchange(true)) {
      m_entered.set_value();
      m_released.wait();
    }
    return TestListener::OnMessage(id, body, length);
  }
  bool WaitEntered() { return m_entered.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
  void Release() { m_release.set_value(); }

 private:
  std::atomic<bool> m_stuck{false};
  std::promise<void> m_entered;
  std::promise<void> m_release;
  std::shared_future<void> m_released;
};

struct UiMark {
  UiMark() { pellard::SetUiThread(); }
  ~UiMark() { pellard::ClearUiThread(); }
};

// A receiver whose I/O thread is held in a listener, and a helper thread that moves the clock by
// the UI bound once the join on the UI thread sleeps on it (the one new sleeper).
struct StuckRig {
  StuckRig() {
    rig.Open();
    session = rig.NewSession();
    session->AddListener(listener);
    rig.m_sim.EmitRaw("stuck\r\n");
    entered = listener->WaitEntered();
  }
  std::thread AdvanceOnceTheJoinWaits() {
    const std::size_t sleepers = rig.m_clock->SleeperCount();
    return std::thread([this, sleepers] {
      if (rig.m_clock->WaitForSleepers(sleepers + 1)) rig.m_clock->Advance(pellard::Timeouts::kUiJoinMs);
    });
  }

  PairRig rig;
  std::shared_ptr<corvel::ISession> session;
  std::shared_ptr<StuckListener> listener = std::make_shared<StuckListener>();
  bool entered = false;
};

TEST(ReceiverClose, OnTheUiThreadAStuckIoThreadIsReportedAndALaterCloseEndsIt) {
  StuckRig stuck;
  ASSERT_TRUE(stuck.entered);
  std::thread advancer = stuck.AdvanceOnceTheJoinWaits();
  std::uint32_t code = 0;
  {
    UiMark ui;
    try {
      stuck.rig.m_receiver->Close();
    } catch (const std::exception& e) {
      code = CodeOf(e);
    }
  }
  advancer.join();
  EXPECT_EQ(code, 1460u);
  stuck.listener->Release();
  stuck.rig.m_receiver->Close();
  EXPECT_FALSE(stuck.rig.m_receiver->IsOpen());
}

TEST(ReceiverClose, AReceiverReleasedWhileItsIoThreadIsStuckIsFreedWhenTheThreadEnds) {
  StuckRig stuck;
  ASSERT_TRUE(stuck.entered);
  std::weak_ptr<corvel::IReceiver> client = stuck.rig.m_receiver;
  std::thread advancer = stuck.AdvanceOnceTheJoinWaits();
  {
    UiMark ui;
    // The last client pointer goes on the UI thread: its Close gives up after the bound.
    stuck.rig.m_receiver.reset();
  }
  advancer.join();
  EXPECT_TRUE(client.expired());
  // The I/O thread still runs on the receiver it holds; once let go it ends and frees it, and the
  // port is the rig's alone again.
  stuck.session.reset();
  stuck.listener->Release();
  const auto port = stuck.rig.m_pair.SystemPort();
  for (int i = 0; i < 1000000 && port.use_count() > 2; ++i) std::this_thread::yield();
  EXPECT_LE(port.use_count(), 2);
}

}  // namespace
