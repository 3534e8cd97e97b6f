// What the simulated modems' wire gives every family's device: a rate it changes at run time, a
// timeline of its own on the clock, and a second device behind it that data-mode bytes go on to.
// Each runs with the host on a pty and on an in-memory port pair; time is virtual.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "corvelport/portpair.h"
#include "support/watched_link.h"
#include "support_sim/modem_rig.h"
#include "simulator/lib/modems/modemfault.h"
#include "simulator/lib/modems/ptypeer.h"
#include "simulator/lib/modems/simmodem.h"

namespace {

using ferrox::sim::CSimModem;
using ferrox::test::AutoClockScope;
using ferrox::test::WatchedLink;

// The device under test and the host's port (9600 baud at the start).
struct Line {
  virtual ~Line() = default;
  virtual CSimModem& Modem() = 0;
  virtual corvel::IPort& Host() = 0;
  virtual ferrox::test::AutoClock& Clock() = 0;
};

struct PtyLine final : Line {
  PtyLine(std::vector<CSimModem::Rule> rules, CSimModem::Options options)
      : rig(ferrox::test::TestRadio::Info(), std::move(rules), std::move(options)) {}
  CSimModem& Modem() override { return rig.modem; }
  corvel::IPort& Host() override { return *rig.port; }
  ferrox::test::AutoClock& Clock() override { return rig.clock.clock(); }
  ferrox::test::PeerOnPty<CSimModem> rig;
};

struct PairLine final : Line {
  PairLine(std::vector<CSimModem::Rule> rules, CSimModem::Options options) : link(clock.clock()) {
    link.Peer()->SetSettings(ferrox::test::WithRate(link.Peer(), 9600));
    link.System()->SetSettings(ferrox::test::WithRate(link.System(), 9600));
    modem = std::make_unique<CSimModem>(link.Peer(), std::move(rules), std::move(options));
  }
  ~PairLine() override {
    clock->Idle([&] { modem.reset(); });
  }
  CSimModem& Modem() override { return *modem; }
  corvel::IPort& Host() override { return *link.System(); }
  ferrox::test::AutoClock& Clock() override { return clock.clock(); }
  AutoClockScope clock;
  WatchedLink link;
  std::unique_ptr<CSimModem> modem;
};

using MakeLine = std::function<std::unique_ptr<Line>(std::vector<CSimModem::Rule>, CSimModem::Options)>;
struct Place {
  const char* name;
  MakeLine make;
};
const Place kPlaces[] = {
    {"pty", [](auto rules, auto options) { return std::make_unique<PtyLine>(std::move(rules), std::move(options)); }},
    {"port pair",
     [](auto rules, auto options) { return std::make_unique<PairLine>(std::move(rules), std::move(options)); }},
};

void Write(corvel::IPort& port, const std::string& bytes) {
  ASSERT_EQ(port.Write(bytes.data(), static_cast<unsigned>(bytes.size())), bytes.size());
}

// What reached the host within ms of the test clock.
std::string ReadFor(corvel::IPort& port, std::uint32_t ms) {
  pellard::Sleep(ms);
  std::string bytes(port.Read(nullptr, 0), '\0');
  bytes.resize(port.Read(bytes.data(), static_cast<unsigned>(bytes.size())));
  return bytes;
}

void SetHostRate(corvel::IPort& port, unsigned rate) {
  auto settings = port.GetSettings();
  settings->SetValueById(L"BaudRate", pellard::Variant::UInt(rate));
  port.SetSettings(settings);
}

// A device that answers "RATE" with "OK" at its old rate, then switches to 19200 and, half a
// second later, says "READY" at the new one: the rate change and the timeline of the wire's hooks.
struct RateDevice {
  std::atomic<CSimModem*> modem{nullptr};
  std::atomic<std::uint64_t> switchAt{pellard::kNeverMs};
  std::atomic<std::uint64_t> readyAt{pellard::kNeverMs};

