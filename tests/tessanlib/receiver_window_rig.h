// What the receiver window tests share: the offscreen window environment, the simulated receiver
// behind a real receiver over a pty, and a keeper that lets virtual time run to each next
// deadline while a test waits for a silent receiver or a worker that does not stop.
//
// Thread safety: UI thread, except the keeper's own thread.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "pellard/clock.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "simulator/lib/faults.h"
#include "support_sim/pty_rig.h"

namespace tessanlib::testing {

// While it lives, its thread moves the clock to the earliest deadline any thread sleeps for, as
// soon as there is one: a wait that only time can end ends at its virtual moment, however long.
class TimeRunner {
 public:
  explicit TimeRunner(pellard::ManualClock& clock) : m_clock(clock), m_thread([this] { Run(); }) {}
  ~TimeRunner() {
    m_stop = true;
    m_thread.join();
  }
  TimeRunner(const TimeRunner&) = delete;
  TimeRunner& operator=(const TimeRunner&) = delete;
  std::uint64_t Moved() const { return m_moved; }

 private:
  void Run() {
    while (!m_stop) {
      const std::uint64_t next = m_clock.NextDeadline();
      const std::uint64_t now = m_clock.NowMs();
      if (next != pellard::kNeverMs && next > now) {
        m_moved += next - now;
        m_clock.SetNow(next);
      }
      std::this_thread::yield();
    }
  }

  pellard::ManualClock& m_clock;
  std::atomic<bool> m_stop{false};
  std::atomic<std::uint64_t> m_moved{0};
  std::thread m_thread;
};

// A fault of the simulated receiver on the path (and below it), for the commands of word (empty:
// all); Error faults answer with text.
inline ferrox::sim::Fault FaultOn(ferrox::sim::Fault::Kind kind, std::wstring path, std::wstring word = {},
                                  std::wstring text = {}) {
  ferrox::sim::Fault fault;
  fault.kind = kind;
  fault.path = std::move(path);
  fault.word = std::move(word);
  fault.errorText = std::move(text);
  return fault;
}

class ReceiverWindowTest : public ::testing::Test {
 protected:
  // Boxes shown so far whose text contains part.
  int BoxesWith(std::wstring_view part) const {
    int n = 0;
    for (const auto& b : const_cast<ReceiverWindowTest*>(this)->env.boxes().Boxes()) {
      n += b.text.find(part) != pellard::ustring::npos;
    }
    return n;
  }

  qwl::testing::WindowTestEnv env;
  ferrox::test::PtyRig rig;  // its clock is the current one from here on
};

}  // namespace tessanlib::testing
