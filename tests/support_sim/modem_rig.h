// What the modem tests and the modem sheet's run over a pty share: a radio model for the tests,
// and the two places a modem sits, each with a scriptable simulated modem at the far end and
// virtual time that moves whenever every thread waits:
//   OnPty           the modem on a pseudo-terminal that the system opens as a serial port;
//   BehindReceiver  the modem on a port of a simulated receiver (cabled through its serial
//                   bridge), the handheld on the receiver's serial B (or another port); or a "PLC6" with the
//                   simulated Bluetooth Smart module on its serial D.
// Either place also takes a model of the simulated modems' peer table (HostedPeer, and the
// BehindReceiver constructor with a model name).
#pragma once

#include <termios.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <string>
#include <thread>
#include <vector>

#include "support_sim/plain_tree.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "corvelport/portpair.h"
#include "pellard/clock.h"
#include "pellard/variant.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modem.h"
#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/modems/blehosts.h"
#include "simulator/lib/modems/blemodule.h"
#include "simulator/lib/modems/modempaths.h"
#include "simulator/lib/modems/peertable.h"
#include "simulator/lib/modems/receivermodems.h"
#include "simulator/lib/modems/simmodem.h"
#include "simulator/lib/portlink.h"
#include "simulator/lib/simreceiver.h"
#include "pellard/wait.h"
#include "support/auto_clock.h"
#include "support/watched_link.h"
#include "support_sim/counting_port.h"
#include "support_sim/test_radio.h"
#include "support/win_code.h"

