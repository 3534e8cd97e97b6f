// The TolvanPlus radio by its real driver against the simulated dialect radio over a pty: its
// identify answer, the list that grows with firmware 1.4, power and link rates reported in mW and
// baud, the write with the host following, the PIN kept secret, and the switch to the cellular
// module behind it (a stub that answers "AT" late, or never) and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "dialect/dialect_rig.h"
#include "corvel/IModemDetector.h"
#include "support_sim/detector_run.h"

namespace {

using corvel::TolvanPlus::CTolvanPlusModem;
using ferrox::test::DialectProfile;
using ferrox::test::DialectProfileWith;
using ferrox::test::DialectRig;
using ferrox::test::TextOf;

constexpr const char* kFhTolvanplusProfile = "tolvan-plus.json";

bool FhTolvanplusChoose(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id, const pellard::Variant& value) {
  return set->GetItemById(id)->SetValue(value, pellard::LCID_EN_US);
}

std::vector<std::wstring> Ids(const std::shared_ptr<corvel::IPropertySet>& set) {
  std::vector<std::wstring> ids;
  for (unsigned i = 0; i < set->GetCount(); ++i) ids.emplace_back(set->GetItem(i)->GetId());
  return ids;
}

TEST(TolvanPlusIdentify, TheEmptyLineBeforeOkEndsTheAnswer) {
  const CTolvanPlusModem driver;
  const std::string body = "TolvanPlus\r\nFirmware version: V1.40\r\nBoard Revision: B \r\nSerial Number: 7\r\n";
  const std::pair<std::string, int> cases[] = {
      {body + "\nOK\r\n", 0}, {body + "OK\r\n", 2}, {"Tolvan\r\nFirmware version: V1.40\r\n\nOK\r\n", 1},
      {"TolvanPlus\r\nSerial Number: 7\r\n\nOK\r\n", 2}};
  for (const auto& [answer, expected] : cases) EXPECT_EQ(driver.CheckIdentification(answer), expected) << answer;
  const auto set = driver.CreateIdentityProperties(cases[0].first);
  ASSERT_TRUE(set);
  EXPECT_EQ(TextOf(set, L"Hardware Version"), L" B ");
  EXPECT_EQ(TextOf(set, L"Model"), L"Tolvan+");
}

TEST(TolvanPlusIdentify, SupportedReceivers) {
  const CTolvanPlusModem driver;
  EXPECT_TRUE(driver.IsSupportedBy(L"ext", false));
  EXPECT_TRUE(driver.IsSupportedBy(L"wq4+", false));
  EXPECT_FALSE(driver.IsSupportedBy(L"WQ-7", false));
  EXPECT_TRUE(driver.IsSupportedBy(L"WQ-7", true));
  EXPECT_TRUE(driver.HasSecondaryModem());
}

TEST(TolvanPlusRead, TheListFollowsTheFirmware) {
  const std::vector<std::wstring> base = {L"General", L"Baud Rate, baud", L"Flow Control", L"Radio", L"Protocol",
                                          L"Location", L"Operation Mode", L"Power, mW", L"Link Rate, baud",
                                          L"Channel", L"GSM", L"Mode", L"PIN", L"Dial", L"Send Time, s"};
  std::vector<std::wstring> advanced = base;
  for (const wchar_t* id : {L"Advanced", L"Net ID", L"Rep Net ID", L"Hot Lock, s", L"Save Power"}) advanced.push_back(id);
  const std::pair<std::string, std::vector<std::wstring>> cases[] = {
      {"TolvanPlus\r\nFirmware version: V1.40\r\nBoard Revision: B\r\nSerial Number: 7\r\n\nOK\r\n", advanced},
      {"TolvanPlus\r\nFirmware version: 1.4\r\nBoard Revision: B\r\nSerial Number: 7\r\n\nOK\r\n", advanced},
      {"TolvanPlus\r\nFirmware version: V1.39\r\nBoard Revision: B\r\nSerial Number: 7\r\n\nOK\r\n", base},
      {"TolvanPlus\r\nBoard Revision: B\r\nSerial Number: 7\r\n\nOK\r\n", base}};
  for (const auto& [identity, ids] : cases) {
    DialectRig<CTolvanPlusModem> rig("Tolvan+", {}, {}, true, identity);
    rig.clock->Idle([&] { rig.driver->SetIdentification(pellard::ustring::fromUtf8(identity)); });
    EXPECT_EQ(Ids(rig.Read()), ids) << identity;
  }
}

TEST(TolvanPlusRead, OrderPowerAndLinkRateAsTheRadioReportsThem) {
  DialectRig<CTolvanPlusModem> rig("Tolvan+");
  rig.clock->Idle([&] { rig.driver->SetIdentification(pellard::ustring::fromUtf8(rig.Radio().IdentifyAnswer())); });
  const std::size_t from = rig.Radio().Commands().size();
  const auto set = rig.Read();
  const auto commands = rig.CommandsFrom(from);
  ASSERT_EQ(commands.size(), 17u);  // 16 settings, the link rate twice
  EXPECT_EQ(commands.front(), "print,modem/fh/prot");
  EXPECT_EQ(commands[commands.size() - 2], "print,modem/fh/rcts");
  EXPECT_EQ(commands.back(), "print,modem/fh/brport");
  EXPECT_EQ(TextOf(set, L"Power, mW"), L"250");
  EXPECT_EQ(set->GetItemById(L"Link Rate, baud")->GetValue().uiVal(), 2);
  EXPECT_EQ(TextOf(set, L"Link Rate, baud"), L"17000");
  const std::size_t before = rig.Radio().Commands().size();
  ASSERT_TRUE(FhTolvanplusChoose(set, L"Protocol", pellard::Variant::Int(1)));
  EXPECT_EQ(set->GetItemById(L"Link Rate, baud")->GetValue().uiVal(), 258);
  EXPECT_EQ(TextOf(set, L"Link Rate, baud"), L"6600");
  EXPECT_EQ(rig.Radio().Commands().size(), before);
  EXPECT_EQ(TextOf(set, L"Mode"), L"Slave");
}

TEST(TolvanPlusRead, APowerOrRateNotKnownLeavesTheValue) {
  const std::pair<const char*, const char*> cases[] = {{"power", "\"500\""}, {"rlink", "\"18000\""}};
  for (const auto& [key, reply] : cases) {
    DialectRig<CTolvanPlusModem> rig("Tolvan+", DialectProfileWith(kFhTolvanplusProfile, key, reply));
    const auto set = rig.Read();
    const wchar_t* id = std::string(key) == "power" ? L"Power, mW" : L"Link Rate, baud";
    EXPECT_EQ(set->GetItemById(id)->GetValue().vt(), pellard::VT_EMPTY) << key;
  }
  DialectRig<CTolvanPlusModem> rig("Tolvan+", DialectProfileWith(kFhTolvanplusProfile, "power", "\"1\""));
  EXPECT_EQ(TextOf(rig.Read(), L"Power, mW"), L"1000");
}

TEST(TolvanPlusRead, SavePowerIsAnOnOffSettingNotAPower) {
  for (const auto& [reply, text] : {std::pair{"\"0\"", L"Off"}, std::pair{"\"1\"", L"On"}}) {
    DialectRig<CTolvanPlusModem> rig("Tolvan+", DialectProfileWith(kFhTolvanplusProfile, "savepower", reply));
    rig.clock->Idle([&] { rig.driver->SetIdentification(pellard::ustring::fromUtf8(rig.Radio().IdentifyAnswer())); });
    EXPECT_EQ(TextOf(rig.Read(), L"Save Power"), text) << reply;
  }
}

TEST(TolvanPlusWrite, ThePortLastTheHostFollowsAndTheRadioReadsBackItsUnits) {
  DialectRig<CTolvanPlusModem> rig("Tolvan+");
  const auto set = rig.Read();
  ASSERT_TRUE(FhTolvanplusChoose(set, L"Baud Rate, baud", pellard::Variant::Int(2)));
  ASSERT_TRUE(FhTolvanplusChoose(set, L"Power, mW", pellard::Variant::Int(0)));
  ASSERT_TRUE(FhTolvanplusChoose(set, L"Link Rate, baud", pellard::Variant(static_cast<std::uint16_t>(3))));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  const auto commands = rig.CommandsFrom(from);
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands.back(), "set,modem/fh/brport,2");
  EXPECT_EQ(commands[commands.size() - 2], "set,modem/fh/rcts,1");
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "set,modem/fh/rlink,3"), 1);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "set,modem/fh/power,0"), 1);
  EXPECT_EQ(rig.modem.Wire().HostRate(), 38400u);
  const auto again = rig.Read();
  EXPECT_EQ(TextOf(again, L"Power, mW"), L"1000");
  EXPECT_EQ(TextOf(again, L"Link Rate, baud"), L"24000");
  // 9600 keeps the flow control the port had.
  ASSERT_TRUE(FhTolvanplusChoose(again, L"Baud Rate, baud", pellard::Variant::Int(4)));
  rig.Write(again);
  EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
}

