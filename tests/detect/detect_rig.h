// What the detection tests share: virtual time that moves whenever every thread waits, simulated
// receivers on in-memory port pairs that answer only at their configured frame, and a notice that
// records the detector's events.
#pragma once

#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support_sim/plain_tree.h"
#include "corvel/INotice.h"
#include "corvel/IReceiver.h"
#include "corvel/IReceiverDetector.h"
#include "pellard/variant.h"
#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/portlink.h"
#include "simulator/lib/simreceiver.h"
#include "support/auto_clock.h"
#include "support/watched_link.h"

namespace ferrox::test {

// Upper bound in real milliseconds for one wait, so a detection that hangs makes the wait return
// false instead of blocking the test run.
inline constexpr unsigned kDetectGuardMs = 60000;

// Records the events; on a probe it notes the handheld rate under test.
class DetectorEvents : public corvel::INotice {
 public:
  // The subscription gets a shared_ptr with an empty deleter, so it does not own this object. The
  // recorder must therefore outlive the detector's use of it, which is why the rigs reset the
  // detector in their destructors.
  void Watch(const std::shared_ptr<corvel::IReceiverDetector>& detector) {
    m_detector = detector.get();
    for (unsigned e : {1u, 8u, 9u})
      detector->Subscribe(std::shared_ptr<corvel::INotice>(this, [](auto*) {}), e);
  }
  void Signal(unsigned event, std::uint32_t) override {
    std::uint32_t rate = 0;
    // The result is fetched before the mutex is taken, so the detector is not called with the lock
    // held.
    if (event == 1) {
      const auto result = m_detector->GetResult();
      pellard::Variant v;
      if (result->GetPortSettings() && result->GetPortSettings()->GetValueById(L"BaudRate", &v))
        rate = v.ulVal();
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_events.push_back(event);
      // A probe without a BaudRate setting is stored as 0, so the list still has one entry for
      // each probe and WaitProbes can count by its size.
      if (event == 1) m_rates.push_back(rate);
    }
    m_changed.notify_all();
  }
  // Waits (counted as idle by the clock) for the end of the detection.
  bool WaitDone(AutoClock& clock) {
    bool done = false;
    clock.Idle([&] {
      std::unique_lock<std::mutex> lock(m_mutex);
      // The predicate searches the whole history, so an end event that came before this call still
      // counts. The list is not cleared between runs, so a second run on the same recorder would
      // be seen as done at once.
      done = m_changed.wait_for(lock, std::chrono::milliseconds(kDetectGuardMs), [&] {
        return std::find(m_events.begin(), m_events.end(), 8u) != m_events.end();
      });
    });
    return done;
  }
  // Waits (idle for the clock) until at least count probes have begun.
  bool WaitProbes(AutoClock& clock, std::size_t count) {
    bool done = false;
    clock.Idle([&] {
      std::unique_lock<std::mutex> lock(m_mutex);
      done = m_changed.wait_for(lock, std::chrono::milliseconds(kDetectGuardMs),
                                [&] { return m_rates.size() >= count; });
    });
    return done;
  }
  std::vector<unsigned> Events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }
  std::vector<std::uint32_t> Rates() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rates;
  }

 private:
  corvel::IReceiverDetector* m_detector = nullptr;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<unsigned> m_events;
  std::vector<std::uint32_t> m_rates;
};

// A simulated receiver whose port "dev/ser/a" (and optionally more) runs on port pairs.
struct SimOnPair {
  // The bridge is built on the simulator, which is declared ahead of it and so already exists
  // here.
  explicit SimOnPair(const wchar_t* model) : bridge(sim) {
    sim.SetValue(L"/par/rcv/model", model);
    sim.SetValue(L"/par/rcv/vendor", L"\"Sim Works\"");
    sim.SetValue(L"/par/dev/cfg/ubs/char", L"1");
    for (const wchar_t* port : {L"dev/ser/a", L"dev/ser/b"}) {
      const std::wstring p = std::wstring(L"/par/") + port;
      for (auto [name, value] : {std::pair{L"/bits", L"8"},
                                 {L"/parity", L"N"},
                                 {L"/stops", L"1"},
                                 {L"/rts", L"on"},
                                 {L"/echo", L"/dev/null"},
                                 {L"/dup", L"/dev/null"},
                                 {L"/ewrap", L"off"},
                                 {L"/eoff", L"\"#EOFF#\""},
                                 {L"/imode", L"cmd"},
                                 {L"/rtscts", L"off"}}) {
        // Only fills gaps: a value the plain tree already holds stays as it is.
        if (!sim.GetValue(p + name)) sim.SetValue(p + name, value);
      }
      sim.SetValue(L"/par/out/" + std::wstring(port), L"{}");
    }
  }
  // Takes the transport end the simulated receiver talks on. The link lives behind a unique_ptr,
  // so its address stays the same when the vector grows and Unbind can name the same object later.
  void Attach(const wchar_t* port, std::shared_ptr<corvel::IPort> transport) {
    links.push_back(std::make_unique<sim::CSimPortLink>(sim, transport, port));
    bridge.Bind(*links.back(), transport);
  }
  // Unbinds while links, bridge and simulator all still exist, as the members are destroyed only
  // after this body.
  ~SimOnPair() {
    for (auto& link : links) bridge.Unbind(*link);
  }
  // Every setting of a port, for before/after comparisons.
  std::vector<std::wstring> PortState(const wchar_t* port) const {
    std::vector<std::wstring> state;
    for (const wchar_t* name :
         {L"rate", L"bits", L"parity", L"stops", L"rtscts", L"imode", L"echo", L"dup", L"ewrap", L"eoff"}) {
      // Gives entries such as "rate=9600". A missing value shows as "?", so a setting that appears
      // or vanishes also makes two states differ.
      state.push_back(name +
                      (L"=" + sim.GetValue(std::wstring(L"/par/") + port + L"/" + name).value_or(L"?")));
    }
    return state;
  }

