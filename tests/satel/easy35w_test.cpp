// The EASy Pro 35: its identity and the real driver against the simulated Satel radio in its
// EASy Pro 35 profile on a pty (detection between the guard silences, the list fitted to the
// firmware and the channel list, writes and refusals) and behind a simulated HZ5, on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "pellard/exception.h"
#include "sendrel/satel/easy35w.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "support_sim/detector_run.h"
#include "support_sim/satel_rig.h"

namespace {

using corvel::EASy_35W::CEASy35Modem;
using ferrox::test::Burst;

constexpr const char* kEasy35wProfile = "easy35w.json";

// The state is a profile text, usually one changed by Easy35wWith. Detector tests pass open as
// false, because there the detector has to find the radio before the driver opens it.
struct EasyRig : ferrox::test::SlRadioRig<CEASy35Modem> {
  explicit EasyRig(std::string state = {}, std::vector<ferrox::sim::ModemFault> faults = {}, bool open = true)
      : SlRadioRig<CEASy35Modem>("EASy-35W", std::move(state), std::move(faults), open) {}
};

std::string Easy35wWith(const std::string& key, const std::string& value) {
  return ferrox::test::ProfileWith(key, value, kEasy35wProfile);
}

using ferrox::test::OptionTexts;

// The text has to parse, as the result is dereferenced at once and the error string is dropped.
ferrox::sim::ModemFault Easy35wFault(const char* text) {
  std::string error;
  return *ferrox::sim::ParseModemFault(text, error);
}

TEST(Easy35WModel, IdentityRecordAndHosts) {
  CEASy35Modem radio;
  const auto& info = radio.GetModemInfo();
  EXPECT_EQ(std::wstring(info.id), L"Satel|EASy-35W");
  EXPECT_EQ(std::wstring(info.model), L"EASy Pro 35");
  EXPECT_EQ(info.identifyCommand, "SL%V?");
  // \33 is octal for ESC. The tabs stand for a pause and are not sent: the detector test sees
  // "SL+++" follow the "Q" as a separate burst at least 500 ms later.
  EXPECT_EQ(info.escapeSequence, "\33\33\33\33Q\t\t\t\t\tSL+++");
  EXPECT_EQ(info.exitCommand, "SL++O");
  EXPECT_EQ(info.guardTimeBefore, 1000u);
  EXPECT_EQ(info.guardTimeAfter, 1000u);
  // 0 means a match. The text "V06.24." may stand anywhere in the answer, but the case of the
  // letter counts.
  EXPECT_EQ(radio.CheckIdentification("V06.24.3.59\r\n"), 0);
  EXPECT_EQ(radio.CheckIdentification("xx V06.24. yy"), 0);
  EXPECT_EQ(radio.CheckIdentification("V06.25.3.59"), 1);
  EXPECT_EQ(radio.CheckIdentification("v06.24.3.59"), 1);
  EXPECT_FALSE(radio.CreateIdentityProperties("V06.25.1.0"));
  // A version goes in and the model name comes out.
  radio.SetIdentification(L"V06.24.3.59");
  EXPECT_EQ(std::wstring(radio.GetIdentification()), L"EASy-35W");
  corvel::CModem::PORT_CAPABILITIES caps;
  radio.GetPortCapabilities(caps);
  EXPECT_EQ(caps.baudRates, 0x6B40u);
  EXPECT_FALSE(radio.HasSecondaryModem());
  EXPECT_FALSE(radio.SwitchToSecondary());
  EXPECT_FALSE(radio.SwitchToPrimary());
  EXPECT_TRUE(radio.IsSupportedBy(L"hz5", false));
  EXPECT_FALSE(radio.IsSupportedBy(L"EVENLINE", false));
  EXPECT_TRUE(radio.IsSupportedBy(L"EVENLINE", true));
}

TEST(Easy35WDetector, FindsTheRadioBetweenItsGuardSilencesAndShowsItsName) {
  EasyRig rig({}, {}, false);
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
  EXPECT_EQ(ferrox::test::DetectedUid(detector, [&](const std::function<void()>& f) { rig.clock->Idle(f); }),
            L"Satel|EASy-35W");

  // The try that hit: "\r\n", silence, four ESC and "Q", half a second, "SL+++", silence, "\r\n",
  // then the identify command.
  const std::vector<Burst> bursts = rig.Timed();
  // The size serves as "not found". The loop runs on after a hit, so the last escape sent wins,
  // which belongs to the try that succeeded.
  std::size_t esc = bursts.size();
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    if (bursts[i].bytes.find("\33\33\33\33Q") != std::string::npos) esc = i;
  }
  // Keeps the indexes from esc - 1 to esc + 2 in range; it also fails when no escape was found,
  // since esc is then the size.
  ASSERT_TRUE(esc > 0 && esc + 3 < bursts.size());
  EXPECT_EQ(bursts[esc].bytes, "\33\33\33\33Q");
  EXPECT_EQ(bursts[esc - 1].bytes, "\r\n");
  // The silence has to outlast the 1000 ms guard time of the identity record, here by at least 120
  // ms.
  EXPECT_GE(bursts[esc].timeMs - bursts[esc - 1].timeMs, 1120u);
  EXPECT_EQ(bursts[esc + 1].bytes, "SL+++");
  EXPECT_GE(bursts[esc + 1].timeMs - bursts[esc].timeMs, 500u);
  // The pause inside the escape has an upper bound as well: it must stay shorter than the guard
  // time.
  EXPECT_LT(bursts[esc + 1].timeMs - bursts[esc].timeMs, 1000u);
  EXPECT_EQ(bursts[esc + 2].bytes.substr(0, 2), "\r\n");
  EXPECT_GE(bursts[esc + 2].timeMs - bursts[esc + 1].timeMs, 1120u);
  // The identify command may be spread over several bursts, so the rest is joined before its start
  // is compared.
  std::string after;
  for (std::size_t i = esc + 2; i < bursts.size(); ++i) after += bursts[i].bytes;
  EXPECT_EQ(after.rfind("\r\nSL%V?", 0), 0u) << after;
  // Detection has to leave the radio as it was, outside command mode, so the driver enters it
  // afresh below.
  EXPECT_FALSE(rig.Radio().InCommandMode());