  CSimModem::Options Options() {
    CSimModem::Options o;
    o.rate = 9600;
    o.line = [this](const std::string& line, std::string& answer) {
      if (line != "RATE\r\n") return false;
      answer += "OK\r\n";
      switchAt = pellard::NowMs();
      return true;
    };
    o.deadline = [this] { return std::min<std::uint64_t>(switchAt, readyAt); };
    o.onDeadline = [this](std::uint64_t now, std::string& answer) {
      if (now >= switchAt) {
        switchAt = pellard::kNeverMs;
        modem.load()->SetRate(19200);
        readyAt = now + 500;
      } else if (now >= readyAt) {
        readyAt = pellard::kNeverMs;
        answer += "READY\r\n";
      }
    };
    return o;
  }
};

TEST(WireRate, TheHostThatFollowsTheDeviceKeepsTalkingTheOtherSeesGarble) {
  for (const Place& place : kPlaces) {
    for (const bool follows : {true, false}) {
      SCOPED_TRACE(std::string(place.name) + (follows ? ", host follows" : ", host stays at 9600"));
      RateDevice device;
      auto line = place.make({{"ATI\r\n", "SIMRADIO R1\r\nOK\r\n"}}, device.Options());
      device.modem = &line->Modem();
      corvel::IPort& host = line->Host();
      Write(host, "RATE\r\n");
      EXPECT_EQ(ReadFor(host, 100), "OK\r\n");
      EXPECT_EQ(line->Modem().Rate(), 19200u);
      if (follows) SetHostRate(host, 19200);
      EXPECT_EQ(ReadFor(host, 600), follows ? "READY\r\n" : ferrox::sim::Garbled("READY\r\n"));
      Write(host, "ATI\r\n");
      const std::string answer = ReadFor(host, 100);
      if (follows) {
        EXPECT_EQ(answer, "SIMRADIO R1\r\nOK\r\n");
      } else {
        // On a pty the device does not understand; on the pair its garbled input answers nothing.
        EXPECT_EQ(answer.find("SIMRADIO"), std::string::npos);
        std::string understood;
        for (const auto& e : line->Modem().GetLog()) {
          if (e.understood) understood += e.byte;
        }
        EXPECT_EQ(ferrox::test::Count(understood, "ATI\r\n"), 0u);
      }
    }
  }
}

TEST(WireRate, BehindTheReceiverThePortUnderstandsTheDeviceOnlyAtItsRate) {
  // The device says a receiver command every second; the receiver's serial A starts at its rate.
  CSimModem::Options talker = ferrox::test::RadioOptions();
  talker.talk = "print,/par/rcv/model\r\n";
  talker.talkMs = 1000;
  ferrox::test::BehindReceiver rig(L"dev/ser/a", talker, {});
  const auto heard = [&] {
    const std::size_t from = rig.Commands().size();
    pellard::Sleep(1100);
    const auto commands = rig.Commands();
    for (std::size_t i = from; i < commands.size(); ++i) {
      // Noise heard before may still lead the line.
      if (commands[i].text.ends_with(L"print,/par/rcv/model")) return true;
    }
    return false;
  };
  const auto portRate = [&](const wchar_t* rate) {
    rig.sim.SetValue(L"/par/dev/ser/a/rate", rate);
    rig.bridge.Sync();
  };
  portRate(L"9600");
  EXPECT_TRUE(heard());
  rig.modem->SetRate(19200);
  EXPECT_FALSE(heard()) << "the two ends' frames differ";
  portRate(L"19200");
  EXPECT_TRUE(heard());
}

// A radio whose data path leads to a second device (a module answering "AT" with "OK").
TEST(WireHandOff, DataModeBytesReachTheSecondDeviceAndTheEscapeStillSwitchesBack) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    // The pair's own wire thread counts as running for the clock while it moves bytes.
    corvel::test::PortPair cable;
    cable.SystemPort()->Open();
    cable.PeerPort()->Open();
    CSimModem::Options radio = ferrox::test::RadioOptions(1000, 1000);
    radio.handOff = cable.SystemPort();
    auto line = place.make(ferrox::test::RadioRules(), radio);
    auto second = std::make_unique<CSimModem>(cable.PeerPort(), std::vector<CSimModem::Rule>{{"AT\r\n", "OK\r\n"}});
    corvel::IPort& host = line->Host();

