// What the sky tests share: a simulated receiver whose epoch output reports the scenario's sky, on
// an in-memory port pair with the client library's receiver and session at the other end, and the
// receiver's clock moved by the test (the pump's readings are receiver UTC milliseconds).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "corvel/IListener.h"
#include "pellard/systime.h"
#include "support_sim/client_almanacs.h"
#include "support_sim/session_rig.h"
#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/scenario/scenario.h"
#include "simulator/lib/sky/almanacs.h"
#include "simulator/lib/sky/sky.h"

namespace ferrox::test {

// The simulated receiver with the scenario's sky on its port a, seen through a session.
class SkyRig {
 public:
  explicit SkyRig(const sim::Scenario& scenario)
      : m_start(static_cast<std::uint64_t>(*scenario.startUtcMs)),
        m_pump(m_rig.m_sim, L"dev/ser/a", m_start, static_cast<std::uint32_t>(m_start % kDayMs)) {
    sim::InstallSky(m_pump, scenario);
    m_rig.Open();
    m_session = m_rig.NewSession();
  }

  void Attach(const std::shared_ptr<corvel::IListener>& listener) {
    ASSERT_TRUE(m_session->AddListener(listener));
  }
  // The receiver's output switched to what the listeners want.
  void SwitchOutput() { m_session->UpdateMessageOutput(false); }
  int Command(const std::wstring& text) { return Exec(*m_session, text).status; }

  // Moves the receiver's clock to msAfterStart in steps of a second, pumping at each, and waits
  // until the session has passed every byte on (a command's reply follows the frames).
  void RunTo(std::uint64_t msAfterStart) {
    while (m_now < msAfterStart) {
      m_now = std::min(msAfterStart, m_now + 1000);
      m_pump.Pump(m_start + m_now);
    }
    ASSERT_EQ(Command(L""), 0);
  }

  std::uint64_t Start() const { return m_start; }

 private:
  PairRig m_rig;
  const std::uint64_t m_start;
  sim::CEpochPump m_pump;
  std::shared_ptr<corvel::ISession> m_session;
  std::uint64_t m_now = 0;
};

}  // namespace ferrox::test
