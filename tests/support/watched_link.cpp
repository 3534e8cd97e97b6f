#include "support/watched_link.h"

#include <sstream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "pellard/event.h"
#include "pellard/variant.h"
#include "pellard/winconst.h"
#include "rcvlib/notifier/notifier.h"
#include "support/hang_reports.h"

namespace ferrox::test {

// Forwards everything to the real end, counts the bytes that pass, relays the arrival and output
// events to its own subscribers, and counts every thread that calls it among the clock's.
class WatchedPort final : public corvel::IPort {
 public:
  WatchedPort(std::shared_ptr<corvel::IPort> inner, AutoClock& clock, WatchedLink& link)
      : m_inner(std::move(inner)), m_clock(clock), m_link(link) {}

  bool Subscribe(const corvel::INoticePtr& notice, unsigned event) override {
    Enter();
    const bool added =
        Relayed(event) ? m_relayed.Subscribe(notice, event) : m_inner->Subscribe(notice, event);
    if (added && event == EVENT_DATA) m_reader.Set();
    m_clock.Touch();
    return added;
  }
  bool Unsubscribe(const corvel::INoticePtr& notice, unsigned event) override {
    Enter();
    if (event == 0) {
      const bool a = m_relayed.Unsubscribe(notice, 0);
      const bool b = m_inner->Unsubscribe(notice, 0);
      return a || b;
    }
    return Relayed(event) ? m_relayed.Unsubscribe(notice, event) : m_inner->Unsubscribe(notice, event);
  }
  bool IsOpen() const override {
    Enter();
    return m_inner->IsOpen();
  }
  void Close() override {
    Enter();
    {
      // No write slips in between: what the close drops is counted against what was written.
      std::lock_guard<std::recursive_mutex> g(m_io);
      m_inner->Close();
    }
    m_link.Dropped(*this, true, true);
  }
  bool SetOption(unsigned option, std::uint32_t value) override {
    Enter();
    return m_inner->SetOption(option, value);
  }
  void Purge(std::uint32_t flags) override {
    Enter();
    {
      std::lock_guard<std::recursive_mutex> g(m_io);
      m_inner->Purge(flags);
    }
    m_link.Dropped(*this, (flags & pellard::PURGE_TXCLEAR) != 0, (flags & pellard::PURGE_RXCLEAR) != 0);
  }
  unsigned Write(const void* data, unsigned length) override {
    Enter();
    unsigned n = 0;
    {
      std::lock_guard<std::recursive_mutex> g(m_io);
      n = m_inner->Write(data, length);
      m_written += n;
    }
    m_clock.Touch();
    return n;
  }
  bool Drain(std::uint32_t timeoutMs) override {
    Enter();
    return m_inner->Drain(timeoutMs);
  }
  unsigned Read(void* buffer, unsigned length) override {
    Enter();
    unsigned n = 0;
    {
      std::lock_guard<std::recursive_mutex> g(m_io);
      n = m_inner->Read(buffer, length);
      if (buffer) m_read += n;
    }
    m_clock.Touch();
    return n;
  }
  void CallFunction(std::shared_ptr<corvel::IPropertySet>& result, const wchar_t* name,
                    const std::shared_ptr<corvel::IPropertySet>& arguments) override {
    Enter();
    m_inner->CallFunction(result, name, arguments);
    m_clock.Touch();
  }
  std::shared_ptr<const corvel::IPortAddr> GetAddress() const override {
    Enter();
    return m_inner->GetAddress();
  }
  void Open() override {
    Enter();
    m_inner->Open();
    // What arrived while the end was closed is gone.
    m_link.Dropped(*this, false, true);
  }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override {
    Enter();
    return m_inner->GetSettings();
  }
  void SetSettings(const std::shared_ptr<corvel::IPropertySet>& settings) override {
    Enter();
    m_inner->SetSettings(settings);
    m_flowControl.store(FlowControl());
    m_clock.Touch();
  }
  std::shared_ptr<corvel::IPropertySet> GetLineStatus() const override {
    Enter();
    return m_inner->GetLineStatus();
  }

