// The simulated modems' peer table: every row starts on a pty and on a loopback TCP port and
// answers its identify command there; models are found by id or by the part after "|", in any
// case, and what the table lacks is named with the models it has. Time is virtual; the waits for
// an answer have a hang guard only.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "corvel/IModemDetector.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "simulator/lib/modems/peertable.h"
#include "simulator/lib/modems/tcphost.h"
#include "support/auto_clock.h"
#include "support/loopback_socket.h"
#include "support_sim/detector_run.h"
#include "support_sim/modem_rig.h"

namespace {

using ferrox::sim::FindPeer;
using ferrox::sim::PeerRow;

int OpenSlave(const std::string& path, unsigned rate) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t{};
  ::tcgetattr(fd, &t);
  ::cfmakeraw(&t);
  const speed_t speed = rate == 115200 ? B115200 : rate == 38400 ? B38400 : rate == 19200 ? B19200 : B9600;
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  ::tcsetattr(fd, TCSANOW, &t);
  return fd;
}

int Connect(std::uint16_t port) { return ferrox::test::ConnectLoopback(port); }

// What arrives on fd until it holds expect; the limit is a hang guard of real time only.
std::string ReadUntil(int fd, std::string_view expect) {
  std::string got;
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got.find(expect) == std::string::npos && std::chrono::steady_clock::now() < guard) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// The host's side of one probe: the escape framed by its guard times, then the identify command.
struct Host {
  ferrox::test::AutoClock& clock;
  ferrox::sim::ISimWire& wire;
  int fd;
  // The device's count goes on across clients: this one's bytes count from what it had read.
  std::size_t sent = wire.ReadCount();
  int probe = clock.AddBusyProbe([this] { return sent != wire.ReadCount(); });
  ~Host() {
    clock.RemoveBusyProbe(probe);
    ::close(fd);
  }
  void Send(std::string_view bytes) {
    sent += bytes.size();
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string Identify(const ferrox::sim::PeerProbe& probe) {
    if (!probe.escape.empty()) {
      pellard::Sleep(probe.guardMs + 50);
      // A TAB is a pause of 100 ms, as the modem base sends an escape.
      for (const char c : probe.escape) {
        if (c == '\t') pellard::Sleep(100);
        else Send(std::string_view(&c, 1));
      }
      pellard::Sleep(probe.guardMs + 50);
    }
    Send(probe.identify);
    return ReadUntil(fd, probe.expect);
  }
};

TEST(PeerTable, EveryRowStartsOnAPtyAndOnTcpAndAnswersItsIdentifyCommand) {
  ASSERT_FALSE(ferrox::sim::PeerTable().empty());
  for (const PeerRow& row : ferrox::sim::PeerTable()) {
    for (const bool tcp : {false, true}) {
      SCOPED_TRACE(std::string(row.id) + (tcp ? " on tcp" : " on a pty"));
      ferrox::test::AutoClockScope clock;
      std::string error;
      auto modem = ferrox::sim::StartModem(row, {}, error);
      ASSERT_TRUE(modem) << error;
      std::optional<ferrox::sim::CSimModemTcpHost> host;
      if (tcp) host.emplace(modem->Wire(), row.rate, 0);
      {
        Host h{clock.clock(), modem->Wire(),
               tcp ? Connect(host->Port()) : OpenSlave(modem->Wire().SlavePath(), row.rate)};
        const std::string answer = h.Identify(row.probe);
        EXPECT_NE(answer.find(row.probe.expect), std::string::npos) << answer;
      }
      clock->Idle([&] {
        host.reset();
        modem.reset();
      });
    }
  }
}

TEST(PeerTable, ModelsAreFoundByIdOrTheirPartAfterTheBarInAnyCase) {
  const PeerRow* ble = FindPeer("Orvanta|CC2541_BLE");
  ASSERT_TRUE(ble);
  EXPECT_EQ(FindPeer("cc2541_ble"), ble);
  EXPECT_EQ(FindPeer("ORVANTA|cc2541_Ble"), ble);
  EXPECT_NE(FindPeer("CC2541_BLE_S"), ble);
  EXPECT_EQ(FindPeer("CC2541"), nullptr);
  EXPECT_EQ(FindPeer(""), nullptr);
}

TEST(PeerTable, WhatTheTableCannotStartIsNamedWithWhatIsAllowed) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"NOPE", "unknown model \"NOPE\" (known: Orvanta|CC2541_BLE, Orvanta|CC2541_BLE_S"},
      {"CC2541_BLE:NOPE", "unknown model \"NOPE\""},
      {"CC2541_BLE:Soren2", "Orvanta|CC2541_BLE carries no second device"},
      {"", "unknown model \"\""},
  };
  for (const Case& c : cases) {
    const PeerRow* first = nullptr;
    const PeerRow* second = nullptr;
    std::string error;
    EXPECT_FALSE(ferrox::sim::ParseModemPair(c.text, first, second, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  const PeerRow* first = nullptr;
  const PeerRow* second = nullptr;
  std::string error;
  ASSERT_TRUE(ferrox::sim::ParseModemPair("soren2", first, second, error)) << error;
  EXPECT_EQ(first->id, "Orvanta|Soren2");
  EXPECT_EQ(second, nullptr);

  // A state that is not the row's, and a fault the model cannot show.
  struct StartCase {
    const char* model;
    ferrox::sim::ModemSetup setup;
    const char* says;
  };
  ferrox::sim::ModemSetup nak;
  nak.faults.push_back({ferrox::sim::ModemFault::Kind::Nak, {}, {}, 2, {}});
  const StartCase starts[] = {
      {"CC2541_BLE", {nullptr, "{\"colour\": \"red\"}", 0, {}, nullptr}, "unknown key \"colour\" (address, name"},
      {"CC2541_BLE", {nullptr, "{\"name\": 7}", 0, {}, nullptr}, "\"name\" is to be a text"},
      {"CC2541_BLE", {nullptr, "[1,", 0, {}, nullptr}, "not JSON"},
      {"Soren2", {nullptr, "{\"x\": 1}", 0, {}, nullptr}, "unknown key or wrong kind of value: \"x\" (identity"},
      {"CC2541_BLE", nak, "takes no uploads"},
  };
  for (const StartCase& c : starts) {
    std::string why;
    ferrox::test::AutoClockScope clock;
    EXPECT_FALSE(ferrox::sim::StartModem(*FindPeer(c.model), c.setup, why)) << c.model;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

TEST(PeerTable, AFaultTextInQuotesMayHoldTheMarksOfTheForm) {
  struct Case {
    const char* rule;
    const char* text;     // null: refused
    const char* command;  // or the reason of the refusal
    double at;            // -1: none
  };
  const Case cases[] = {
      {"error", "", "", -1},
      {"error:NO@SAVE", "NO", "SAVE", -1},
      {"error:\"@05\"@SAVE", "@05", "SAVE", -1},
      {"error:\"+CME ERROR: 16\"@AT+CPIN at 2", "+CME ERROR: 16", "AT+CPIN", 2},
      {"error:\"Error: busy at 3\"", "Error: busy at 3", "", -1},
      {"error:\"@05", nullptr, "no closing quote", -1},
      {"error:\"@05\"x@SAVE", nullptr, "nothing may follow the quoted text", -1},
      {"nak:\"3\"", nullptr, "takes no quoted text", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    std::string error;
    const auto fault = ferrox::sim::ParseModemFault(c.rule, error);
    if (!c.text) {
      EXPECT_FALSE(fault);
      EXPECT_NE(error.find(c.command), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(fault) << error;
    EXPECT_EQ(fault->kind, ferrox::sim::ModemFault::Kind::Error);
    EXPECT_EQ(fault->text, c.text);
    EXPECT_EQ(fault->command, c.command);
    EXPECT_EQ(fault->atSeconds.value_or(-1), c.at);
  }
}

TEST(PeerTable, FaultsAreData) {
  struct Case {
    std::vector<std::string> faults;
    std::string outcome;  // the model found, or the error
  };
  const Case cases[] = {
      {{"silence"}, "The modem cannot be detected."},
      {{"silence@BT"}, "Orvanta|CC2541_BLE"},
      {{"error@ATI"}, "The modem cannot be detected."},
      {{"garble"}, "The modem cannot be detected."},
      {{"silence at 3600"}, "Orvanta|CC2541_BLE"},
      {{"reboot@ATI"}, "The modem cannot be detected."},
      {{"drop at 0"}, "The modem cannot be detected."},
      {{"drop at 3600"}, "Orvanta|CC2541_BLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults.front());
    ferrox::sim::ModemSetup setup;
    for (const std::string& text : c.faults) {
      std::string error;
      const auto fault = ferrox::sim::ParseModemFault(text, error);
      ASSERT_TRUE(fault) << error;
      setup.faults.push_back(*fault);
    }
    ferrox::test::PeerOnPty<ferrox::test::HostedPeer> rig(ferrox::test::TestRadio::Info(), "CC2541_BLE", setup);
    auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
    ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
    std::string outcome;
    try {
      pellard::Variant uid;
      if (detector->GetResults()->GetDeviceInfo()->GetValueById(L"UID", &uid))
        outcome = pellard::ustring(uid.bstrVal()).toUtf8();
    } catch (const pellard::CCommException& e) {
      outcome = e.GetReply().toUtf8();
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

TEST(ModemTcpHost, OneClientAtATimeAndOneThatVanishesLeavesTheDeviceToTheNext) {
  ferrox::test::AutoClockScope clock;
  std::string error;
  auto modem = ferrox::sim::StartModem(*FindPeer("Quessa_SURV"), {}, error);
  ASSERT_TRUE(modem) << error;
  std::optional<ferrox::sim::CSimModemTcpHost> host;
  host.emplace(modem->Wire(), 38400, 0);
  const ferrox::sim::PeerProbe probe = FindPeer("Quessa_SURV")->probe;
  {
    Host first{clock.clock(), modem->Wire(), Connect(host->Port())};
    EXPECT_NE(first.Identify(probe).find("OK"), std::string::npos);
    // A second client while the first stays is refused: its connection ends at once.
    const int second = Connect(host->Port());
    char byte = 0;
    pollfd p{second, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 10000), 1);
    EXPECT_EQ(::read(second, &byte, 1), 0);
    ::close(second);
  }
  // The first went away; the next one finds the device as it was, and garbage it floods in is
  // answered by nothing but leaves the device understanding its command.
  {
    Host next{clock.clock(), modem->Wire(), Connect(host->Port())};
    next.Send(std::string(256 * 1024, 'x'));
    EXPECT_NE(next.Identify(probe).find("OK"), std::string::npos);
  }
  EXPECT_EQ(host->Clients(), 2u);
  clock->Idle([&] {
    host.reset();
    modem.reset();
  });
}

TEST(PeerTable, ARowBehindTheReceiverIsFoundThroughItsRememberedSlot) {
  ferrox::test::BehindReceiver rig(L"dev/ser/d", "CC2541_BLE");
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"PLC6");
  rig.sim.SetValue(L"/par/com/d/id", L"\"/dev/ser/d;Orvanta|CC2541_BLE@115200\"");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/d", 0, nullptr);
  const auto entries =
      ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].rate, 115200u);
  EXPECT_TRUE(entries[1].hit);
}

}  // namespace
