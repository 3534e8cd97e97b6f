// The detector's worker holds the detector while it runs; the clients' last pointer still stops
// it, on any thread, and nothing of the detection outlives it. The clock is a manual one: the
// detection waits on it for ever, so only the stop can end it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "corvel/IReceiverDetector.h"
#include "corvelport/portpair.h"
#include "pellard/wait.h"
#include "support/manual_clock.h"

namespace ferrox::test {
namespace {

using corvel::IReceiverDetector;

struct UiMark {
  explicit UiMark(bool on) : m_on(on) {
    if (m_on) pellard::SetUiThread();
  }
  ~UiMark() {
    if (m_on) pellard::ClearUiThread();
  }
  bool m_on;
};

// The wire of the pair takes a reference to a port for a while now and then, also before the
// port is open: the port's own count is the fewest references seen over many looks.
long SteadyCount(const std::shared_ptr<corvel::IPort>& port) {
  long fewest = port.use_count();
  for (int i = 0; i < 20000; ++i) {
    fewest = std::min(fewest, port.use_count());
    std::this_thread::yield();
  }
  return fewest;
}

// The port's references held elsewhere drop back to `count` or below. The real-time limit is a
// hang guard only: a passing run settles at once, a loaded machine may take the wire's thread a
// while to be scheduled.
bool SettlesAt(const std::shared_ptr<corvel::IPort>& port, long count) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (port.use_count() > count && std::chrono::steady_clock::now() < guard)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  return port.use_count() <= count;
}

TEST(ReceiverDetectorRelease, TheLastClientPointerStopsTheDetectionOnAnyThread) {
  for (const bool ui : {false, true}) {
    ManualClockScope clock;
    corvel::test::PortPair pair;
    auto port = pair.SystemPort();
    const long before = SteadyCount(port);
    port->Open();
    auto detector = IReceiverDetector::CreateInstance(port);
    std::weak_ptr<IReceiverDetector> client = detector;
    // Nobody answers on the peer end and time stands still: the detection never ends by itself.
    detector->Start(false, false, 0);
    ASSERT_TRUE(detector->IsRunning());
    {
      UiMark mark(ui);
      detector.reset();
    }
    EXPECT_TRUE(client.expired());
    EXPECT_TRUE(SettlesAt(port, before)) << "ui " << ui << ": the detector still holds the port";
    port->Close();
  }
}

TEST(ReceiverDetectorRelease, StopOnTheUiThreadEndsTheDetection) {
  ManualClockScope clock;
  corvel::test::PortPair pair;
  auto port = pair.SystemPort();
  port->Open();
  auto detector = IReceiverDetector::CreateInstance(port);
  detector->Start(false, false, 0);
  {
    UiMark mark(true);
    detector->Stop();
  }
  EXPECT_FALSE(detector->IsRunning());
  port->Close();
}

}  // namespace
}  // namespace ferrox::test