  // --- for the link ------------------------------------------------------------------------------
  // The inner port's arrival or output event: every subscriber is signalled, then the round is
  // marked complete.
  void Relay(unsigned event, std::uint32_t code) {
    if (event == EVENT_DATA) {
      const std::int64_t arrived = Arrived();
      m_relayed.Notify(event, code);
      Raise(m_notified, arrived);
    } else {
      const std::int64_t written = Written();
      m_relayed.Notify(event, code);
      Raise(m_reported, written);
    }
    m_clock.Touch();
  }
  std::int64_t Written() const {
    std::lock_guard<std::recursive_mutex> g(m_io);
    return static_cast<std::int64_t>(m_written);
  }
  // Read so far plus what waits to be read: unchanged by reads, grown by arrivals.
  std::int64_t Arrived() const {
    std::lock_guard<std::recursive_mutex> g(m_io);
    std::int64_t waiting = 0;
    try {
      if (m_inner->IsOpen()) waiting = m_inner->Read(nullptr, 0);
    } catch (const std::exception&) {
    }
    return static_cast<std::int64_t>(m_read) + waiting;
  }
  bool Unreported() const { return Written() > m_reported.load(); }
  std::int64_t Reported() const { return m_reported.load(); }
  std::int64_t Notified() const { return m_notified.load(); }
  bool Unnotified() const { return Arrived() > m_notified.load(); }
  // Hardware flow control keeps the end's bytes back while its CTS is down: they are not on
  // their way, whatever waits for them.
  bool Held() const {
    if (!m_flowControl.load()) return false;
    try {
      const auto lines = m_inner->GetLineStatus();
      pellard::Variant line;
      return !(lines && lines->GetValueById(L"CTS", &line) && line.vt() == pellard::VT_BOOL &&
               line.boolVal());
    } catch (const std::exception&) {
      return false;
    }
  }
  void Settle() {
    m_reported.store(Written());
    m_notified.store(Arrived());
  }
  const std::shared_ptr<corvel::IPort>& Inner() const { return m_inner; }
  pellard::CEvent& Reader() { return m_reader; }

 private:
  // Whoever uses the port takes part in time from now on: a thread just started by the code under
  // test is counted before it can be overtaken by time.
  void Enter() const { m_clock.RegisterThisThread(); }
  bool FlowControl() const {
    const auto settings = m_inner->GetSettings();
    pellard::Variant cts;
    pellard::Variant control;
    if (settings && settings->GetValueById(L"fOutxCtsFlow", &cts) && cts.vt() == pellard::VT_BOOL &&
        cts.boolVal()) {
      return true;
    }
    return settings && settings->GetValueById(L"fRtsControl", &control) &&
           pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, control, 0) &&
           control.ulVal() == 2;
  }
  static bool Relayed(unsigned event) { return event == EVENT_DATA || event == EVENT_OUTPUT; }
  static void Raise(std::atomic<std::int64_t>& mark, std::int64_t value) {
    std::int64_t old = mark.load();
    while (old < value && !mark.compare_exchange_weak(old, value)) {
    }
  }

  const std::shared_ptr<corvel::IPort> m_inner;
  AutoClock& m_clock;
  WatchedLink& m_link;
  corvel::CNotifier m_relayed;
  // Held across each read and write of the real end, so the counts always match its buffers.
  mutable std::recursive_mutex m_io;
  std::uint64_t m_written = 0;
  std::uint64_t m_read = 0;
  std::atomic<std::int64_t> m_reported{0};  // written, as far as output events have told
  std::atomic<std::int64_t> m_notified{0};  // arrived, as far as arrival rounds have completed
  std::atomic<bool> m_flowControl{false};   // the end's settings ask for hardware flow control
  pellard::CEvent m_reader;                 // set once anyone subscribed to the arrival event
};

namespace {

class CRelay final : public corvel::INotice {
 public:
  // Holds the end weakly: the pair's wire thread may still deliver one signal after the link
  // unsubscribed and released its ends.
  CRelay(const std::shared_ptr<WatchedPort>& port, AutoClock& clock) : m_port(port), m_clock(clock) {}
  void Signal(unsigned event, std::uint32_t code) override {
    if (event == corvel::IPort::EVENT_DATA || event == corvel::IPort::EVENT_OUTPUT) {
      if (auto port = m_port.lock()) port->Relay(event, code);
    } else {
      m_clock.Touch();
    }
  }

 private:
  std::weak_ptr<WatchedPort> m_port;
  AutoClock& m_clock;
};

}  // namespace

WatchedLink::WatchedLink(AutoClock& clock, corvel::test::PortPair::Options options)
    : m_clock(clock), m_pair(std::make_unique<corvel::test::PortPair>(options)) {
  for (int e = 0; e < 2; ++e) {
    auto inner = m_pair->Port(static_cast<corvel::test::PortPair::End>(e));
    m_ends[e] = std::make_shared<WatchedPort>(inner, clock, *this);
  }
  for (auto& end : m_ends) end->Inner()->Open();
  Settle();
  for (int e = 0; e < 2; ++e) {
    auto relay = std::make_shared<CRelay>(m_ends[e], clock);
    for (unsigned event : {1u, 5u, 8u, 9u, 10u}) m_ends[e]->Inner()->Subscribe(relay, event);
  }
  m_probe = m_clock.AddBusyProbe([this] { return InFlight(); });
  m_reporter = AddHangReporter([this] { return Describe(); });
}

