// A real receiver object and session on an in-memory port pair with the simulated receiver at the
// other end, whose epoch stream sends what a script of StreamsModels says, one epoch a second.
//
// The session's message-output update switches on what its listeners ask for; the epoch end
// marker (||) is switched on as well, as another client would have it, so every epoch carries
// three markers. After the epochs an empty command's
// reply proves that every earlier byte went through the session: replies and messages share the
// one stream.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "corvel/IListener.h"
#include "rcvlib/zqv/schedule.h"
#include "support_sim/epoch_models.h"
#include "support_sim/session_rig.h"
#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/streams/stream_bodies.h"
#include "simulator/lib/streams/stream_messages.h"

namespace ferrox::test {

class StreamSession {
 public:
  StreamSession() : m_pump(m_rig.m_sim, L"dev/ser/a", m_rig.m_clock->NowMs(), kNoon) {
    sim::RegisterStreamMessages(m_pump);
    m_rig.Open();
    m_session = m_rig.NewSession();
  }

  // Attaches the listener and switches the receiver's output to what the session's listeners
  // want ("dm", then one "em" per message), with the epoch end marker on for another client.
  void Attach(const std::shared_ptr<corvel::IListener>& listener) {
    ASSERT_TRUE(m_session->AddListener(listener));
    m_session->UpdateMessageOutput(false);
    ASSERT_EQ(Exec(*m_session, L"em,/cur/term,wyn/EE").status, 0);
  }

  // Sends one epoch per model and returns the bytes the receiver sent for them.
  std::string Send(const std::vector<sim::StreamsModel>& epochs) {
    for (const sim::StreamsModel& m : epochs) {
      sim::EpochModel e;
      sim::AddStreams(e, m);
      m_pump.Stream().Append(std::move(e));
    }
    m_rig.m_clock->Advance(1000 * epochs.size());
    // Whatever the receiver sent earlier has left it once this reply is back.
    EXPECT_EQ(Exec(*m_session, L"").status, 0);
    const std::size_t before = m_rig.m_pair.Sent(corvel::test::PortPair::B).size();
    const std::size_t pumped = m_pump.Pump(m_rig.m_clock->NowMs());
    EXPECT_EQ(m_pump.Stream().Pending(), 0u);
    EXPECT_EQ(Exec(*m_session, L"").status, 0);
    // The reply came after the epochs: everything before it has left the receiver.
    const auto sent = m_rig.m_pair.Sent(corvel::test::PortPair::B);
    EXPECT_GE(sent.size(), before + pumped);
    return std::string(sent.begin() + static_cast<std::ptrdiff_t>(before),
                       sent.begin() + static_cast<std::ptrdiff_t>(std::min(sent.size(), before + pumped)));
  }

  PairRig& Rig() { return m_rig; }
  corvel::ISession& Session() { return *m_session; }

 private:
  PairRig m_rig;
  sim::CEpochPump m_pump;
  std::shared_ptr<corvel::ISession> m_session;
};

// A notice for events 1, 2, 3 and 8 of the listener.
inline std::shared_ptr<RecordingNotice> Watch(corvel::IListener& listener) {
  return RecordingNotice::On(listener, {1u, 2u, 3u, 8u});
}

}  // namespace ferrox::test