  rig.clock->Idle([&] { rig.satel->Open(); });
  EXPECT_EQ(std::wstring(rig.satel->GetIdentification()), L"EASy-35W");
}

TEST(Easy35WDetector, AnotherFirmwareIsAnotherDevice) {
  EasyRig rig(Easy35wWith("SL%V", "V06.25.3.59"), {}, false);
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
  // Only the identity is ruled out; the test leaves open whether another device or none is
  // reported.
  EXPECT_NE(ferrox::test::DetectedUid(detector, [&](const std::function<void()>& f) { rig.clock->Idle(f); }),
            L"Satel|EASy-35W");
}

TEST(Easy35WRead, TheListInItsOrderFittedToTheFirmware) {
  struct Case {
    const char* version;
    bool callSign;
  };
  for (const Case& c : {Case{"V06.24.3.59", true}, Case{"V06.24.6.01", true}, Case{"V06.24.3.58", false},
                        Case{"V06.24.3.59.1.2", false}}) {
    SCOPED_TRACE(c.version);
    EasyRig rig(Easy35wWith("SL%V", c.version));
    // Opening the radio has already put bytes on the wire; counting from here leaves only the
    // queries of the read.
    const std::size_t before = rig.modem.Wire().Received().size();
    const auto set = rig.Read();
    const std::vector<std::string> q = rig.Queries(before);
    // The one query of difference is "SL@C?", the call sign.
    ASSERT_EQ(q.size(), c.callSign ? 38u : 37u);
    const std::vector<std::string> first(q.begin(), q.begin() + 15);
    // "SL%V?" appears twice: once ahead of the list and once in its place within it.
    EXPECT_EQ(first, (std::vector<std::string>{"SL%V?", "SL!C?", "SL!F?0", "SL!F?1", "SL!F?2", "SL!F?3", "SL!F?4",
                                               "SL!F?5", "SL!F?6", "SL!F?7", "SL!F?8", "SL!F?9", "SL@E?", "SL%V?",
                                               "SL%D?"}));
    EXPECT_EQ(q.back(), "SL%B?");
    EXPECT_EQ(q[q.size() - 2], c.callSign ? "SL@C?" : "SL!L?");
    EXPECT_EQ(set->GetItemById(L"Call Sign") != nullptr, c.callSign);
    EXPECT_EQ(rig.Text(set, L"RX Frequency, MHz"), L"438.125");
    EXPECT_EQ(rig.Text(set, L"TX Frequency, MHz"), L"438.025");
    // One option for each of the ten channel queries, "SL!F?0" to "SL!F?9".
    EXPECT_EQ(OptionTexts(*set->GetItemById(L"RX Frequency, MHz")).size(), 10u);
    EXPECT_EQ(rig.Text(set, L"Net ID"), L"BASE-7");
    // The value is in thousandths of the unit shown, so 10000 is the option "10".
    EXPECT_EQ(rig.Text(set, L"Power, W"), L"10000");
    EXPECT_EQ(OptionTexts(*set->GetItemById(L"Power, W")), (std::vector<std::wstring>{L"10", L"20", L"25", L"35"}));
    EXPECT_EQ(set->GetItemById(L"Spacing, kHz")->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY);
  }
}