namespace ferrox::test {

using ferrox::sim::CSimModem;

// The sim modem's usual command set: the identify answer, "OK" to the exit command.
inline std::vector<CSimModem::Rule> RadioRules() { return {{"ATI\r\n", kIdentity}, {"ATO\r\n", "OK\r\n"}}; }

inline CSimModem::Options RadioOptions(unsigned guardBefore = 1000, unsigned guardAfter = 1000) {
  CSimModem::Options o;
  o.escape = "+++";
  o.guardBeforeMs = guardBefore;
  o.guardAfterMs = guardAfter;
  o.entered = "OK\r\n";
  o.exit = "ATO\r\n";
  o.unknown = "ERROR\r\n";
  return o;
}

inline std::shared_ptr<corvel::IPropertySet> Set(
    std::initializer_list<std::pair<const wchar_t*, pellard::Variant>> values) {
  auto set = std::make_shared<corvel::CPropertySet>();
  for (const auto& [id, value] : values) {
    set->Add(std::make_shared<corvel::CProperty>(id, 0, value.vt(), 0, 0, value));
  }
  return set;
}

inline std::shared_ptr<const corvel::IDeviceDescription> Description(std::shared_ptr<corvel::IPropertySet> host,
                                                                    std::shared_ptr<corvel::IPropertySet> device) {
  return corvel::IDeviceDescription::CreateInstance(corvel::IDeviceDescription::CLASS_MODEM, Set({}),
                                                    std::move(host), std::move(device));
}

// The port's settings with another "BaudRate".
inline std::shared_ptr<corvel::IPropertySet> WithRate(const std::shared_ptr<corvel::IPort>& port, unsigned rate) {
  auto settings = port->GetSettings();
  settings->SetValueById(L"BaudRate", pellard::Variant::UInt(rate));
  return settings;
}

// Bytes that came at one moment of the test clock.
struct Burst {
  std::uint64_t timeMs;
  std::string bytes;
};
inline std::vector<Burst> Bursts(const std::vector<CSimModem::LogEntry>& log) {
  std::vector<Burst> bursts;
  for (const auto& e : log) {
    if (bursts.empty() || bursts.back().timeMs != e.timeMs) bursts.push_back({e.timeMs, {}});
    bursts.back().bytes += e.byte;
  }
  return bursts;
}

inline std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Runs work while modem is cancelled ms of the clock after work began; the code work raised (0:
// none). The canceller sleeps on the clock, so time runs while it waits: a canceller that spun
// until it saw the moment would be a thread at work, and time would stand for good.
template <class Work>
std::uint32_t CancelledAfter(AutoClock& clock, corvel::IModem& modem, std::uint32_t ms, Work&& work) {
  std::uint32_t code = 0;
  clock.Idle([&] {
    std::thread cancel = clock.Spawn([&] {
      pellard::Sleep(ms);
      modem.Cancel();
    });
    code = WinCode(work);
    cancel.join();
  });
  return code;
}

// A model of the peer table at the far end of a cable, as a device behind a radio's second path
// ("Soren2:G24"): Radio() is the setup of a radio with the cable's near end as its second port.
struct DeviceBehind {
  explicit DeviceBehind(std::string_view model, unsigned rate = 0) {
    cable.SystemPort()->Open();
    cable.PeerPort()->Open();
    sim::ModemSetup behind;
    behind.port = cable.PeerPort();
    behind.rate = rate;
    const sim::PeerRow* row = sim::FindPeer(model);
    if (!row) throw std::runtime_error("no such model in the peer table: " + std::string(model));
    std::string error;
    device = sim::StartModem(*row, behind, error);
    if (!device) throw std::runtime_error(error);
  }
  sim::ModemSetup Radio(std::string state = {}) const {
    sim::ModemSetup setup;
    setup.state = std::move(state);
    setup.second = cable.SystemPort();
    return setup;
  }
  corvel::test::PortPair cable;
  std::unique_ptr<sim::CHostedModem> device;
};

// Makes the clock look again when the port's reader thread, which waits outside the clock, has
// taken bytes off the pty.
class TouchNotice : public corvel::INotice {
 public:
  explicit TouchNotice(AutoClock& clock) : m_clock(clock) {}
  void Signal(unsigned, std::uint32_t) override { m_clock.Touch(); }

 private:
  AutoClock& m_clock;
};

// A device on a pty with a modem object on the slave (opened at 9600 baud). The peer is any
// simulated device with SlavePath and the counts of bytes it read and wrote.
template <class Peer>
struct PeerOnPty {
  template <class... Args>
  explicit PeerOnPty(corvel::CModem::MODEMINFO info, Args&&... args) : modem(std::forward<Args>(args)...) {
    auto raw = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(modem.SlavePath())));
    raw->Open();
    raw->SetSettings(WithRate(raw, 9600));
    port = std::make_shared<CountingPort>(raw);
    raw->Subscribe(touch, corvel::IPort::EVENT_DATA);
    // Bytes on their way through the pty are no thread's work: the counts tell.
    probe = clock->AddBusyProbe([this] {
      return !unplugged && (port->Written() != modem.ReadCount() || port->Arrived() != modem.WrittenCount());
    });
    radio = std::make_shared<TestRadio>(std::move(info));
    radio->Attach(port, nullptr, Description(nullptr, nullptr));
  }
  // The device goes away: what the host writes from now on reaches nobody.
  void Unplug() {
    unplugged = true;
    modem.Hangup();
  }
  ~PeerOnPty() {
    clock->Idle([&] { radio.reset(); });
    clock->RemoveBusyProbe(probe);
    port->Unsubscribe(touch, 0);
    port->Close();
  }
  PeerOnPty(const PeerOnPty&) = delete;
  PeerOnPty& operator=(const PeerOnPty&) = delete;

  AutoClockScope clock;
  Peer modem;
  std::shared_ptr<TouchNotice> touch = std::make_shared<TouchNotice>(clock.clock());
  std::shared_ptr<CountingPort> port;
  int probe = 0;
  std::atomic<bool> unplugged{false};
  std::shared_ptr<TestRadio> radio;
};

// A model of the peer table on setup.port (null: a pty of its own); "MODEL:SECOND" puts the
// second model behind the first on a cable of its own (secondCable, watched by clock), as the
// programs place them.
inline std::unique_ptr<sim::CHostedModem> StartPeer(AutoClock& clock, std::string_view model, sim::ModemSetup setup,
                                                    std::unique_ptr<WatchedLink>& secondCable,
                                                    std::unique_ptr<sim::CHostedModem>& behind) {
  const sim::PeerRow* row = nullptr;
  const sim::PeerRow* second = nullptr;
  std::string error;
  if (!sim::ParseModemPair(model, row, second, error)) throw std::runtime_error(error);
  if (second) {
    secondCable = std::make_unique<WatchedLink>(clock);
    behind = sim::StartBehind(*second, secondCable->Peer(), secondCable->System(), error);
    if (!behind) throw std::runtime_error(error);
    setup.second = secondCable->System();
  }
  auto modem = sim::StartModem(*row, setup, error);
  if (!modem) throw std::runtime_error(error);
  return modem;
}