  sim::CSimReceiver sim{ferrox::test::PlainTree()};
  sim::CSimSerialBridge bridge;
  std::vector<std::unique_ptr<sim::CSimPortLink>> links;
};

// Starts from what the port reports now, so settings that are not listed keep their values.
inline std::shared_ptr<corvel::IPropertySet> Settings(
    std::initializer_list<std::pair<const wchar_t*, pellard::Variant>> values,
    const std::shared_ptr<corvel::IPort>& port) {
  auto settings = port->GetSettings();
  for (const auto& [id, value] : values) settings->SetValueById(id, value);
  return settings;
}

inline std::uint32_t UInt(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  pellard::Variant v;
  // All bits set marks a missing set or value, which a test can tell from a real 0.
  if (!set || !set->GetValueById(id, &v)) return 0xFFFFFFFFu;
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0);
  return v.ulVal();
}

// Only a VT_BOOL value counts. A missing value, a null set and a number all read as false, so a
// false result does not prove that the setting is present.
inline bool Bool(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  pellard::Variant v;
  return set && set->GetValueById(id, &v) && v.vt() == pellard::VT_BOOL && v.boolVal() != 0;
}

inline std::wstring Text(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  pellard::Variant v;
  if (!set || !set->GetValueById(id, &v)) return L"<missing>";
  // Numbers are turned into text as well. The fixed locale keeps the result independent of the
  // machine's settings.
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, v, 0);
  return v.bstrVal();
}

// A primary receiver on the handheld port, a secondary receiver (at 19200 7E1 unless told
// otherwise) cabled to the primary's port B.
struct SecondaryRig {
  explicit SecondaryRig(const wchar_t* rate = L"19200", const wchar_t* bits = L"7", const wchar_t* parity = L"E",
                        const wchar_t* stops = L"1")
      : handheld(clock.clock()),
        cable(clock.clock()),
        primary(L"KX_MAIN"),
        secondary(L"KX_SECOND") {
    primary.Attach(L"dev/ser/a", handheld.Peer());
    primary.Attach(L"dev/ser/b", cable.System());
    // The secondary's port is configured before it is attached, so it has its final frame format
    // from the first byte on the cable.
    secondary.sim.SetValue(L"/par/dev/ser/a/rate", rate);
    secondary.sim.SetValue(L"/par/dev/ser/a/bits", bits);
    secondary.sim.SetValue(L"/par/dev/ser/a/parity", parity);
    secondary.sim.SetValue(L"/par/dev/ser/a/stops", stops);
    secondary.Attach(L"dev/ser/a", cable.Peer());
    // The handheld link runs at 115200, unlike the secondary's default of 19200, so a test can
    // tell which of the two links a reported rate belongs to.
    handheld.System()->SetSettings(
        Settings({{L"BaudRate", pellard::Variant::UInt(115200)}}, handheld.System()));
    receiver = corvel::IReceiver::CreateInstance(handheld.System());
    receiver->Open(nullptr, {});
  }
  ~SecondaryRig() {
    // Both steps may wait for other threads. Idle counts this thread as waiting, so virtual time
    // can go on and let them finish. The detector goes first because it works through the
    // receiver.
    clock->Idle([&] {
      detector.reset();
      receiver->Close();
    });
  }
  // Returns after event 8, which ends failed detections too, so the caller still has to look at
  // the result. A failed assertion leaves only this method.
  void Detect(const wchar_t* port) {
    detector = corvel::IReceiverDetector::CreateInstance(receiver, port);
    events.Watch(detector);
    detector->Start(false, false, 0);
    ASSERT_TRUE(events.WaitDone(clock.clock()));
  }

  // The clock is declared first because the links are built on it, and so it is destroyed last.
  AutoClockScope clock;
  WatchedLink handheld;
  WatchedLink cable;
  SimOnPair primary;
  SimOnPair secondary;
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<corvel::IReceiverDetector> detector;
  DetectorEvents events;
};

}  // namespace ferrox::test
