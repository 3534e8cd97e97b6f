/*
 * Wraps both ends of an in-memory port pair so that the test clock can tell whether bytes, or the
 * events about them, are still under way. Writes and reads pass through to the real ends and are
 * counted, while a relay on each real end hands arrival and output events to the wrapper's own
 * subscribers and marks how far they have been told. InFlight(), the link's busy probe on the
 * clock, compares counts and marks in both directions. Open, Close and Purge can change the
 * buffers without a counted read or write, so each ends in Resync(), which takes the present state
 * as settled.
 */
#include "watched_link.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "pellard/variant.h"
#include "rcvlib/notifier/notifier.h"

namespace ferrox::test {

// Forwards everything to the real end, counts the bytes that pass and relays the arrival and
// output events to its own subscribers.
class WatchedPort final : public corvel::IPort {
 public:
  WatchedPort(std::shared_ptr<corvel::IPort> inner, AutoClock& clock, WatchedLink& link)
      : m_inner(std::move(inner)), m_clock(clock), m_link(link) {}

  // Arrival and output events reach subscribers only through Relay(), so the link knows when a
  // round is complete; other events come straight from the inner port.
  bool Subscribe(const corvel::INoticePtr& notice, unsigned event) override {
    return Relayed(event) ? m_relayed.Subscribe(notice, event) : m_inner->Subscribe(notice, event);
  }
  bool Unsubscribe(const corvel::INoticePtr& notice, unsigned event) override {
    if (event == 0) {
      // With event 0 the notice may sit in both lists. The two results are taken separately
      // because || on the calls would skip the second removal.
      const bool a = m_relayed.Unsubscribe(notice, 0);
      const bool b = m_inner->Unsubscribe(notice, 0);
      return a || b;
    }
    return Relayed(event) ? m_relayed.Unsubscribe(notice, event) : m_inner->Unsubscribe(notice, event);
  }
  bool IsOpen() const override { return m_inner->IsOpen(); }
  void Close() override {
    m_inner->Close();
    m_link.Resync();
  }
  bool SetOption(unsigned option, std::uint32_t value) override { return m_inner->SetOption(option, value); }
  void Purge(std::uint32_t flags) override {
    m_inner->Purge(flags);
    m_link.Resync();
  }
  unsigned Write(const void* data, unsigned length) override {
    m_clock.RegisterThisThread();
    unsigned n = 0;
    {
      std::lock_guard<std::recursive_mutex> g(m_io);
      n = m_inner->Write(data, length);
      m_written += n;
    }
    m_clock.Touch();
    return n;
  }
  unsigned Read(void* buffer, unsigned length) override {
    m_clock.RegisterThisThread();
    unsigned n = 0;
    {
      std::lock_guard<std::recursive_mutex> g(m_io);
      n = m_inner->Read(buffer, length);
      // A null buffer only asks how much is waiting, as Arrived() does. Counting that as read
      // would count the same bytes twice.
      if (buffer) m_read += n;
    }
    m_clock.Touch();
    return n;
  }
  void CallFunction(std::shared_ptr<corvel::IPropertySet>& result, const wchar_t* name,
                    const std::shared_ptr<corvel::IPropertySet>& arguments) override {
    m_inner->CallFunction(result, name, arguments);
    m_clock.Touch();
  }
  std::shared_ptr<const corvel::IPortAddr> GetAddress() const override { return m_inner->GetAddress(); }
  void Open() override {
    m_inner->Open();
    m_link.Resync();
  }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { return m_inner->GetSettings(); }
  void SetSettings(const std::shared_ptr<corvel::IPropertySet>& settings) override {
    m_inner->SetSettings(settings);
    m_clock.Touch();
  }
  std::shared_ptr<corvel::IPropertySet> GetLineStatus() const override { return m_inner->GetLineStatus(); }

