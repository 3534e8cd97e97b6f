// Waiting for the end of output over a pseudo-terminal whose far end the test reads: the wait is
// bounded on the clock the test moves, ends as soon as the last byte has left the port, and a
// Close ends it.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvelport/pty.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "support/thread_states.h"

namespace {

using corvel::IPort;
using corvel::IPortAddr;

class PtyDrain : public ::testing::Test {
 protected:
  void SetUp() override { port->Open(); }
  void TearDown() override { port->Close(); }

  // Writes until the port takes no more: the far end reads nothing, so the line and then the
  // port's queue fill up. The port is full once it refuses a write while every other thread is
  // asleep (its I/O thread then waits for room on the line), many times in a row: a count of
  // refusals alone lasts as long as a loaded machine makes each yield. Returns what was written.
  std::vector<std::uint8_t> Fill() {
    std::vector<std::uint8_t> written;
    std::vector<std::uint8_t> chunk(4096);
    ferrox::test::ThreadStates threads;
    for (int full = 0; full < 100 && written.size() < (4u << 20);) {
      for (auto& b : chunk) b = static_cast<std::uint8_t>(written.size() * 7 + (&b - chunk.data()));
      const unsigned k = port->Write(chunk.data(), static_cast<unsigned>(chunk.size()));
      written.insert(written.end(), chunk.begin(), chunk.begin() + k);
      full = k == 0 && !threads.AnyAwake() ? full + 1 : 0;
      if (k == 0) std::this_thread::yield();
    }
    return written;
  }

  std::shared_ptr<pellard::ManualClock> clock = std::make_shared<pellard::ManualClock>(1000);
  pellard::ScopedClock scoped{clock};
  corvel::CPty pty;
  corvel::IPortPtr port =
      IPort::CreateInstance(IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(pty.SlavePath())));
};

TEST_F(PtyDrain, AnUnreadLineKeepsTheWaitUntilItsTimeIsUpThenTheReadEndsItAtOnce) {
  const std::vector<std::uint8_t> written = Fill();
  ASSERT_GT(written.size(), 64u << 10) << "more than the line and the queue hold";
  auto waiting = std::async(std::launch::async, [this] { return port->Drain(1000); });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->Advance(999);
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  clock->Advance(1);
  EXPECT_FALSE(waiting.get()) << "the far end read nothing";

  // The far end reads everything: the wait ends on the last byte, with no time passing.
  const std::uint64_t before = clock->NowMs();
  auto drained = std::async(std::launch::async, [this] { return port->Drain(5000); });
  EXPECT_EQ(pty.ReadMaster(written.size()), written);
  EXPECT_TRUE(drained.get());
  EXPECT_EQ(clock->NowMs(), before);
  EXPECT_TRUE(port->Drain(0)) << "nothing left";
}

TEST_F(PtyDrain, CloseEndsAWaitAndAClosedPortRefusesOne) {
  Fill();
  auto waiting = std::async(std::launch::async, [this]() -> std::uint32_t {
    try {
      port->Drain(60000);
    } catch (const pellard::CWinException& e) {
      return e.GetErrorCode();
    }
    return 0;
  });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  port->Close();
  EXPECT_EQ(waiting.get(), 21u);
  try {
    port->Drain(0);
    ADD_FAILURE() << "no error";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 21u);
  }
}

}  // namespace