TEST(TolvanPlusWrite, APinOfOtherThanFourDigitsOrADialWithALineBreakSendsNothing) {
  DialectRig<CTolvanPlusModem> rig("Tolvan+");
  const auto set = rig.Read();
  EXPECT_FALSE(FhTolvanplusChoose(set, L"PIN", pellard::Variant(L"123")));
  EXPECT_FALSE(FhTolvanplusChoose(set, L"Dial", pellard::Variant(L"123456789012345")));
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"PIN", L"12a4"}, {L"Dial", L"55\r\nset"}};
  for (const auto& [id, value] : cases) {
    const auto fresh = rig.Read();
    ASSERT_TRUE(FhTolvanplusChoose(fresh, id, pellard::Variant(value)));
    const std::size_t from = rig.Radio().Commands().size();
    std::uint32_t code = 0;
    rig.clock->Idle([&] {
      try {
        rig.driver->WriteParameters(fresh);
      } catch (const pellard::CWinException& e) {
        code = e.GetErrorCode();
      }
    });
    EXPECT_EQ(code, 87u) << id;
    for (const std::string& c : rig.CommandsFrom(from)) {
      EXPECT_EQ(c.find(std::wstring(id) == L"PIN" ? "gsmpin" : "gsmdial"), std::string::npos) << c;
    }
  }
}