TEST(Easy35WRead, AnswersOfTheirOwnForm) {
  struct Case {
    const char* key;
    const char* answer;
    const wchar_t* id;
    std::wstring shown;
    std::vector<std::wstring> options;
  };
  const std::vector<std::wstring> all = {L"Satel 3AS", L"PDL 4FSK", L"PDL GMSK", L"PacCrest FST", L"TrimTalk (P)",
                                         L"TrimTalk (T)"};
  // A protocol answer picks the options and sets their order. Its numbers are the protocols' own
  // values, not positions in the full list: 5 is PacCrest FST, which stands fourth there. ERROR
  // leaves the full list. Spacing is kept in hundredths, so 12.5 gives 1250 with or without its
  // unit, and 20.05 still lands on the 20.0 entry.
  const Case cases[] = {
      {"SL@E", "0,1,2", L"Protocol", L"0", {L"Satel 3AS", L"PDL 4FSK", L"PDL GMSK"}},
      {"SL@E", "5,0", L"Protocol", L"0", {L"PacCrest FST", L"Satel 3AS"}},
      {"SL@E", "7", L"Protocol", L"", {}},  // no option the answer can take
      {"SL@E", "ERROR", L"Protocol", L"0", all},
      {"SL&W", "12.5 kHz", L"Spacing, kHz", L"1250", {L"12.5", L"20.0", L"25.0"}},
      {"SL&W", "12.5", L"Spacing, kHz", L"1250", {L"12.5", L"20.0", L"25.0"}},
      {"SL&W", "20.05", L"Spacing, kHz", L"2000", {L"12.5", L"20.0", L"25.0"}},
      {"SL&W", "30.0", L"Spacing, kHz", L"", {L"12.5", L"20.0", L"25.0"}},  // no entry: kept (none yet)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EasyRig rig(Easy35wWith(c.key, c.answer));
    const auto set = rig.Read();
    const auto item = set->GetItemById(c.id);
    ASSERT_TRUE(item);
    EXPECT_EQ(std::wstring(item->GetValueString(pellard::LCID_EN_US)), c.shown);
    EXPECT_EQ(OptionTexts(*item), c.options);
  }
  // An empty channel list: both frequencies without options.
  std::string empty = ferrox::test::Profile(kEasy35wProfile);
  // The cut runs from the key through the first closing bracket, which the + 1 includes, so the
  // channel list must not itself contain arrays.
  const std::size_t from = empty.find("\"channels\"");
  empty.replace(from, empty.find(']', from) + 1 - from, "\"channels\": []");
  EasyRig rig(empty);
  const auto set = rig.Read();
  EXPECT_TRUE(OptionTexts(*set->GetItemById(L"RX Frequency, MHz")).empty());
  EXPECT_TRUE(OptionTexts(*set->GetItemById(L"TX Frequency, MHz")).empty());
}

TEST(Easy35WRead, TheProtocolLimitsTheFecAndOutsideCommandModeNothingIsSent) {
  EasyRig rig;
  const auto set = rig.Read();
  const auto fec = set->GetItemById(L"Protocol")->GetDependencies()->GetItemById(L"Satel FEC");
  ASSERT_TRUE(fec);
  // The first argument is the protocol and the second the FEC setting, so the same FEC value is
  // refused for one protocol and allowed for another.
  EXPECT_FALSE(fec->IsAllowed(pellard::Variant::Int(2), pellard::Variant::Int(1)));  // PDL GMSK: FEC off
  EXPECT_TRUE(fec->IsAllowed(pellard::Variant::Int(5), pellard::Variant::Int(1)));   // PacCrest FST: free
  // Closing takes the radio out of command mode, while the driver object and the port stay in use
  // for the next read.
  rig.clock->Idle([&] { rig.satel->Close(false); });
  const std::size_t before = rig.modem.Wire().Received().size();
  try {
    rig.Read();
    FAIL() << "read outside command mode";
  } catch (const pellard::CWinException& e) {
    // 21 is the Win32 code ERROR_NOT_READY.
    EXPECT_EQ(e.GetErrorCode(), 21u);
  }
  // The refusal has to come before the first byte, as outside command mode the bytes would go out
  // as user data.
  EXPECT_EQ(rig.modem.Wire().Received().size(), before);
}