WatchedLink::~WatchedLink() {
  RemoveHangReporter(m_reporter);
  m_clock.RemoveBusyProbe(m_probe);
  for (auto& end : m_ends) end->Inner()->Unsubscribe(nullptr, 0);
}

std::shared_ptr<corvel::IPort> WatchedLink::System() const {
  return m_ends[0];
}
std::shared_ptr<corvel::IPort> WatchedLink::Peer() const {
  return m_ends[1];
}

pellard::CEvent& WatchedLink::FirstReader(corvel::test::PortPair::End end) {
  return m_ends[end]->Reader();
}

void WatchedLink::Settle() {
  // The pair's wire thread can still hold a view of the ends from before the second one opened,
  // and drop the first bytes sent in that moment. One byte each way, sent until it arrives,
  // outlasts that view; the bytes are read back here and never counted.
  for (int from = 0; from < 2; ++from) {
    const auto& sender = m_ends[from]->Inner();
    const auto& receiver = m_ends[1 - from]->Inner();
    const auto start = std::chrono::steady_clock::now();
    bool arrived = false;
    while (!arrived && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      const char probe = 0;
      sender->Write(&probe, 1);
      for (int spin = 0; spin < 100000 && !arrived; ++spin) {
        arrived = receiver->Read(nullptr, 0) != 0;
        if (!arrived) std::this_thread::yield();
      }
    }
    char drop[64];
    while (receiver->Read(drop, sizeof drop) != 0) {
    }
  }
  m_pair->ClearRecording();
}

std::int64_t WatchedLink::TakenLocked(int end) const {
  return m_cleared[end] +
         static_cast<std::int64_t>(m_pair->Sent(static_cast<corvel::test::PortPair::End>(end)).size());
}

void WatchedLink::ClearRecording() {
  {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    for (int e = 0; e < 2; ++e) {
      m_cleared[e] +=
          static_cast<std::int64_t>(m_pair->Sent(static_cast<corvel::test::PortPair::End>(e)).size());
    }
    m_pair->ClearRecording();
  }
  m_clock.Touch();
}

void WatchedLink::Dropped(const WatchedPort& port, bool transmit, bool receive) {
  {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    const int e = &port == m_ends[0].get() ? 0 : 1;
    const int other = 1 - e;
    // Sent bytes are recorded just after the wire takes them, so a late record only makes a drop
    // look bigger, and the arrivals below then correct it.
    if (transmit) {
      m_droppedTx[e] = m_ends[e]->Written() - TakenLocked(e);
      m_arrivedAfterDrop[e] = 0;
    }
    if (receive) {
      m_lostOnWay[other] = TakenLocked(other) - m_ends[e]->Arrived();
      m_arrivedAfterDrop[other] = 0;
    }
    m_ends[e]->Settle();
  }
  m_clock.Touch();
}

bool WatchedLink::InFlight() {
  std::lock_guard<std::recursive_mutex> g(m_mutex);
  for (int d = 0; d < 2; ++d) {
    const WatchedPort& from = *m_ends[d];
    const WatchedPort& to = *m_ends[1 - d];
    if (to.Unnotified()) return true;
    bool outstanding = from.Unreported();
    // Bytes for a closed end are lost; bytes from an end that closed may still be on the wire.
    if (to.Inner()->IsOpen()) {
      const std::int64_t arrived = to.Arrived();
      const std::int64_t travelling =
          from.Written() - m_droppedTx[d] - m_lostOnWay[d] + m_arrivedAfterDrop[d] - arrived;
      // A drop is counted generously; what arrives after all was not lost. The excess is kept
      // apart from the counts: a later count replaces them, and an excess kept inside one would
      // then stand for bytes still on their way for ever.
      if (travelling < 0) m_arrivedAfterDrop[d] -= travelling;
      outstanding = outstanding || travelling > 0;
    }
    if (outstanding && !from.Held()) return true;
  }
  return false;
}

std::string WatchedLink::Describe() {
  std::unique_lock<std::recursive_mutex> g(m_mutex, std::try_to_lock);
  if (!g.owns_lock()) return "watched link: locked\n";
  std::ostringstream out;
  for (int e = 0; e < 2; ++e) {
    const WatchedPort& end = *m_ends[e];
    out << "watched link end " << e << ": " << (end.Inner()->IsOpen() ? "open" : "closed") << ", written "
        << end.Written() << " (reported " << end.Reported() << ", taken " << TakenLocked(e) << ", dropped "
        << m_droppedTx[e] << ", lost on the way " << m_lostOnWay[e] << ", arrived after a drop "
        << m_arrivedAfterDrop[e] << (end.Held() ? ", held" : "") << "), arrived "
        << end.Arrived() << " (notified " << end.Notified() << ")\n";
  }
  return out.str();
}

}  // namespace ferrox::test
