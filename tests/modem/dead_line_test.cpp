// A radio that falls off the line while its settings are read: the read ends after the first
// exchange that met silence and the re-entry that finds nobody, with one error, instead of
// spending every query's tries on a dead line and ending as if all went well.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "pellard/exception.h"
#include "sendrel/registry/modemregistry.h"
#include "simulator/lib/modems/modemfault.h"
#include "support/win_code.h"
#include "support_sim/modem_rig.h"

namespace {

struct DeadLineCase {
  const char* model;
  const char* fault;       // what the simulated radio does
  const char* dropsAt;     // the command at which it falls silent
  std::uint64_t boundMs;   // from the drop to the read's error
  const char* identify;    // the last command the read sends
};

// The test clock's time when the radio first got a command.
class FirstSeen {
 public:
  explicit FirstSeen(std::string command) : m_command(std::move(command)) {}
  void Take(std::string_view bytes) {
    std::lock_guard lock(m_mutex);
    m_seen += bytes;
    if (m_at == 0 && m_seen.find(m_command) != std::string::npos) m_at = pellard::NowMs();
  }
  std::uint64_t At() {
    std::lock_guard lock(m_mutex);
    return m_at;
  }

 private:
  std::mutex m_mutex;
  const std::string m_command;
  std::string m_seen;
  std::uint64_t m_at = 0;
};

TEST(DeadLine, AReadThatMeetsADeadLineEndsOnceWithTheModemNotAnswering) {
  const DeadLineCase cases[] = {
      // One query's five tries of 1000 ms, then the identify (534 ms) and the escape: the guard
      // time (1120 ms), "SL+++" unanswered (1000 ms), "SL@G=0" unanswered (7000 ms), the quiet
      // read and the identify once more: 15.7 s, where the other list queries and then every
      // setting spent their tries before (25.7 s, and 65 s ending as a read that went well).
      {"SATELLINE-3AS", "drop", "SL!C?", 16000, "SL%D?"},
      {"SATELLINE-3AS", "drop@SL@P", "SL@P?", 16000, "SL%D?"},
      // Its version query comes first, and its escape waits for nothing after "SL+++": 9.8 s
      // (19.8 s before).
      {"EASy-35W", "drop", "SL%V?", 10000, "SL%V?"},
  };
  for (const DeadLineCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.fault);
    const ferrox::sim::PeerRow* row = ferrox::sim::FindPeer(c.model);
    ASSERT_NE(row, nullptr);
    ferrox::test::PeerOnPty<ferrox::test::HostedPeer> rig(ferrox::test::TestRadio::Info(), c.model);
    rig.port->SetSettings(ferrox::test::WithRate(rig.port, row->rate));
    std::shared_ptr<corvel::CModem> radio(
        corvel::CModemRegistry::Shared()->FindSharedById(pellard::ustring::fromUtf8(std::string(row->id)).c_str())->Clone());
    radio->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
    rig.clock->Idle([&] { radio->Open(); });
    std::string error;
    const auto fault = ferrox::sim::ParseModemFault(c.fault, error);
    ASSERT_TRUE(fault) << error;
    FirstSeen drop(c.dropsAt);
    rig.modem.Wire().SetObserver([&](std::string_view bytes) { drop.Take(bytes); });
    rig.modem.Wire().SetFaults({*fault});
    std::uint32_t code = 0;
    rig.clock->Idle([&] { code = ferrox::test::WinCode([&] { radio->ReadParameters(); }); });
    const std::uint64_t reported = pellard::NowMs();
    rig.modem.Wire().SetObserver({});
    EXPECT_EQ(code, 20u);
    ASSERT_NE(drop.At(), 0u);
    EXPECT_LE(reported - drop.At(), c.boundMs);
    // Nothing is asked after the identify that found nobody.
    const std::string sent = rig.modem.Wire().Received();
    EXPECT_EQ(sent.substr(sent.size() - std::string(c.identify).size()), c.identify) << sent;
    rig.clock->Idle([&] { radio->Close(true); });
  }
}

// A radio that restarts while read is back in data mode: the setting it left unanswered brings
// it back to command mode, and the read goes on to the end.
TEST(DeadLine, ARadioBackInDataModeIsBroughtBackAndTheReadGoesOn) {
  const ferrox::sim::PeerRow* row = ferrox::sim::FindPeer("SATELLINE-3AS");
  ASSERT_NE(row, nullptr);
  ferrox::test::PeerOnPty<ferrox::test::HostedPeer> rig(ferrox::test::TestRadio::Info(), "SATELLINE-3AS");
  rig.port->SetSettings(ferrox::test::WithRate(rig.port, row->rate));
  std::shared_ptr<corvel::CModem> radio(
      corvel::CModemRegistry::Shared()->FindSharedById(L"Satel|SATELLINE-3AS")->Clone());
  radio->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { radio->Open(); });
  std::string error;
  const auto fault = ferrox::sim::ParseModemFault("reboot@SL@P", error);
  ASSERT_TRUE(fault) << error;
  rig.modem.Wire().SetFaults({*fault});
  std::uint32_t code = 1;
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { code = ferrox::test::WinCode([&] { set = radio->ReadParameters(); }); });
  EXPECT_EQ(code, 0u);
  ASSERT_TRUE(set);
  const std::string sent = rig.modem.Wire().Received();
  EXPECT_NE(sent.find("SL+++", sent.find("SL@P?")), std::string::npos) << "the escape after the silence";
  // The settings after the power are read from the radio back in command mode.
  EXPECT_NE(std::wstring(set->GetItemById(L"Repeater")->GetValueString(pellard::LCID_EN_US)), L"");
  rig.clock->Idle([&] { radio->Close(false); });
}

}  // namespace