// A model of the peer table (or "MODEL:SECOND") started on its pty, as PeerOnPty takes a device:
// PeerOnPty<HostedPeer> rig(info, "CC2541_BLE", setup), on the rig's clock.
struct HostedPeer {
  explicit HostedPeer(std::string_view model, sim::ModemSetup setup = {}) {
    auto* clock = dynamic_cast<AutoClock*>(pellard::GetClock().get());
    if (!clock) throw std::runtime_error("a hosted peer runs on an AutoClock");
    modem = StartPeer(*clock, model, std::move(setup), secondCable, behind);
  }
  sim::ISimWire& Wire() { return modem->Wire(); }
  std::string SlavePath() const { return modem->Wire().SlavePath(); }
  std::size_t ReadCount() const { return modem->Wire().ReadCount(); }
  std::size_t WrittenCount() const { return modem->Wire().WrittenCount(); }
  void Hangup() { modem.reset(); }
  std::unique_ptr<WatchedLink> secondCable;  // to the model behind it
  std::unique_ptr<sim::CHostedModem> behind;
  std::unique_ptr<sim::CHostedModem> modem;
};

// The scriptable modem on a pty.
struct OnPty : PeerOnPty<CSimModem> {
  explicit OnPty(std::vector<CSimModem::Rule> rules = RadioRules(), CSimModem::Options options = RadioOptions(),
                 corvel::CModem::MODEMINFO info = TestRadio::Info())
      : PeerOnPty<CSimModem>(std::move(info), std::move(rules), std::move(options)) {}
  termios Master() const {
    termios t{};
    modem.GetMasterAttributes(t);
    return t;
  }
};

inline bool SameTerminal(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b) &&
         std::memcmp(a.c_cc, b.c_cc, sizeof(a.c_cc)) == 0;
}

// A command as the simulated receiver got it, with the test clock's time.
struct TimedCommand {
  std::uint64_t timeMs;
  std::wstring text;
};

// A simulated "ARVEX_Q4" with the handheld on serial B (115200 baud) and the simulated modem cabled
// to modemPort (9600 baud on a serial port); an open, running receiver object on the handheld end.
struct BehindReceiver {
  explicit BehindReceiver(const wchar_t* modemPort = L"dev/ser/a", CSimModem::Options options = RadioOptions(),
                          std::vector<CSimModem::Rule> rules = RadioRules())
      : BehindReceiver(modemPort, [&](const std::shared_ptr<corvel::IPort>& peer) {
          modem = std::make_unique<CSimModem>(peer, std::move(rules), std::move(options));
        }) {}
  // A "PLC6" whose Bluetooth Smart module (115200 baud, RTS/CTS) is cabled to serial D.
  struct Plc6 {};
  explicit BehindReceiver(Plc6, sim::BleModuleState state = {})
      : BehindReceiver(L"dev/ser/d", [&](const std::shared_ptr<corvel::IPort>& peer) {
          auto settings = WithRate(peer, sim::CSimBleModule::kRate);
          settings->SetValueById(L"fOutxCtsFlow", pellard::Variant::UInt(1));
          peer->SetSettings(settings);
          ble = std::make_unique<sim::CSimBleModule>(peer, std::move(state));
        }, sim::MakePlc6) {}
  // An "Arvex Q7" whose Bluetooth Smart module (115200 baud) is cabled to its port "dev/ble/a".
  struct ArvexQ7 {};
  explicit BehindReceiver(ArvexQ7, sim::BleModuleState state = {})
      : BehindReceiver(L"dev/ble/a", [&](const std::shared_ptr<corvel::IPort>& peer) {
          ble = std::make_unique<sim::CSimBleModule>(peer, std::move(state));
        }, sim::MakeArvexQ7) {}