TEST(TolvanPlusWrite, ARefusedPinNamesNoDigits) {
  std::string error;
  DialectRig<CTolvanPlusModem> rig("Tolvan+");
  const auto set = rig.Read();
  EXPECT_EQ(TextOf(set, L"PIN"), L"1234");  // the value; the list shows a secret masked
  EXPECT_TRUE(corvel::IsSecretProperty(*set->GetItemById(L"PIN")));
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error:Error: bad pin@set,modem/fh/gsmpin", error)});
  std::string text;
  rig.clock->Idle([&] {
    try {
      rig.driver->WriteParameters(set);
    } catch (const pellard::CCommException& e) {
      text = e.what();  // the error text a person sees
    }
  });
  EXPECT_NE(text.find("set,modem/fh/gsmpin,***"), std::string::npos) << text;
  EXPECT_EQ(text.find("1234"), std::string::npos) << text;
}

TEST(TolvanPlusCommands, FactoryResetSendsDeflt) {
  DialectRig<CTolvanPlusModem> rig("Tolvan+");
  int reboot = 0;
  rig.clock->Idle([&] { rig.driver->EscapeFunction(L"FactoryReset", std::make_shared<corvel::CPropertySet>(), &reboot); });
  EXPECT_EQ(reboot, 1);
  EXPECT_EQ(rig.Radio().Commands().back(), "set,modem/fh/deflt");
}

// --- the switch to the module behind the radio -----------------------------------------------------

struct SwitchCase {
  const char* name;
  const char* mode;      // the radio's GSM mode
  bool read;             // the parameters read before
  bool answers;          // the module behind answers
  bool result;
  std::vector<std::string> there;  // the radio's commands of the switch
  std::vector<std::string> back;   // and of the switch back
};

