// The SATELLINE-3AS's settings read and written by the real driver against the simulated Satel
// radio on a pty, on the test clock: the list fitted to the firmware, the wire forms of the rate,
// call sign, addresses and spacing, the host following the rate, and refusals.
#include <gtest/gtest.h>

#include <string>

#include "pellard/exception.h"
#include "sendrel/satel/satelline3as.h"
#include "support_sim/satel_rig.h"

namespace {

using ferrox::test::ProfileWith;
using ferrox::test::SatelRig;

// Each case overrides the "SL%V" answer and counts the queries of one read. The call sign needs a
// version above 3.58: V3.59 sends 37 queries, V3.58 sends 36. V3.38 also loses the protocol and
// the spacing and sends 33. "V3" has no minor number and cannot be parsed, so it gets the same
// short list as V3.38.
TEST(Satelline3AsRead, TheListFitsTheFirmwareAndEveryQueryGoesOutOnce) {
  struct Case {
    const char* version;
    std::size_t queries;
    // One flag stands for both Protocol and Spacing, which appear and vanish together in these
    // cases.
    bool protocol, callSign;
  };
  for (const Case& c : {Case{"V3.59", 37, true, true}, Case{"V3.58", 36, true, false},
                        Case{"V3.38", 33, false, false}, Case{"V3", 33, false, false}}) {
    SCOPED_TRACE(c.version);
    SatelRig rig(ProfileWith("SL%V", c.version));
    // Taken once the rig is built, so its earlier traffic stays out of the count.
    const std::size_t before = rig.modem.Wire().Received().size();
    const auto set = rig.Read();
    const std::string sent = rig.modem.Wire().Received().substr(before);
    // Each query carries one question mark, so a repeated query would raise the count as surely as
    // an extra parameter.
    EXPECT_EQ(ferrox::test::Count(sent, "?"), c.queries) << sent;
    // "SL%B?" is five characters long, so this holds when the rate is the last thing asked.
    EXPECT_EQ(sent.rfind("SL%B?"), sent.size() - 5);
    EXPECT_EQ(set->GetItemById(L"Protocol") != nullptr, c.protocol);
    EXPECT_EQ(set->GetItemById(L"Spacing, kHz") != nullptr, c.protocol);
    EXPECT_EQ(set->GetItemById(L"Call Sign") != nullptr, c.callSign);
    EXPECT_EQ(rig.Text(set, L"Model"), L"SATELLINE-3AS");
    EXPECT_EQ(rig.Text(set, L"Baud Rate, baud"), L"9600");
    EXPECT_EQ(rig.Text(set, L"Power, mW"), L"500");
    EXPECT_EQ(rig.Text(set, L"Signal Threshold, dBm"), L"-110");
    EXPECT_EQ(rig.Text(set, L"TX Delay, ms"), L"10");
    EXPECT_EQ(set->GetItemById(L"Frequency, MHz")->GetOptions()->GetCount(), 10u);
  }
}

TEST(Satelline3AsRead, AnswersOfTheirOwnForm) {
  struct Case {
    const char* key;
    const char* answer;
    const wchar_t* id;
    const wchar_t* shown;
  };
  // The last row has three addresses instead of four. The whole answer is dropped, so RX1 stays
  // empty although its own field could be read.
  const Case cases[] = {
      {"SL@C", "1,15,ABC", L"Call Sign", L"ABC"},
      {"SL@C", "0,15,", L"Call Sign", L""},
      {"SL&W", "20.0 kHz", L"Spacing, kHz", L"2000"},
      {"SL&W", "30.0 kHz", L"Spacing, kHz", L""},  // no entry: kept (none yet)
      {"SL#A", "00FF,0000,0001,0002", L"RX1 Address, hex", L"FF"},
      {"SL#A", "00FF,0000,0001,0002", L"TX2 Address, hex", L"2"},
      {"SL#A", "00FF,0000,0001", L"RX1 Address, hex", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // A new rig for each case: an answer that is not understood leaves the earlier value in place,
    // so a shared driver would show the value of the case before.
    SatelRig rig(ProfileWith(c.key, c.answer));
    const auto set = rig.Read();
    const auto item = set->GetItemById(c.id);
    ASSERT_TRUE(item);
    EXPECT_EQ(std::wstring(item->GetValueString(pellard::LCID_EN_US)), c.shown);
  }
  {
    // The radio's protocols in its order; "ERROR" offers all six, a silent radio none.
    for (const auto& [answer, count] : {std::pair{"0,5", 2u}, std::pair{"ERROR", 6u}}) {
      SatelRig rig(ProfileWith("SL@E", answer));
      const auto* options = rig.Read()->GetItemById(L"Protocol")->GetOptions();
      // Stops here on a wrong count, because the next lines index the first two options.
      ASSERT_EQ(options->GetCount(), count) << answer;
      EXPECT_EQ(std::wstring(options->GetAt(0)->GetText(pellard::LCID_EN_US)), L"Satel 3AS");
      // The second option tells the cases apart: "0,5" puts protocol 5 there, the full list
      // protocol 1.
      EXPECT_EQ(std::wstring(options->GetAt(1)->GetText(pellard::LCID_EN_US)), count == 2 ? L"PacCrest FST" : L"PDL 4FSK");
    }
  }
}

TEST(Satelline3AsRead, TheProtocolLimitsTheFec) {
  SatelRig rig;
  const auto set = rig.Read();
  const auto dependencies = set->GetItemById(L"Protocol")->GetDependencies();
  ASSERT_TRUE(dependencies);
  const auto fec = dependencies->GetItemById(L"Satel FEC");
  ASSERT_TRUE(fec);
  // The first argument is the protocol, the second the FEC value being tried. Protocols 0 and 5
  // accept FEC 1, while 1 to 4 accept only 0.
  EXPECT_TRUE(fec->IsAllowed(pellard::Variant::Int(0), pellard::Variant::Int(1)));
  for (int protocol = 1; protocol <= 4; ++protocol) {
    EXPECT_FALSE(fec->IsAllowed(pellard::Variant::Int(protocol), pellard::Variant::Int(1))) << protocol;
    EXPECT_TRUE(fec->IsAllowed(pellard::Variant::Int(protocol), pellard::Variant::Int(0))) << protocol;
  }
  EXPECT_TRUE(fec->IsAllowed(pellard::Variant::Int(5), pellard::Variant::Int(1)));
}

TEST(Satelline3AsRead, OutsideCommandModeNothingIsSent) {
  SatelRig rig;
  rig.clock->Idle([&] { rig.satel->SwitchToSecondary(); });
  // Measured after the switch, so the routing command itself is not taken for traffic of the
  // refused read.
  const std::size_t before = rig.modem.Wire().Received().size();
  try {
    rig.Read();
    FAIL() << "read outside command mode";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 21u);
  }
  EXPECT_EQ(rig.modem.Wire().Received().size(), before);
}

TEST(Satelline3AsWrite, EveryValueThenTheRateThenTheHostFollowsAndSaves) {
  SatelRig rig;
  const auto set = rig.Read();
  ASSERT_TRUE(set->GetItemById(L"Power, mW")->SetValue(pellard::Variant::Int(1000), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(19200), pellard::LCID_EN_US));
  // One changed address still sends all four: RX2 is the second field, and the others go out with
  // the 0000 they were read with.
  ASSERT_TRUE(set->GetItemById(L"RX2 Address, hex")->SetValue(pellard::Variant(L"00FF"), pellard::LCID_EN_US));
  const std::size_t before = rig.modem.Wire().Received().size();
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  const std::string sent = rig.modem.Wire().Received().substr(before);
  EXPECT_NE(sent.find("SL@P=1000"), std::string::npos) << sent;
  EXPECT_NE(sent.find("SL#A=0000,00FF,0000,0000"), std::string::npos) << sent;
  const std::size_t rate = sent.find("SL%B=19200,8,N,1");
  ASSERT_NE(rate, std::string::npos);
  // Starting at rate + 5 skips "SL%B=" itself, so another equals sign would mean a setting sent
  // after the rate. The save command "SL**>" has none and may follow.
  EXPECT_EQ(sent.find("=", rate + 5), std::string::npos) << "the rate goes last";
  pellard::Variant host;
  rig.port->GetSettings()->GetValueById(L"BaudRate", &host);
  EXPECT_EQ(host.ulVal(), 19200u);
  // The save was understood at the new rate.
  EXPECT_EQ(rig.Radio().SavedValues().at("SL@P"), "1000");
  EXPECT_EQ(rig.Radio().SavedValues().at("SL%B"), "19200,8,N,1");
}

// The test changes only the rate, yet "SL@T=-110" goes out: a write also sends values that are
// still as they were read.
TEST(Satelline3AsWrite, ARefusedSettingOrSaveFailsTheWrite) {
  struct Case {
    // The fault texts name the start of a command. "SL@T=" hits the setting but not the query
    // "SL@T?", so the read before the write still succeeds.
    const char* fault;
    const wchar_t* command;  // the one the error names
    bool rateSent;
  };
  // The SL answer to what the radio refuses is "ERROR"; a refused setting stops the write before
  // the rate, a refused save after the host followed the rate.
  const Case cases[] = {
      {"error@SL@T=", L"SL@T=-110", false},
      {"error@SL**>", L"SL**>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string error;
    SatelRig rig({}, {*ferrox::sim::ParseModemFault(c.fault, error)});
    const auto set = rig.Read();
    ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(19200), pellard::LCID_EN_US));
    const std::size_t before = rig.modem.Wire().Received().size();
    try {
      rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
      // Does not leave the test as FAIL would, so the checks below and the remaining case still
      // run.
      ADD_FAILURE() << "a refusal";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(std::wstring(e.GetCommand()), c.command);
      EXPECT_NE(std::wstring(e.GetReply()).find(L"ERROR"), std::wstring::npos);
      EXPECT_EQ(std::wstring(e.GetDevice()), L"Modem");
    }
    const std::string sent = rig.modem.Wire().Received().substr(before);
    EXPECT_EQ(sent.find("SL%B=") != std::string::npos, c.rateSent);
    pellard::Variant host;
    rig.port->GetSettings()->GetValueById(L"BaudRate", &host);
    // The host must stay at the radio's rate even when the write fails: 9600 if the rate was never
    // sent, 19200 if only the save was refused.
    EXPECT_EQ(host.ulVal(), c.rateSent ? 19200u : 9600u);
  }
}

TEST(Satelline3AsWrite, ControlCharactersInACallSignAreRefusedBeforeAnythingIsSent) {
  SatelRig rig;
  const auto set = rig.Read();
  auto* sign = dynamic_cast<corvel::CModemParameter*>(set->GetItemById(L"Call Sign").get());
  ASSERT_TRUE(sign);
  // The carriage return would end the call sign command early and let "SL*R>" reach the radio as a
  // command of its own.
  sign->SetValueForced(pellard::Variant(L"AB\rSL*R>"));
  try {
    rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
    FAIL() << "a control character";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
  }
  // Searches all traffic since the rig started, not just that of the write.
  EXPECT_EQ(rig.modem.Wire().Received().find("SL*R>"), std::string::npos);
}

}  // namespace