    Write(host, "AT\r\n");
    EXPECT_EQ(ReadFor(host, 100), "OK\r\n");
    EXPECT_EQ(second->Received(), "AT\r\n");
    // The escape, framed by its guard times, reaches the radio alone.
    pellard::Sleep(1100);
    Write(host, "+++");
    EXPECT_EQ(ReadFor(host, 1100), "OK\r\n");
    EXPECT_TRUE(line->Modem().InCommandMode());
    Write(host, "ATI\r\n");
    EXPECT_EQ(ReadFor(host, 100), ferrox::test::kIdentity);
    Write(host, "ATO\r\n");
    EXPECT_EQ(ReadFor(host, 100), "OK\r\n");
    // Plus signs that prove to be data, and what follows, go on whole.
    Write(host, "+");
    pellard::Sleep(10);
    Write(host, "+x\r\nAT\r\n");
    EXPECT_EQ(ReadFor(host, 100), "OK\r\n");
    EXPECT_EQ(second->Received(), "AT\r\n++x\r\nAT\r\n");
    EXPECT_EQ(line->Modem().Entries(), 1u);
    line->Clock().Idle([&] { second.reset(); });
    line.reset();
  }
}

// A device of its own protocol (a CSimPtyPeer) that passes everything on to the device behind it.
class PassingPeer final : public ferrox::sim::CSimPtyPeer {
 public:
  explicit PassingPeer(std::shared_ptr<corvel::IPort> second) {
    SetSecond(std::move(second));
    Begin();
  }
  PassingPeer(std::shared_ptr<corvel::IPort> port, std::shared_ptr<corvel::IPort> second)
      : CSimPtyPeer(std::move(port)) {
    SetSecond(std::move(second));
    Begin();
  }
  ~PassingPeer() override { End(); }

 private:
  void OnBytes(std::string_view bytes) override { HandOff(bytes); }
};

TEST(WireHandOff, APeerOfItsOwnProtocolPassesBytesBothWays) {
  for (const bool pty : {true, false}) {
    SCOPED_TRACE(pty ? "pty" : "port pair");
    corvel::test::PortPair cable;
    cable.SystemPort()->Open();
    cable.PeerPort()->Open();
    std::unique_ptr<ferrox::test::PeerOnPty<PassingPeer>> onPty;
    std::unique_ptr<AutoClockScope> clock;
    std::unique_ptr<WatchedLink> link;
    std::unique_ptr<PassingPeer> onPort;
    corvel::IPort* host = nullptr;
    ferrox::test::AutoClock* time = nullptr;
    if (pty) {
      onPty = std::make_unique<ferrox::test::PeerOnPty<PassingPeer>>(ferrox::test::TestRadio::Info(), cable.SystemPort());
      host = onPty->port.get();
      time = &onPty->clock.clock();
    } else {
      clock = std::make_unique<AutoClockScope>();
      link = std::make_unique<WatchedLink>(clock->clock());
      onPort = std::make_unique<PassingPeer>(link->Peer(), cable.SystemPort());
      host = link->System().get();
      time = &clock->clock();
    }
    auto second = std::make_unique<CSimModem>(cable.PeerPort(), std::vector<CSimModem::Rule>{{"AT\r\n", "OK\r\n"}});
    Write(*host, "AT\r\n");
    EXPECT_EQ(ReadFor(*host, 100), "OK\r\n");
    EXPECT_EQ(second->Received(), "AT\r\n");
    time->Idle([&] {
      second.reset();
      onPort.reset();
    });
    link.reset();
    onPty.reset();
    clock.reset();
  }
}

}  // namespace