TEST(Easy35WWrite, ValuesThenTheRateThenTheSaveAtTheNewRate) {
  EasyRig rig;
  const auto set = rig.Read();
  // 25000 is 25 W, one of the four options.
  ASSERT_TRUE(set->GetItemById(L"Power, W")->SetValue(pellard::Variant::Int(25000), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"TX Frequency, MHz")->SetValue(pellard::Variant(L"439.5"), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Net ID")->SetValue(pellard::Variant(L"ROVER 2"), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(19200), pellard::LCID_EN_US));
  const std::size_t before = rig.modem.Wire().Received().size();
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  const std::string sent = rig.modem.Wire().Received().substr(before);
  EXPECT_NE(sent.find("SL@P=25000"), std::string::npos) << sent;
  EXPECT_NE(sent.find("SL&FT=439.5"), std::string::npos) << sent;
  EXPECT_NE(sent.find("SL!I=ROVER 2"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("SL&W="), std::string::npos) << "the spacing is only shown";
  EXPECT_EQ(sent.find("SL@G"), std::string::npos);
  const std::size_t rate = sent.find("SL%B=19200,8,N,1");
  ASSERT_NE(rate, std::string::npos);
  // "SL%B=" is five characters long, so the search starts just after its equals sign and finds any
  // later setting. The save carries no equals sign and may follow.
  EXPECT_EQ(sent.find('=', rate + 5), std::string::npos) << "the rate goes last";
  EXPECT_NE(sent.find("SL**>", rate), std::string::npos);
  pellard::Variant host;
  // The port on this side has to follow the radio to the new rate, or the save could not be
  // exchanged.
  rig.port->GetSettings()->GetValueById(L"BaudRate", &host);
  EXPECT_EQ(host.ulVal(), 19200u);
  // The saved values are checked and not just the current ones, which shows that the save took
  // effect.
  EXPECT_EQ(rig.Radio().SavedValues().at("SL@P"), "25000");
  EXPECT_EQ(rig.Radio().SavedValues().at("SL%B"), "19200,8,N,1");
}

TEST(Easy35WWrite, RefusalsStopTheWrite) {
  {
    SCOPED_TRACE("a setting answered ERROR");
    // The fault makes the radio answer ERROR to any command that sets SL@T.
    EasyRig rig({}, {Easy35wFault("error@SL@T=")});
    const auto set = rig.Read();
    ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(19200), pellard::LCID_EN_US));
    const std::size_t before = rig.modem.Wire().Received().size();
    try {
      rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
      FAIL() << "a refused setting";
    } catch (const pellard::CCommException& e) {
      // The exception carries the whole command with its value, not just the key.
      EXPECT_EQ(std::wstring(e.GetCommand()), L"SL@T=-110");
      EXPECT_EQ(std::wstring(e.GetReply()), L"ERROR");
    }
    const std::string sent = rig.modem.Wire().Received().substr(before);
    // Rate and save come after the values, so a refused value means neither is sent and the port
    // stays at 9600.
    EXPECT_EQ(sent.find("SL%B="), std::string::npos);
    EXPECT_EQ(sent.find("SL**>"), std::string::npos);
    pellard::Variant host;
    rig.port->GetSettings()->GetValueById(L"BaudRate", &host);
    EXPECT_EQ(host.ulVal(), 9600u);
  }
  {
    SCOPED_TRACE("a net ID with a control character");
    EasyRig rig;
    const auto set = rig.Read();
    // The carriage return would end the net ID, and the rest would reach the radio as a command of
    // its own. The value is forced in so that the write itself has to refuse it.
    dynamic_cast<corvel::CModemParameter&>(*set->GetItemById(L"Net ID")).SetValueForced(pellard::Variant(L"A\rSL*R>"));
    try {
      rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
      FAIL() << "a control character";
    } catch (const pellard::CWinException& e) {
      // 87 is the Win32 code ERROR_INVALID_PARAMETER.
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
    // The search covers everything sent since the rig was made, so neither part of the value may
    // have gone out at any point.
    EXPECT_EQ(rig.modem.Wire().Received().find("SL!I="), std::string::npos);
    EXPECT_EQ(rig.modem.Wire().Received().find("SL*R>"), std::string::npos);
  }
  {
    SCOPED_TRACE("the save refused");
    EasyRig rig({}, {Easy35wFault("error@SL**>")});
    const auto set = rig.Read();
    ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(38400), pellard::LCID_EN_US));
    // By the time the save is refused the rate has already changed. Nothing is rolled back: port
    // and radio both stay at 38400 and can still talk to each other.
    EXPECT_THROW(rig.clock->Idle([&] { rig.satel->WriteParameters(set); }), pellard::CCommException);
    pellard::Variant host;
    rig.port->GetSettings()->GetValueById(L"BaudRate", &host);
    EXPECT_EQ(host.ulVal(), 38400u);
    EXPECT_EQ(rig.Radio().Values().at("SL%B"), "38400,8,N,1");
  }
}

// The radio on serial D of a simulated HZ5, the handheld on its serial B.
TEST(Easy35WBehindReceiver, FoundReadAndWrittenAndThePortsAsBefore) {
  // The steps are in the shared helper; this test supplies the driver type, the port, the names to
  // expect and the firmware version.
  ferrox::test::FoundReadAndRateFollowedBehindReceiver<CEASy35Modem>(L"dev/ser/d", "EASy-35W", L"HZ5", L"Satel|EASy-35W",
                                                                     L"Firmware Version", L"V06.24.3.59");
}

}  // namespace
