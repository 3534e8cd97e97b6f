// The Satel survey radios (EASy Pro 35 SURV, Quessa): the channel lines, the list a read builds
// and its order, the channel write, identity, and the radio behind the receiver's internal
// modem port, with the real driver against the simulated Satel radio on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "pellard/exception.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/survey.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "support_sim/detector_run.h"
#include "support_sim/satel_rig.h"

namespace {

using corvel::EASy_35W_SURV::CChannels;
using corvel::EASy_35W_SURV::CEASy35SURVModem;
using corvel::QUESSA_SURV::CQuessaSURVModem;
using ferrox::test::Ids;
using ferrox::test::ProfileWith;
using SurveyRig = ferrox::test::SlRadioRig<CEASy35SURVModem>;

// Base profile for the tests that replace a single answer of the survey radio. Tests that pass an
// empty profile leave the choice to the rig.
constexpr const char* kSurveyProfile = "easy35w-surv.json";

// A line yields the channel number as the value, the power in milliwatts and the text to show. "1
// W" becomes 1000. A power of 0 mW and a missing power both give 0, and the text then has no power
// part. A line that is no channel, such as "ERROR", gives no entry.
TEST(SurveyChannels, LinesGiveNumberPowerAndShownText) {
  struct Case {
    const wchar_t* line;
    bool entry;
    int number;
    unsigned mW;
    const wchar_t* shown;
    // The expected text when the caller asks for the power to be hidden.
    const wchar_t* hidden;
  };
  const Case cases[] = {
      {L"CH 1, 438.12500 MHz, 500 mW", true, 1, 500, L"CH 1, 438.12500 MHz, 500 mW", L"CH 1, 438.12500 MHz"},
      {L"CH 3, 445.12500 MHz, 1 W", true, 3, 1000, L"CH 3, 445.12500 MHz, 1 W", L"CH 3, 445.12500 MHz"},
      {L"CH 7, 446.00000 MHz, 0 mW", true, 7, 0, L"CH 7, 446.00000 MHz", L"CH 7, 446.00000 MHz"},
      {L"CH 12, 440.00000 MHz", true, 12, 0, L"CH 12, 440.00000 MHz", L"CH 12, 440.00000 MHz"},
      {L"ERROR", false, 0, 0, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Hiding changes only the text: number and power must come out the same in both passes.
    for (const bool hide : {false, true}) {
      const auto entry = CChannels::ParseLine(c.line, hide);
      ASSERT_EQ(entry.has_value(), c.entry);
      // Reached without an entry only when the case expects none, since the assertion above has
      // already compared the two.
      if (!entry) continue;
      EXPECT_EQ(entry->value.intVal(), c.number);
      EXPECT_EQ(entry->power, c.mW);
      EXPECT_EQ(std::wstring(entry->text), hide ? c.hidden : c.shown);
    }
  }
}

// The version is asked first, then the channel list, then the protocols, and the rate last. List
// lines are asked by position, not by channel number: positions 0 to 2 hold channels 1, 3 and 7.
TEST(SurveyRead, QueriesInOrderAndTheListWithoutBluetooth) {
  SurveyRig rig("EASy-35W_SURV", {}, {}, true);
  const std::size_t before = rig.modem.Wire().Received().size();
  const auto set = rig.Read();
  const std::string sent = rig.modem.Wire().Received().substr(before);
  EXPECT_EQ(sent.find("SL%V?SL$C?SL$L?0SL$L?1SL$L?2SL@E?"), 0u) << sent;
  EXPECT_EQ(sent.rfind("SL%B?"), sent.size() - 5) << sent;
  // The list holds group headings as well as values: General, Radio and Addresses are entries with
  // a place of their own, so a new parameter shifts all that follow it.
  EXPECT_EQ(Ids(set), (std::vector<std::wstring>{
                          L"General", L"Model", L"Hardware Version", L"Firmware Version", L"Product Code",
                          L"Serial Number", L"Baud Rate, baud", L"Radio", L"Channel", L"Protocol", L"Repeater",
                          L"Satel FEC", L"Signal Threshold, dBm", L"Addresses", L"TX Delay, ms", L"TX Addressing",
                          L"TX1 Address, hex", L"TX2 Address, hex", L"RX Addressing", L"RX1 Address, hex",
                          L"RX2 Address, hex", L"Call Sign"}));
  EXPECT_EQ(ferrox::test::OptionTexts(set, L"Channel"), (std::vector<std::wstring>{L"CH 1, 438.12500 MHz, 500 mW",
                                                                 L"CH 3, 445.12500 MHz, 1 W",
                                                                 L"CH 7, 446.00000 MHz"}));
  // Text gives the stored value, the channel number 1, and not the option's long text.
  EXPECT_EQ(rig.Text(set, L"Channel"), L"1");
  EXPECT_EQ(rig.Text(set, L"Call Sign"), L"SURV01");
  EXPECT_EQ(set->GetItemById(L"Call Sign")->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY);
  EXPECT_EQ(rig.Text(set, L"Repeater"), L"O");
  // Called with nulls, EscapeFunction returns the set of extra functions the driver offers, looked
  // up by id. This model offers the upload and the factory reset but no adding of channels.
  EXPECT_FALSE(rig.satel->EscapeFunction(nullptr, nullptr, nullptr)->GetItemById(L"AddChannel"));
  EXPECT_TRUE(rig.satel->EscapeFunction(nullptr, nullptr, nullptr)->GetItemById(L"UploadMCFFile"));
  EXPECT_TRUE(rig.satel->EscapeFunction(nullptr, nullptr, nullptr)->GetItemById(L"FactoryReset"));
}

TEST(SurveyRead, OutsideCommandModeNothingIsSent) {
  // The last argument leaves the driver unopened, so it has never entered command mode and the
  // read must throw before it writes to the port.
  SurveyRig rig("EASy-35W_SURV", {}, {}, false);
  const std::size_t before = rig.modem.Wire().Received().size();
  try {
    rig.Read();
    FAIL() << "a read of a modem that is not open";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 21u);
  }
  EXPECT_EQ(rig.modem.Wire().Received().size(), before);
}

TEST(SurveyRead, ABluetoothModuleAddsItsGroupBeforeTheRadio) {
  SurveyRig rig("EASy-35W_SURV", ferrox::test::Profile("easy35w-surv-bt.json"), {}, true);
  const auto ids = Ids(rig.Read());
  // Without Bluetooth the seven entries from General to Baud Rate fill 0 to 6 and Radio is at 7.
  // The Bluetooth heading and its four values now take 7 to 11 and move Radio to 12, so the range
  // 7 up to 13 shows the whole insertion and its neighbour.
  const std::vector<std::wstring> between(ids.begin() + 7, ids.begin() + 13);
  EXPECT_EQ(between, (std::vector<std::wstring>{L"Bluetooth", L"Bluetooth Address", L"Bluetooth Classic Name",
                                                L"Bluetooth LE Name", L"Connection Timeout", L"Radio"}));
  const auto set = rig.Read();
  EXPECT_EQ(rig.Text(set, L"Bluetooth LE Name"), L"EASY35-LE");
  EXPECT_EQ(set->GetItemById(L"Bluetooth Address")->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY);
}

TEST(SurveyRead, CallSignFromFirmwareAbove358AndProtocolsTheRadioEnables) {
  for (const auto& [version, shown] : {std::pair{"V06.24.3.58", false}, std::pair{"V06.24.3.59", true}}) {
    SurveyRig rig("EASy-35W_SURV", ProfileWith("SL%V", version, kSurveyProfile), {}, true);
    EXPECT_EQ(rig.Read()->GetItemById(L"Call Sign") != nullptr, shown) << version;
  }
  struct Case {
    const char* answer;
    std::vector<std::wstring> offered;
  };
  // The options follow the driver's own order, not that of the answer: "22,0,2" is offered as 0,
  // 2, 22. "ERROR" says nothing about what is enabled, so all nine are offered.
  const Case cases[] = {
      {"22,0,2", {L"Satel 3AS", L"PDL GMSK", L"16FSK FEC ON"}},
      {"ERROR",
       {L"Satel 3AS", L"PDL 4FSK", L"PDL GMSK", L"PacCrest FST", L"TrimTalk (P)", L"TrimTalk (T)", L"8FSK FEC OFF",
        L"8FSK FEC ON", L"16FSK FEC ON"}},
  };
  for (const Case& c : cases) {
    SurveyRig rig("EASy-35W_SURV", ProfileWith("SL@E", c.answer, kSurveyProfile), {}, true);
    EXPECT_EQ(ferrox::test::OptionTexts(rig.Read(), L"Protocol"), c.offered) << c.answer;
  }
}

TEST(SurveyWrite, AChannelIsChosenAndKeptAndPdlGmskTurnsTheFecOff) {
  SurveyRig rig("EASy-35W_SURV", {}, {}, true);
  const auto set = rig.Read();
  // The value is the channel number and has to be one of the options the read built, here 1, 3 or
  // 7.
  ASSERT_TRUE(set->GetItemById(L"Channel")->SetValue(pellard::Variant::Int(3), pellard::LCID_EN_US));
  const std::size_t before = rig.modem.Wire().Received().size();
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  const std::string sent = rig.modem.Wire().Received().substr(before);
  // A choice of channel sends two commands in a row, "SL$F" for the current channel and "SL$D" for
  // the default one. With the first alone the radio would use channel 3 now but keep its old
  // default.
  EXPECT_NE(sent.find("SL$F=3SL$D=3"), std::string::npos) << sent;
  EXPECT_EQ(rig.Radio().SavedValues().at("SL$F"), "3");
  EXPECT_EQ(rig.Radio().SavedValues().at("SL$D"), "3");
  // The radio refuses a channel it does not store: the write names the setting.
  ASSERT_TRUE(set->GetItemById(L"Channel")->SetValue(pellard::Variant::Int(7), pellard::LCID_EN_US));
  std::string error;
  // The fault hits "SL$D=" alone. "SL$F=7" is still accepted, so the error has to name the second
  // command and not the first.
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error@SL$D=", error)});
  try {
    rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
    FAIL() << "a refused default channel";
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(std::wstring(e.GetCommand()), L"SL$D=7");
  }
  const auto fec = set->GetItemById(L"Protocol")->GetDependencies()->GetItemById(L"Satel FEC");
  ASSERT_TRUE(fec);
  // Protocol 2 forbids FEC 1 but still allows 0, so a valid combination remains. Protocols 0 and
  // 14 leave FEC 1 open.
  EXPECT_FALSE(fec->IsAllowed(pellard::Variant(std::uint8_t{2}), pellard::Variant(std::uint8_t{1})));
  EXPECT_TRUE(fec->IsAllowed(pellard::Variant(std::uint8_t{2}), pellard::Variant(std::uint8_t{0})));
  EXPECT_TRUE(fec->IsAllowed(pellard::Variant(std::uint8_t{0}), pellard::Variant(std::uint8_t{1})));
  EXPECT_TRUE(fec->IsAllowed(pellard::Variant(std::uint8_t{14}), pellard::Variant(std::uint8_t{1})));
}

// Both radios answer with a bare version, so its second number has to tell them apart: 24 is the
// survey radio and 25 the Quessa. Each driver must refuse the other's answer, or the wrong one
// could claim the radio.
TEST(SurveyIdentity, SurveyAndQuessaTellTheirVersionsApart) {
  const CEASy35SURVModem surv;
  const CQuessaSURVModem quessa;
  EXPECT_EQ(surv.CheckIdentification("V06.24.3.61\r\n"), 0);
  EXPECT_EQ(surv.CheckIdentification("V06.25.3.61\r\n"), 1);
  EXPECT_EQ(quessa.CheckIdentification("V06.25.3.61\r\n"), 0);
  EXPECT_EQ(quessa.CheckIdentification("V06.24.3.61\r\n"), 1);
  // The identity record applies the same rule as the check: a version of the other model gives no
  // record.
  EXPECT_FALSE(quessa.CreateIdentityProperties("V06.24.3.61"));
  const auto set = quessa.CreateIdentityProperties("V06.25.3.61");
  ASSERT_TRUE(set);
  pellard::Variant uid;
  ASSERT_TRUE(set->GetValueById(L"UID", &uid));
  EXPECT_EQ(std::wstring(uid.bstrVal()), L"Orvanta|Quessa_SURV");
  // The model name shown to the user differs from the id, which has "EASy-35W_SURV" in its place.
  // Code that looks up a driver must use the id.
  EXPECT_EQ(std::wstring(surv.GetModel()), L"EASy Pro 35 (SURV)");
  EXPECT_EQ(std::wstring(quessa.GetManufacturer()), L"Orvanta");
  EXPECT_EQ(surv.GetEscapeSequence(), "\33\33\33\33Q\t\t\t\t\tSL+++");
  EXPECT_EQ(surv.GetGuardTimeAfter(), 1000u);
  // Clone returns a plain pointer that the caller owns. The copy must keep the Quessa's own id.
  std::unique_ptr<corvel::CModem> clone(quessa.Clone());
  EXPECT_EQ(std::wstring(clone->GetId()), L"Orvanta|Quessa_SURV");
  EXPECT_FALSE(surv.HasSecondaryModem());
  EXPECT_TRUE(surv.IsSupportedBy(L"hz5", false));
  EXPECT_FALSE(surv.IsSupportedBy(L"EVENLINE", false));
  // With true as the second argument a receiver is accepted that is refused with false.
  EXPECT_TRUE(surv.IsSupportedBy(L"EVENLINE", true));
}

// The detector judges in id order: the survey radio's "V06.24." answer is the EASy Pro 35's, so
// the survey driver is chosen by hand.
TEST(SurveyIdentity, DetectionNamesTheSurveyRadioEasyPro35) {
  SurveyRig rig("EASy-35W_SURV", {}, {}, false);
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
  EXPECT_EQ(ferrox::test::DetectedUid(detector, [&](const std::function<void()>& f) { rig.clock->Idle(f); }),
            L"Satel|EASy-35W");
}

// The Quessa is found by its version answer and keeps its flash loader in command mode.
TEST(SurveyQuessa, FoundByDetectionAndItsLoaderAnswersInCommandMode) {
  // The driver stays unopened while the detector uses the port, and is opened only after detection
  // has finished.
  ferrox::test::SlRadioRig<CQuessaSURVModem> rig("Quessa_SURV", {}, {}, false);
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
  EXPECT_EQ(ferrox::test::DetectedUid(detector, [&](const std::function<void()>& f) { rig.clock->Idle(f); }),
            L"Orvanta|Quessa_SURV");
  rig.clock->Idle([&] { rig.satel->Open(); });
  // What follows talks to the radio directly, which makes sense only once the driver has brought
  // it into command mode.
  ASSERT_EQ(rig.satel->GetState(), corvel::IModem::STATE_COMMAND);
  EXPECT_EQ(std::wstring(rig.satel->GetIdentification()), L"Quessa");
  rig.clock->Idle([&] {
    // A second stream on the driver's own port, tied to the driver's cancel event so that
    // cancelling the driver also ends these reads.
    corvel::CModemStream stream(rig.satel->GetPort(), &rig.satel->GetCancelEvent());
    stream.Write(L"SL%P=1");
    pellard::ustring reply, matched;
    stream.ReadUntil(reply, matched, L">", 2000, false);
    // The reply to the first command is read before the loader command goes out, so the text
    // awaited next cannot be mixed up with it.
    EXPECT_NE(reply.find(L"OK"), std::wstring::npos);
    stream.Write(L"SLFLOEM");
    stream.ReadUntil(reply, matched, L"H8_ORVA35W", 2000, false);
  });
  // The radio's own state is the proof, as the read above does not check whether its text arrived
  // before the time ran out.
  EXPECT_TRUE(rig.Radio().InLoader());
  rig.clock->Idle([&] { rig.satel->Close(true); });
}

// The radio in the receiver's internal modem slot: the port rate is the receiver's to set.
TEST(SurveyBehindReceiver, TheInternalModemsRateIsReadOnlyAndNeverWritten) {
  // The internal modem's line runs at the receiver's 115200.
  ferrox::sim::ModemSetup setup;
  setup.rate = 115200;
  ferrox::test::BehindReceiver rig(L"dev/modem/a", "EASy-35W_SURV", setup);
  auto surv = std::make_shared<CEASy35SURVModem>();
  // The driver is created by hand, so it must be given its system, receiver and device before Open
  // can reach the radio.
  surv->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { surv->Open(); });
  // Checked first because a read outside command mode throws.
  ASSERT_EQ(surv->GetState(), corvel::IModem::STATE_COMMAND);
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = surv->ReadParameters(); });
  const auto baud = set->GetItemById(L"Baud Rate, baud");
  ASSERT_TRUE(baud);
  EXPECT_EQ(baud->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY);
  // This is the rate the radio reports for "SL%B", not that of the line, which runs at 115200
  // here. The two may differ behind a receiver.
  EXPECT_EQ(std::wstring(baud->GetValueString(pellard::LCID_EN_US)), L"9600");
  // The cast to a reference throws if the hosted modem is not a simulated Satel radio, so a wrong
  // setup ends the test here.
  auto& radio = dynamic_cast<ferrox::sim::CSimSatelRadio&>(rig.hosted->Wire());
  const std::size_t before = radio.Received().size();
  rig.clock->Idle([&] { surv->WriteParameters(set); });
  const std::string sent = radio.Received().substr(before);
  EXPECT_EQ(sent.find("SL%B="), std::string::npos) << sent;
  // The save shows that the write ran to its end. Without this check a write that sent nothing
  // would also pass the test for the missing rate.
  EXPECT_NE(sent.find("SL**>"), std::string::npos) << sent;
  // The last reference is dropped inside Idle as well, so any waiting done while closing or
  // destroying the driver stays on the test clock, with the receiver and the radio still there.
  rig.clock->Idle([&] {
    surv->Close(false);
    surv.reset();
  });
}

}  // namespace
