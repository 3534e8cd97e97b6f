// The Sodrin2's paths beyond its own settings, with its real driver and the simulated modem: the
// switch to the cellular module behind it through its GSM mode (the module found by a detection
// given the Sodrin2 as primary, which asks only the modules that sit behind it), the receiver's
// communication slot as a Close leaves it, and the receiver's power switch of its internal modem
// port, without which the modem is silent. Every timed case runs on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "dialect/dialect_rig.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "sendrel/dialect/sodrin2.h"
#include "simulator/lib/faults.h"
#include "support_sim/detector_run.h"

namespace {

using corvel::Sodrin2::CSodrin2Modem;
using ferrox::test::DialectProfileWith;
using ferrox::test::TextOf;

using Sodrin2PathsRig = ferrox::test::DialectRig<CSodrin2Modem>;

constexpr const char* kSodrin2PathsProfile = "sodrin2.json";

// The model found; empty when the detection found none.
std::wstring Sodrin2PathsUid(const std::shared_ptr<corvel::IModemDetector>& detector) {
  pellard::Variant uid;
  try {
    const auto info = detector->GetResults()->GetDeviceInfo();
    return info && info->GetValueById(L"UID", &uid) ? std::wstring(uid.bstrVal()) : std::wstring();
  } catch (const pellard::CStdException&) {
    return {};
  }
}

// --- the switch to the module behind the modem ---------------------------------------------------

TEST(Sodrin2Switch, TheModeGoesToDirectTheModemLeavesCommandModeAndTheModuleIsPolled) {
  const struct {
    const char* name;
    const char* mode;   // the modem's GSM mode
    bool read;          // the settings read before
    std::string there;  // what the switch sends before its first poll
    std::vector<std::string> back;
  } cases[] = {
      {"slave, read", "1", true, "set,modem/uhf/gsmmode,3\r\nATO\r\n\r\n", {"set,modem/uhf/gsmmode,1"}},
      {"off, never read",
       "0",
       false,
       "print,modem/uhf/gsmmode\r\nset,modem/uhf/gsmmode,3\r\nATO\r\n\r\n",
       {"set,modem/uhf/gsmmode,0"}},
      {"direct already: no mode line", "3", true, "ATO\r\n\r\n", {"set,modem/uhf/gsmmode,3"}},
  };
  for (const auto& c : cases) {
    Sodrin2PathsRig rig("Sodrin2", DialectProfileWith(kSodrin2PathsProfile, "gsmmode", std::string("\"") + c.mode + "\""));
    if (c.read) rig.Read();
    const std::size_t mark = rig.modem.Wire().Received().size();
    bool switched = false;
    std::uint64_t took = 0;
    rig.clock->Idle([&] {
      const std::uint64_t start = pellard::NowMs();
      switched = rig.driver->SwitchToSecondary();
      took = pellard::NowMs() - start;
    });
    EXPECT_TRUE(switched) << c.name;
    EXPECT_EQ(rig.driver->GetState(), corvel::IModem::STATE_SECONDARY) << c.name;
    const std::string sent = rig.modem.Wire().Received().substr(mark);
    // The exit command, a second's settling, then "AT" until the module's "OK" (2.5 s after it
    // first hears one).
    EXPECT_EQ(sent.substr(0, c.there.size()), c.there) << c.name;
    EXPECT_EQ(sent.substr(c.there.size(), 4), "AT\r\n") << c.name;
    EXPECT_GE(took, 3500u) << c.name;
    EXPECT_LT(took, 5000u) << c.name;
    EXPECT_FALSE(rig.Radio().InCommandMode()) << c.name;

    const std::size_t mid = rig.Radio().Commands().size();
    bool back = false;
    rig.clock->Idle([&] { back = rig.driver->SwitchToPrimary(); });
    EXPECT_TRUE(back) << c.name;
    EXPECT_EQ(rig.CommandsFrom(mid), c.back) << c.name;
    EXPECT_EQ(rig.driver->GetState(), corvel::IModem::STATE_COMMAND) << c.name;
    EXPECT_EQ(rig.Radio().Values().at("gsmmode"), c.mode) << c.name;
  }
}

TEST(Sodrin2Switch, AModuleThatNeverAnswersBringsTheModeBack) {
  std::string profile = ferrox::test::DialectProfile(kSodrin2PathsProfile);
  const std::string at = "\"behindAnswers\": true";
  profile.replace(profile.find(at), at.size(), "\"behindAnswers\": false");
  Sodrin2PathsRig rig("Sodrin2", profile);
  bool switched = true;
  std::uint64_t took = 0;
  rig.clock->Idle([&] {
    const std::uint64_t start = pellard::NowMs();
    switched = rig.driver->SwitchToSecondary();
    took = pellard::NowMs() - start;
  });
  EXPECT_FALSE(switched);
  EXPECT_GE(took, 16000u);
  EXPECT_EQ(rig.driver->GetState(), corvel::IModem::STATE_COMMAND);
  EXPECT_TRUE(rig.Radio().InCommandMode());
  EXPECT_EQ(rig.Radio().Values().at("gsmmode"), "0");
}

// A simulated module cabled behind the modem on its pty: after the switch the detector, given the
// Sodrin2 as primary, asks only the modules whose drivers accept it there (the Wavecom GSM
// modules) and finds the one behind it; the module's own driver then reads it.
TEST(Sodrin2Switch, TheDetectorBehindTheModemAsksOnlyTheModulesThatSitThereAndFindsIt) {
  ferrox::test::DeviceBehind module("Q24/G", 9600);  // at the modem's rate
  {
    Sodrin2PathsRig rig("Sodrin2", {}, {}, true, {}, module.cable.SystemPort());
    bool switched = false;
    rig.clock->Idle([&] { switched = rig.driver->SwitchToSecondary(); });
    ASSERT_TRUE(switched);
    EXPECT_EQ(rig.Radio().Values().at("gsmmode"), "3");
    const std::size_t heard = module.device->Wire().Received().size();

    auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, rig.driver);
    ferrox::test::RunDetector(detector, pellard::INFINITE,
                              [&](const std::function<void()>& f) { rig.clock->Idle(f); });
    EXPECT_EQ(Sodrin2PathsUid(detector), L"Wavecom|Q24/G");
    const std::string asked = module.device->Wire().Received().substr(heard);
    EXPECT_NE(asked.find("ATI0\r\n"), std::string::npos) << asked;
    for (const char* other : {"ATI7\r\n", "ATI4\r\n", "ATI\r\n"})
      EXPECT_EQ(asked.find(other), std::string::npos) << other;

    bool back = false;
    rig.clock->Idle([&] { back = rig.driver->SwitchToPrimary(); });
    EXPECT_TRUE(back);
    EXPECT_TRUE(rig.Radio().InCommandMode());
    EXPECT_EQ(rig.Radio().Values().at("gsmmode"), "0");
  }
}