  // --- for the link ------------------------------------------------------------------------------
  // The inner port's arrival or output event: every subscriber is signalled, then the round is
  // marked complete.
  void Relay(unsigned event, std::uint32_t code) {
    if (event == EVENT_DATA) {
      // Taken before Notify: bytes that land while subscribers are being signalled stay above the
      // mark and need a round of their own.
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
    // With 10 bytes arrived and 4 of them read, this is 4 + 6 = 10. A closed or throwing port adds
    // nothing for waiting bytes.
    return static_cast<std::int64_t>(m_read) + waiting;
  }
  bool Unreported() const { return Written() > m_reported.load(); }
  bool Unnotified() const { return Arrived() > m_notified.load(); }
  void Settle() {
    // Plain stores, not Raise(): a purge can make Arrived() fall, say from 10 to 4, and a mark
    // left at 10 would hide the next 6 arrivals.
    m_reported.store(Written());
    m_notified.store(Arrived());
  }
  const std::shared_ptr<corvel::IPort>& Inner() const { return m_inner; }

 private:
  static bool Relayed(unsigned event) { return event == EVENT_DATA || event == EVENT_OUTPUT; }
  static void Raise(std::atomic<std::int64_t>& mark, std::int64_t value) {
    // A failed exchange reloads old, so the loop also ends once another thread has set a mark at
    // least as high; a late round cannot pull it back.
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
  // Both ends must exist before either is subscribed or opened, since Resync() and InFlight() use
  // the two together. The probe is added last, once the base is set.
  for (int e = 0; e < 2; ++e) {
    auto inner = m_pair->Port(static_cast<corvel::test::PortPair::End>(e));
    m_ends[e] = std::make_shared<WatchedPort>(inner, clock, *this);
  }
  for (int e = 0; e < 2; ++e) {
    auto relay = std::make_shared<CRelay>(m_ends[e], clock);
    for (unsigned event : {1u, 5u, 8u, 9u, 10u}) m_ends[e]->Inner()->Subscribe(relay, event);
    m_ends[e]->Inner()->Open();
  }
  Resync();
  m_probe = m_clock.AddBusyProbe([this] { return InFlight(); });
}

WatchedLink::~WatchedLink() {
  // The probe goes first, so the clock no longer asks a link that is being taken down.
  m_clock.RemoveBusyProbe(m_probe);
  for (auto& end : m_ends) end->Inner()->Unsubscribe(nullptr, 0);
}

std::shared_ptr<corvel::IPort> WatchedLink::System() const {
  return m_ends[0];
}
std::shared_ptr<corvel::IPort> WatchedLink::Peer() const {
  return m_ends[1];
}

void WatchedLink::Resync() {
  {
    std::lock_guard<std::recursive_mutex> g(m_mutex);
    for (int d = 0; d < 2; ++d) {
      m_ends[d]->Settle();
      // Bytes missing now are written off. With 10 written and 7 arrived the base is 3; 5 more
      // written give 15 - 3 - 7 = 5 in flight, until 12 have arrived.
      m_base[d] = m_ends[d]->Written() - m_ends[1 - d]->Arrived();
    }
  }
  m_clock.Touch();
}

bool WatchedLink::InFlight() {
  std::lock_guard<std::recursive_mutex> g(m_mutex);
  for (int d = 0; d < 2; ++d) {
    const WatchedPort& from = *m_ends[d];
    const WatchedPort& to = *m_ends[1 - d];
    if (to.Unnotified()) return true;
    if (from.Unreported()) return true;
    // Bytes sent towards or from a closed end may not arrive, and waiting for them would keep the
    // link busy for good.
    if (!from.Inner()->IsOpen() || !to.Inner()->IsOpen()) continue;
    // Read before Written(): a write between the two can only make the difference larger, so its
    // bytes are not missed.
    const std::int64_t arrived = to.Arrived();
    if (from.Written() - m_base[d] - arrived > 0) return true;
  }
  return false;
}

}  // namespace ferrox::test