  // A model of the peer table cabled to modemPort, the receiver the model its drivers accept
  // (unless host makes it another), the handheld on handheldPort. "MODEL:SECOND" puts the second
  // model behind the first, on a cable of its own as ferrox-simrcv places it.
  BehindReceiver(const wchar_t* modemPort, std::string_view model, sim::ModemSetup setup = {},
                 const std::function<void(sim::CSimReceiver&)>& host = {}, const wchar_t* handheldPort = L"dev/ser/b")
      : BehindReceiver(modemPort, [&](const std::shared_ptr<corvel::IPort>& peer) {
          setup.port = peer;
          hosted = StartPeer(clock.clock(), model, std::move(setup), secondCable, behind);
        }, host ? host : std::function<void(sim::CSimReceiver&)>([model](sim::CSimReceiver& r) {
          const sim::PeerRow* row = sim::FindPeer(model.substr(0, model.find(':')));
          if (row && !row->receiverModel.empty())
            sim::SetReceiverModel(r, pellard::ustring::fromUtf8(std::string(row->receiverModel)));
        }), handheldPort) {}

  // The modem at the cable's far end is made by peer, after the cable's rate is set; host makes
  // the receiver the model that carries it (before anything talks to it).
  BehindReceiver(const wchar_t* modemPort, const std::function<void(const std::shared_ptr<corvel::IPort>&)>& peer,
                 const std::function<void(sim::CSimReceiver&)>& host = {}, const wchar_t* handheldPort = L"dev/ser/b")
      : handheld(clock.clock()), cable(clock.clock()), bridge(sim) {
    if (host) host(sim);
    sim::AddModemPaths(sim);
    sim.SetObserver([this](const sim::CommandRecord& r) {
      if (r.text.empty()) return;
      std::lock_guard<std::mutex> lock(commandsMutex);
      commands.push_back({pellard::NowMs(), r.text});
    });
    links.push_back(std::make_unique<sim::CSimPortLink>(sim, handheld.Peer(), handheldPort));
    bridge.Bind(*links.back(), handheld.Peer());
    links.push_back(std::make_unique<sim::CSimPortLink>(sim, cable.System(), modemPort));
    bridge.Bind(*links.back(), cable.System());
    const bool serial = std::wstring(modemPort).rfind(L"dev/ser/", 0) == 0;
    cable.Peer()->SetSettings(WithRate(cable.Peer(), serial ? 9600 : 115200));
    handheld.System()->SetSettings(WithRate(handheld.System(), 115200));
    peer(cable.Peer());
    receiver = corvel::IReceiver::CreateInstance(handheld.System());
    receiver->Open(nullptr, {});
    device = Set({{L"port", pellard::Variant(modemPort)}});
    if (serial) device->Add(std::make_shared<corvel::CProperty>(L"rate", 0, pellard::VT_UI4, 0, 0,
                                                                 pellard::Variant::UInt(9600)));
    radio = std::make_shared<TestRadio>(TestRadio::Info());
    radio->Attach(handheld.System(), receiver, Description(nullptr, device));
  }
  ~BehindReceiver() {
    clock->Idle([&] {
      radio.reset();
      receiver->Close();
    });
    sim.SetObserver({});
    for (auto& link : links) bridge.Unbind(*link);
    clock->Idle([&] {
      modem.reset();
      ble.reset();
      hosted.reset();
      behind.reset();
    });
  }
  // Another model in the rig's place, on the same port and description.
  void UseRadio(corvel::CModem::MODEMINFO info, corvel::CModem::EModemType type) {
    radio = std::make_shared<TestRadio>(std::move(info), type);
    radio->Attach(handheld.System(), receiver, Description(nullptr, device));
  }
  std::vector<TimedCommand> Commands() {
    std::lock_guard<std::mutex> lock(commandsMutex);
    return commands;
  }
  std::wstring Value(const wchar_t* path) const { return sim.GetValue(path).value_or(L"<missing>"); }

  AutoClockScope clock;
  WatchedLink handheld;
  WatchedLink cable;
  sim::CSimReceiver sim{ferrox::test::PlainTree()};
  sim::CSimSerialBridge bridge;
  std::mutex commandsMutex;
  std::vector<TimedCommand> commands;
  std::vector<std::unique_ptr<sim::CSimPortLink>> links;
  std::unique_ptr<CSimModem> modem;
  std::unique_ptr<sim::CSimBleModule> ble;
  std::unique_ptr<sim::CHostedModem> hosted;  // a model of the peer table
  std::unique_ptr<WatchedLink> secondCable;     // to the model behind it
  std::unique_ptr<sim::CHostedModem> behind;
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<corvel::IPropertySet> device;
  std::shared_ptr<TestRadio> radio;
};

}  // namespace ferrox::test
