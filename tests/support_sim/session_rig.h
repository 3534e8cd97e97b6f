// What the receiver and listener tests share: a receiver opened on an in-memory port pair with
// the simulated receiver at the other end, and helpers that run one command and wait for it under
// a hang guard.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support_sim/plain_tree.h"
#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "corvelport/portpair.h"
#include "pellard/exception.h"
#include "simulator/lib/portlink.h"
#include "simulator/lib/simreceiver.h"
#include "support/manual_clock.h"
#include "support/recording_notice.h"
#include "tavrin/wyn/dispatcher.h"

namespace ferrox::test {

// A command sent and not yet waited for.
struct Sent {
  std::uint32_t id = 0;
  std::shared_ptr<RecordingNotice> notice;
};

// What became of a command.
struct Outcome {
  int status = -1;  // -1: did not complete within the guard
  std::wstring text;
  std::int64_t elapsed = -1;
};

inline corvel::ISession::COMMAND MakeCommand(std::wstring text, int cacheMode = corvel::ISession::CACHE_NEVER,
                                             std::uint32_t flags = 0,
                                             std::uint32_t timeout = corvel::ISession::kForever,
                                             std::uint32_t keepTime = corvel::ISession::kForever) {
  corvel::ISession::COMMAND command;
  command.text = std::move(text);
  command.cacheMode = cacheMode;
  command.flags = flags;
  command.timeout = timeout;
  command.keepTime = keepTime;
  command.notice = std::make_shared<RecordingNotice>();
  return command;
}

inline Sent Start(corvel::ISession& session, const corvel::ISession::COMMAND& command) {
  Sent sent;
  sent.notice = std::static_pointer_cast<RecordingNotice>(command.notice);
  sent.id = session.SendCommand(command);
  return sent;
}

inline Sent Start(corvel::ISession& session, std::wstring text, int cacheMode = corvel::ISession::CACHE_NEVER,
                  std::uint32_t flags = 0, std::uint32_t timeout = corvel::ISession::kForever) {
  return Start(session, MakeCommand(std::move(text), cacheMode, flags, timeout));
}

// Waits for the command's completion and collects its reply.
inline Outcome Finish(corvel::ISession& session, const Sent& sent, unsigned guardMs = kGuardMs) {
  Outcome outcome;
  if (!sent.notice->WaitFor(1, guardMs)) return outcome;
  outcome.status = static_cast<int>(sent.notice->Codes().front());
  corvel::ISession::REPLY reply;
  if (session.GetReply(sent.id, reply, true)) {
    outcome.text = reply.text;
    outcome.elapsed = reply.elapsed;
  }
  return outcome;
}

inline Outcome Exec(corvel::ISession& session, std::wstring text,
                    int cacheMode = corvel::ISession::CACHE_NEVER, std::uint32_t flags = 0) {
  return Finish(session, Start(session, std::move(text), cacheMode, flags));
}

inline std::uint32_t CodeOf(const std::exception& e) {
  const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
  return win ? win->GetErrorCode() : 0;
}

// A receiver on the system end of an in-memory port pair, the simulated receiver on the peer end,
// and a manual clock that tests move themselves. A drop of the simulated link is a failure of the
// system's end (1167, device gone).
class PairRig {
 public:
  explicit PairRig(std::wstring receiverPort = L"dev/ser/a")
      : m_link(m_sim, m_pair.PeerPort(), receiverPort,
               [this] { m_pair.InjectFailure(corvel::test::PortPair::A, 1167); }) {
    m_pair.SystemPort()->Open();
    m_receiver = corvel::IReceiver::CreateInstance(m_pair.SystemPort());
  }
  ~PairRig() {
    if (m_receiver) m_receiver->Close();
  }

  void Open(const corvel::IReceiver::INIT_PARAMETERS& parameters = {}) {
    m_receiver->Open(nullptr, parameters);
  }
  std::shared_ptr<corvel::ISession> NewSession() {
    return m_receiver->CreateSession(corvel::zqv::AIM_RoutingSettings{});
  }

  // Moves virtual time and makes sure the receiver's I/O thread passes its loop afterwards (a
  // byte from the receiver wakes it), so time-out checks see the new time.
  void AdvanceAndPoke(std::uint64_t ms) {
    m_clock->Advance(ms);
    m_sim.EmitRaw("\r\n");
  }

  std::string SentBySystem() const {
    const auto bytes = m_pair.Sent(corvel::test::PortPair::A);
    return std::string(bytes.begin(), bytes.end());
  }

  ManualClockScope m_clock;
  corvel::test::PortPair m_pair;
  sim::CSimReceiver m_sim{ferrox::test::PlainTree()};
  sim::CSimPortLink m_link;
  std::shared_ptr<corvel::IReceiver> m_receiver;
};

}  // namespace ferrox::test