// --- the receiver's communication slot -----------------------------------------------------------

TEST(Sodrin2BehindReceiver, CloseRecordsTheSerialSlotWithTheCellularEntryAtTheSameRate) {
  const struct {
    const char* name;
    const wchar_t* port;
    const wchar_t* handheld;
    unsigned rate;        // the modem's (0: its default)
    const wchar_t* slot;  // its path
    const wchar_t* before;
    const wchar_t* after;
  } cases[] = {
      {"the internal modem port: no record", L"dev/modem/a", L"dev/ser/b", 115200, L"/par/com/c/id",
       L"\"/dev/modem/a\"", L"\"/dev/modem/a\""},
      {"serial B", L"dev/ser/b", L"dev/ser/a", 0, L"/par/com/b/id", L"\"/dev/ser/b\"",
       L"\"/dev/ser/b;Orvanta|Sodrin2@9600\""},
      {"serial B with a module recorded behind", L"dev/ser/b", L"dev/ser/a", 0, L"/par/com/b/id",
       L"\"/dev/ser/b;;Wavecom|Q24/G@115200\"", L"\"/dev/ser/b;Orvanta|Sodrin2@9600;Wavecom|Q24/G@9600\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ferrox::sim::ModemSetup setup;
    setup.rate = c.rate;
    ferrox::test::BehindReceiver rig(c.port, "Sodrin2", setup, {}, c.handheld);
    rig.sim.SetValue(c.slot, c.before);
    auto modem = std::make_shared<CSodrin2Modem>();
    modem->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
    rig.clock->Idle([&] { modem->Open(); });
    EXPECT_EQ(modem->GetState(), corvel::IModem::STATE_COMMAND) << c.name;
    bool closed = false;
    rig.clock->Idle([&] {
      closed = modem->Close(false);
      modem.reset();
    });
    EXPECT_TRUE(closed) << c.name;
    EXPECT_EQ(rig.Value(c.slot), c.after) << c.name;
  }
}

// --- the power of the internal modem port --------------------------------------------------------

// The receiver's "pwr/pb/vq/mode" powers the internal modem: switched on by the driver (or the
// detection) it answers; a receiver that refuses the switch leaves it silent, and so does a switch
// turned off under an open driver.
TEST(Sodrin2BehindReceiver, TheInternalModemAnswersOnlyWhileThePowerBoardSwitchIsOn) {
  {
    ferrox::sim::ModemSetup setup;
    setup.rate = 115200;
    ferrox::test::BehindReceiver rig(L"dev/modem/a", "Sodrin2", setup);
    EXPECT_EQ(rig.Value(L"/par/pwr/pb/vq/mode"), L"off");
    auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/modem/a", 0, nullptr);
    ferrox::test::RunDetector(detector, pellard::INFINITE,
                              [&](const std::function<void()>& f) { rig.clock->Idle(f); });
    EXPECT_EQ(Sodrin2PathsUid(detector), L"Orvanta|Sodrin2");
    EXPECT_EQ(rig.Value(L"/par/pwr/pb/vq/mode"), L"on");

    auto modem = std::make_shared<CSodrin2Modem>();
    modem->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
    rig.clock->Idle([&] { modem->Open(); });
    std::shared_ptr<corvel::IPropertySet> set;
    rig.clock->Idle([&] { set = modem->ReadParameters(); });
    EXPECT_EQ(TextOf(set, L"Band"), L"UHF460");
    // Off under the open driver: nothing reaches the modem, the read ends before any setting.
    auto& peer = dynamic_cast<ferrox::sim::CSimDialectRadio&>(rig.hosted->Wire());
    rig.sim.SetValue(L"/par/pwr/pb/vq/mode", L"off");
    const std::size_t heard = rig.hosted->Wire().Received().size();
    const std::size_t commands = peer.Commands().size();
    bool failed = false;
    rig.clock->Idle([&] {
      try {
        modem->ReadParameters();
      } catch (const pellard::CStdException&) {
        failed = true;
      }
    });
    EXPECT_TRUE(failed);
    EXPECT_EQ(rig.hosted->Wire().Received().size(), heard);
    EXPECT_EQ(peer.Commands().size(), commands);
    // On again: the modem answers.
    rig.sim.SetValue(L"/par/pwr/pb/vq/mode", L"on");
    rig.clock->Idle([&] { set = modem->ReadParameters(); });
    EXPECT_EQ(TextOf(set, L"Band"), L"UHF460");
    rig.clock->Idle([&] {
      modem->Close(false);
      modem.reset();
    });
  }
  ferrox::sim::ModemSetup setup;
  setup.rate = 115200;
  ferrox::test::BehindReceiver rig(L"dev/modem/a", "Sodrin2", setup);
  ferrox::sim::Fault refuse;
  refuse.kind = ferrox::sim::Fault::Kind::Error;
  refuse.path = L"/par/pwr/pb/vq/mode";
  refuse.word = L"set";
  refuse.errorText = L"{3,,busy}";
  rig.sim.AddFault(refuse);
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/modem/a", 0, nullptr);
  ferrox::test::RunDetector(detector, pellard::INFINITE,
                            [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  EXPECT_EQ(Sodrin2PathsUid(detector), L"");
  EXPECT_EQ(rig.Value(L"/par/pwr/pb/vq/mode"), L"off");
  EXPECT_EQ(rig.hosted->Wire().Received(), "");
}

}  // namespace
