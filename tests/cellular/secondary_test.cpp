// A module behind a radio: a SATELLINE-3AS (its real driver) routes the port to the G24 behind
// it; the detector given the radio as primary tries only the modules that can sit there and
// finds the G24 through the radio's data path; the G24's driver then reads it there.
//
// The radio is the scriptable modem speaking the SL commands the driver uses ("SL+++" after a
// second of silence, "SL%D?", "SL@G=1" turning the port over to the module), cabled to the
// simulated module of the peer table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cellular/cellular_rig.h"
#include "corvel/IModemDetector.h"
#include "sendrel/satel/satelline3as.h"
#include "support/watched_link.h"
#include "support_sim/detector_run.h"

namespace {

using ferrox::sim::CSimModem;

ferrox::test::AutoClock& CurrentClock() { return dynamic_cast<ferrox::test::AutoClock&>(*pellard::GetClock()); }

// The radio on a pty with the module cabled behind it, as PeerOnPty takes a device.
struct RadioWithModule {
  explicit RadioWithModule(std::string_view module) : cable(CurrentClock()) {
    for (const auto& end : {cable.System(), cable.Peer()}) end->SetSettings(ferrox::test::WithRate(end, 115200));
    const ferrox::sim::PeerRow* row = ferrox::sim::FindPeer(module);
    ferrox::sim::ModemSetup setup;
    setup.port = cable.Peer();
    std::string error;
    behind = ferrox::sim::StartModem(*row, setup, error);
    if (!behind) throw std::runtime_error(error);
    CSimModem::Options o;
    o.escape = "SL+++";
    o.guardBeforeMs = 1000;
    o.entered = "OK\r\n";
    o.handOff = cable.System();
    o.raw = [this](char c, std::string& answer) {
      CSimModem* const modem = self.load();
      if (!modem || !modem->InCommandMode()) return false;
      tail = (tail + c).substr(tail.size() + 1 > 6 ? tail.size() + 1 - 6 : 0);
      if (tail != "SL@G=1") return false;
      tail.clear();
      answer += "OK\r\n";
      modem->ToDataMode();
      routed = true;
      return true;
    };
    radio = std::make_unique<CSimModem>(std::vector<CSimModem::Rule>{{"SL%D?", "SATELLINE-3AS\r\n"}}, o);
    self = radio.get();
  }
  ~RadioWithModule() {
    self = nullptr;
    radio.reset();
    behind.reset();
  }
  std::string SlavePath() const { return radio->SlavePath(); }
  std::size_t ReadCount() const { return radio->ReadCount(); }
  std::size_t WrittenCount() const { return radio->WrittenCount(); }
  void Hangup() {
    self = nullptr;
    radio.reset();
  }

  ferrox::test::WatchedLink cable;
  std::unique_ptr<ferrox::sim::CHostedModem> behind;
  std::unique_ptr<CSimModem> radio;
  std::atomic<CSimModem*> self{nullptr};  // for the hook, on the radio's thread
  std::string tail;
  std::atomic<bool> routed{false};
};

TEST(CellularSecondary, TheG24IsFoundAndReadBehindASatelRadio) {
  ferrox::test::PeerOnPty<RadioWithModule> rig(ferrox::test::TestRadio::Info(), "G24");
  rig.port->SetSettings(ferrox::test::WithRate(rig.port, 115200));
  auto satel = std::make_shared<corvel::SATELLINE_3AS::CSATELLINE_3AS>();
  satel->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { satel->Open(); });
  ASSERT_EQ(satel->GetState(), corvel::IModem::STATE_COMMAND);
  ASSERT_TRUE(satel->SwitchToSecondary());
  EXPECT_TRUE(rig.modem.routed);

  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, satel);
  ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  const auto found = detector->GetResults();
  ASSERT_TRUE(found->GetDeviceInfo());
  EXPECT_EQ(ferrox::test::TextOf(found->GetDeviceInfo(), L"UID"), L"Motorola|G24");
  // Only the modules that can sit behind this radio were asked.
  const std::string asked = rig.modem.behind->Wire().Received();
  EXPECT_NE(asked.find("ATI7\r\n"), std::string::npos);
  EXPECT_EQ(asked.find("ATI4\r\n"), std::string::npos);
  EXPECT_EQ(asked.find("ATI\r\n"), std::string::npos);

  auto g24 = ferrox::test::CellDriver(L"Motorola|G24");
  ASSERT_TRUE(g24->CanBeSecondaryOf(satel->GetId().c_str()));
  g24->Attach(rig.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  rig.clock->Idle([&] { g24->Open(); });
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = g24->ReadParameters(); });
  EXPECT_EQ(ferrox::test::TextOf(set, L"Model"), L"G24");
  EXPECT_EQ(ferrox::test::TextOf(set, L"GPRS"), L"EDGE coverage");
  rig.clock->Idle([&] {
    g24->Close(false);
    satel->Close(true);
  });
}

}  // namespace