TEST(GsmSwitch, ToTheModuleAndBack) {
  const SwitchCase cases[] = {
      {"slave", "\"1\"", true, true, true, {"set,modem/fh/gsmmode,3", "ATO"}, {"set,modem/fh/gsmmode,1"}},
      {"direct", "\"3\"", true, true, true, {"ATO"}, {"set,modem/fh/gsmmode,3"}},
      {"unread", "\"2\"", false, true, true, {"print,modem/fh/gsmmode", "set,modem/fh/gsmmode,3", "ATO"},
       {"set,modem/fh/gsmmode,2"}},
      {"silent", "\"1\"", true, false, false, {"set,modem/fh/gsmmode,3", "ATO", "set,modem/fh/gsmmode,1"}, {}},
  };
  for (const SwitchCase& c : cases) {
    std::string profile = DialectProfileWith(kFhTolvanplusProfile, "gsmmode", c.mode);
    if (!c.answers) {
      const std::string at = "\"behindAnswers\": true";
      profile.replace(profile.find(at), at.size(), "\"behindAnswers\": false");
    }
    DialectRig<CTolvanPlusModem> rig("Tolvan+", profile);
    if (c.read) rig.Read();
    const std::size_t from = rig.Radio().Commands().size();
    bool result = !c.result;
    std::uint64_t took = 0;
    rig.clock->Idle([&] {
      const std::uint64_t start = pellard::NowMs();
      result = rig.driver->SwitchToSecondary();
      took = pellard::NowMs() - start;
    });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(rig.CommandsFrom(from), c.there) << c.name;
    EXPECT_EQ(rig.driver->GetState(), c.result ? 2 : 1) << c.name;
    if (c.result) {
      EXPECT_FALSE(rig.Radio().InCommandMode()) << c.name;
      EXPECT_GE(took, 3000u) << c.name;  // 1 s settling, the module's 2.5 s start-up
      EXPECT_LT(took, 5000u) << c.name;
    } else {
      EXPECT_GE(took, 16000u) << c.name;
      EXPECT_TRUE(rig.Radio().InCommandMode()) << c.name;
    }
    const std::size_t mid = rig.Radio().Commands().size();
    bool back = false;
    rig.clock->Idle([&] { back = rig.driver->SwitchToPrimary(); });
    EXPECT_TRUE(back) << c.name;
    EXPECT_EQ(rig.CommandsFrom(mid), c.back) << c.name;
    EXPECT_EQ(rig.driver->GetState(), 1) << c.name;
    EXPECT_EQ(rig.Radio().Values().at("gsmmode"), std::string(c.mode).substr(1, 1)) << c.name;
  }
}

// A cancel while the switch waits, in its settling second or among its polls of a module that
// does not answer, ends the switch at once: the radio is taken back into command mode with its mode
// written as it was, 1223, and the modem is as before the switch (the next read works, a switch
// back has nothing to restore).
TEST(GsmSwitch, ACancelDuringTheWaitsTakesTheRadioBack) {
  const struct {
    const char* name;
    std::uint32_t cancelAt;  // ms after the switch began
  } cases[] = {{"settling", 500}, {"polling", 5500}};
  for (const auto& c : cases) {
    std::string profile = DialectProfile(kFhTolvanplusProfile);
    const std::string at = "\"behindAnswers\": true";
    profile.replace(profile.find(at), at.size(), "\"behindAnswers\": false");
    DialectRig<CTolvanPlusModem> rig("Tolvan+", profile);
    rig.Read();
    const std::size_t from = rig.Radio().Commands().size();
    std::uint64_t took = 0;
    const std::uint32_t code = rig.CancelledAfter(c.cancelAt, [&] {
      const std::uint64_t start = pellard::NowMs();
      try {
        rig.driver->SwitchToSecondary();
      } catch (...) {
        took = pellard::NowMs() - start;
        throw;
      }
    });
    EXPECT_EQ(code, 1223u) << c.name;
    EXPECT_GE(took, c.cancelAt) << c.name;
    // The way back (an identify the module's path leaves unanswered, the escape, the radio's
    // identify, the mode written), not the rest of a silent module's 15 s.
    EXPECT_LT(took, c.cancelAt + 3000) << c.name;
    EXPECT_EQ(rig.CommandsFrom(from),
              (std::vector<std::string>{"set,modem/fh/gsmmode,3", "ATO", "set,modem/fh/gsmmode,1"}))
        << c.name;
    EXPECT_EQ(rig.driver->GetState(), 1) << c.name;
    EXPECT_TRUE(rig.Radio().InCommandMode()) << c.name;
    EXPECT_EQ(rig.Radio().Values().at("gsmmode"), "1") << c.name;
    EXPECT_EQ(TextOf(rig.Read(), L"Mode"), L"Slave") << c.name;
    const std::size_t mid = rig.Radio().Commands().size();
    bool back = false;
    rig.clock->Idle([&] { back = rig.driver->SwitchToPrimary(); });
    EXPECT_TRUE(back) << c.name;
    EXPECT_TRUE(rig.CommandsFrom(mid).empty()) << c.name;
  }
}

TEST(GsmSwitch, BackWithoutASwitchSendsNothing) {
  DialectRig<CTolvanPlusModem> rig("Tolvan+");
  const std::size_t from = rig.Radio().Commands().size();
  bool back = false;
  rig.clock->Idle([&] { back = rig.driver->SwitchToPrimary(); });
  EXPECT_TRUE(back);
  EXPECT_TRUE(rig.CommandsFrom(from).empty());
  EXPECT_EQ(rig.driver->GetState(), 1);
}

TEST(GsmSwitch, AFailedModeReadChangesNothing) {
  std::string error;
  DialectRig<CTolvanPlusModem> rig("Tolvan+");
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error:Error: busy@print,modem/fh/gsmmode", error)});
  bool thrown = false;
  rig.clock->Idle([&] {
    try {
      rig.driver->SwitchToSecondary();
    } catch (const pellard::CCommException&) {
      thrown = true;
    }
  });
  EXPECT_TRUE(thrown);
  EXPECT_EQ(rig.driver->GetState(), 1);
  EXPECT_EQ(rig.Radio().Values().at("gsmmode"), "1");
  EXPECT_TRUE(rig.Radio().InCommandMode());
}

}  // namespace

namespace {

// The simulated receiver's port with the TolvanPlus on it and a simulated G24 module behind the
// radio, as ferrox-simrcv --modem dev/ser/a=Tolvan+:G24 places them (the radio's side of the
// module's cable at the module's rate, as on the radio's board).
TEST(TolvanPlusBehindReceiver, TheModuleBehindTheRadioAnswersAfterTheSwitchAndTheModeComesBack) {
  ferrox::test::BehindReceiver rig(L"dev/ser/a", "Tolvan+:G24");
  auto radio = std::make_shared<CTolvanPlusModem>();
  radio->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { radio->Open(); });
  auto& peer = dynamic_cast<ferrox::sim::CSimDialectRadio&>(rig.hosted->Wire());
  bool switched = false;
  rig.clock->Idle([&] { switched = radio->SwitchToSecondary(); });
  EXPECT_TRUE(switched);
  EXPECT_EQ(radio->GetState(), 2);
  EXPECT_EQ(peer.Values().at("gsmmode"), "3");
  bool back = false;
  rig.clock->Idle([&] { back = radio->SwitchToPrimary(); });
  EXPECT_TRUE(back);
  EXPECT_EQ(peer.Values().at("gsmmode"), "1");  // as the radio had it, though nothing was read before
  EXPECT_EQ(radio->GetState(), 1);
  rig.clock->Idle([&] {
    radio->Close(false);
    radio.reset();
  });
}

}  // namespace

namespace {

// ferrox-simmodem Tolvan+:G24 as the test places it: the radio on its pty, the G24 behind it. After
// the switch the detector, given the radio as primary, finds the module on the radio's own port;
// the switch back gives the radio its mode.
TEST(TolvanPlusOnPty, TheModuleBehindTheRadioIsFoundWithTheRadioAsPrimary) {
  DialectRig<CTolvanPlusModem> rig("Tolvan+:G24");
  bool switched = false;
  rig.clock->Idle([&] { switched = rig.driver->SwitchToSecondary(); });
  ASSERT_TRUE(switched);
  EXPECT_EQ(rig.Radio().Values().at("gsmmode"), "3");
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, rig.driver);
  ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  pellard::Variant uid;
  const auto info = detector->GetResults()->GetDeviceInfo();
  ASSERT_TRUE(info && info->GetValueById(L"UID", &uid));
  EXPECT_EQ(std::wstring(uid.bstrVal()), L"Motorola|G24");
  bool back = false;
  rig.clock->Idle([&] { back = rig.driver->SwitchToPrimary(); });
  EXPECT_TRUE(back);
  EXPECT_EQ(rig.Radio().Values().at("gsmmode"), "1");
  EXPECT_TRUE(rig.Radio().InCommandMode());
}

}  // namespace
