// The ArWest "@NN" family: the reply check, the identify answers, the model records, and the real
// AW401 driver against the simulated ArWest radio on a pty and behind a simulated receiver
// (detection, the read with its narrowed lists, the write with the host following the rate, the
// path to the cellular module and back), on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arwest/arwest_rig.h"
#include "corvel/IModemDetector.h"
#include "pellard/exception.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/modem/modemstream.h"
#include "support/win_code.h"
#include "support_sim/detector_run.h"

namespace {

using corvel::arwest::CArWestModem;
using corvel::lirven::CLirvenModem;
using ferrox::test::ArWestState;
using ferrox::test::Aw401Rig;
using ferrox::test::LirvenRig;
using ferrox::test::OptionTexts;
using ferrox::test::ValueText;
using ferrox::test::WinCode;

// The reply error's message; "<none>" when the reply is no error.
std::wstring ReplyError(const wchar_t* reply) {
  // CheckReply reports a bad status by throwing, so a normal return means that the reply passed.
  // The exception must also carry the command given here and the device "Modem", which the two
  // expectations check each time one is caught.
  try {
    corvel::arwest::CheckReply(reply, L"LINK CHAN");
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(std::wstring(e.GetCommand()), L"LINK CHAN");
    EXPECT_EQ(std::wstring(e.GetDevice()), L"Modem");
    return e.GetReply();
  }
  // This marker must differ from the empty string, because an error with an unlisted code such as
  // "@07" raises an exception whose message is empty.
  return L"<none>";
}

// The first "@" decides: "12@00@03" passes because its first status is 00, and the later 03 is not
// looked at. A status cut short ("@0", "@") or absent is no error. A whole status with an unlisted
// code ("@07", "@ab") is an error without a text.
TEST(ArWestReply, OnlyTheFirstStatusCountsAndEachCodeHasItsMessage) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"@00", L"<none>"},
      {L"@0", L"<none>"},
      {L"@", L"<none>"},
      {L"12@00@03", L"<none>"},
      {L"no status", L"<none>"},
      {L"@01", L"Command Syntax Error."},
      {L"@02", L"The parameter has a format error."},
      {L"x@03", L"The parameter is out of allowed range."},
      {L"@04", L"The command is not valid for specific radio model."},
      {L"@05", L"Unspecified Error."},
      {L"@07", L""},
      {L"@ab", L""},
  };
  for (const auto& [reply, message] : cases) EXPECT_EQ(ReplyError(reply), message) << reply;
}

// CheckIdentification gives 0 for a whole answer of its own model, 2 for the beginning of one that
// is still to be completed, and 1 for anything else, the empty answer included.
TEST(ArWestIdentity, EachModelKnowsItsOwnAnswerAndWaitsForAWholeOne) {
  const std::string whole401 = "AW401 UHF\r\nS/N = 123\r\nSoftware = 2.1\r\nHardware = B\r\n@00\r\n";
  const std::string whole435 = "AW435Tc UHF\r\nS/N = 9\r\nSoftware = 3\r\nHardware = A\r\n@00\r\n";
  struct Case {
    std::string answer;
    int aw401;
    int aw435;
  };
  // The second answer ends before the hardware line. The fourth loses its last five characters,
  // which are exactly "@00" and the line end, so even an answer with all its fields stays at 2
  // until the status has come. The fifth shows that an echoed command in front does no harm.
  const Case cases[] = {
      {whole401, 0, 1},
      {"AW401 UHF\r\nS/N = 123\r\nSoftware = 2.1\r\n", 2, 1},
      {whole435, 1, 0},
      {whole435.substr(0, whole435.size() - 5), 1, 2},
      {"ATI\r\n" + whole401, 0, 1},
      {"", 1, 1},
  };
  const CArWestModem aw401;
  const CLirvenModem lirven;
  for (const Case& c : cases) {
    EXPECT_EQ(aw401.CheckIdentification(c.answer), c.aw401) << c.answer;
    EXPECT_EQ(lirven.CheckIdentification(c.answer), c.aw435) << c.answer;
  }
  // The spaces around the serial number are there to be trimmed: "S/N =  123 " must give "123".
  // The Identification text, in contrast, keeps the spaces inside its lines and loses only the
  // echoed ATI and the closing status line.
  const auto set = aw401.CreateIdentityProperties("ATI\r\nAW401 UHF \r\nS/N =  123 \r\nSoftware = 2.1\r\nHardware = B\r\n@00\r\n");
  ASSERT_TRUE(set);
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"UID", L"ArWest|AW401"},   {L"Manufacturer", L"Orvanta"},  {L"Model", L"Soren Radio"},
      {L"Serial Number", L"123"},  {L"Firmware Version", L"2.1"}, {L"Hardware Version", L"B"},
      {L"Identification", L"AW401 UHF \r\nS/N =  123 \r\nSoftware = 2.1\r\nHardware = B\r\n"}};
  // The count is an assertion that ends the test, since the loop below reads items 0 to 6 by
  // index. The order of the items is checked along with their values.
  ASSERT_EQ(set->GetCount(), 7u);
  for (unsigned i = 0; i < 7; ++i) {
    EXPECT_EQ(std::wstring(set->GetItem(i)->GetId()), expected[i].first);
    EXPECT_EQ(std::wstring(set->GetItem(i)->GetValueString(pellard::LCID_EN_US)), expected[i].second);
  }
  // The answer of the other model gives no set at all, not one with empty values.
  EXPECT_FALSE(aw401.CreateIdentityProperties(whole435));
  EXPECT_FALSE(lirven.CreateIdentityProperties(whole401));
}

TEST(ArWestModel, RecordsCapabilitiesHostsAndFunctions) {
  CArWestModem aw401;
  CLirvenModem lirven;
  // The loop holds what the two models share, reached through their common base class. What
  // differs between them is checked after it.
  for (corvel::arwest::CArWestRadio* radio : {static_cast<corvel::arwest::CArWestRadio*>(&aw401),
                                             static_cast<corvel::arwest::CArWestRadio*>(&lirven)}) {
    const auto& info = radio->GetModemInfo();
    EXPECT_EQ(std::wstring(info.manufacturer), L"Orvanta");
    EXPECT_EQ(info.identifyCommand, "ATI\r\n");
    EXPECT_EQ(info.escapeSequence, "++++");
    EXPECT_EQ(info.exitCommand, "DATAMODE\r\n");
    EXPECT_EQ(info.guardTimeBefore, 100u);
    EXPECT_EQ(info.guardTimeAfter, 100u);
    EXPECT_FALSE(info.sameRateSecondary);
    corvel::CModem::PORT_CAPABILITIES caps;
    radio->GetPortCapabilities(caps);
    EXPECT_EQ(caps.first, 2u);
    EXPECT_EQ(caps.baudRates, 0x67B40u);
    EXPECT_EQ(caps.dataBits, 12u);
    EXPECT_EQ(caps.stopParity, 0x0701u);
    EXPECT_EQ(caps.rtsCts, 0u);
    EXPECT_TRUE(radio->IsSupportedBy(L"ext", false));
    EXPECT_FALSE(radio->IsSupportedBy(L"PLC6", false));
  }
  // The second argument of IsSupportedBy matters only for some names: PLC6 is refused by both
  // models with false, yet accepted by the AW401 with true. The Lirven refuses HZ5 either way. The
  // lower-case "hz5_oem" is accepted by the AW401 too.
  EXPECT_EQ(std::wstring(aw401.GetId()), L"ArWest|AW401");
  EXPECT_EQ(std::wstring(aw401.GetModel()), L"Soren Radio");
  EXPECT_EQ(std::wstring(lirven.GetId()), L"ArWest|AW435");
  EXPECT_EQ(std::wstring(lirven.GetModel()), L"Lirven");
  EXPECT_TRUE(aw401.HasSecondaryModem());
  EXPECT_FALSE(lirven.HasSecondaryModem());
  EXPECT_TRUE(aw401.IsSupportedBy(L"hz5_oem", false));
  EXPECT_TRUE(aw401.IsSupportedBy(L"PLC6", true));
  EXPECT_FALSE(lirven.IsSupportedBy(L"HZ5", false));
  EXPECT_FALSE(lirven.IsSupportedBy(L"HZ5", true));
  EXPECT_TRUE(aw401.Parameter(L"Mode"));
  EXPECT_FALSE(lirven.Parameter(L"Mode"));
  // A driver that has neither read nor written a Mode starts at 0, the value with which
  // SwitchToSecondary has to send the path command first.
  EXPECT_EQ(aw401.SavedPathMode(), 0);
}

// 115200 is both the rate of code 9 and the fallback, so 0 and 42 cannot be told from 9 by the
// result.
TEST(ArWestRateCodes, EveryCodeHasItsRateAndTheRestIs115200) {
  const std::pair<long, unsigned> cases[] = {{1, 1200},  {2, 2400},  {3, 4800},  {4, 9600},   {5, 14400},
                                             {6, 19200}, {7, 38400}, {8, 57600}, {9, 115200}, {0, 115200},
                                             {42, 115200}};
  for (const auto& [code, rate] : cases) EXPECT_EQ(corvel::arwest::RateOfCode(code), rate) << code;
}

TEST(ArWestDetector, FindsBothModelsOnAPtyWithTheirIdentity) {
  struct Case {
    const char* model;
    const wchar_t* uid;
    const wchar_t* name;
    const wchar_t* serial;
  };
  const Case cases[] = {{"AW401", L"ArWest|AW401", L"Soren Radio", L"40117733"},
                        {"AW435", L"ArWest|AW435", L"Lirven", L"43500412"}};
  for (const Case& c : cases) {
    // The rig's own driver stays closed, so the radio is still in data mode and the port is left
    // to the detector. For the same reason the AW401 rig can serve the AW435 row: the type of its
    // driver plays no part.
    Aw401Rig rig(c.model, {}, {}, false);
    auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
    // The detector's work is handed to the clock's Idle, as each driver call in the rig is, so
    // that its waits run on the test clock.
    ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
    const auto info = detector->GetResults()->GetDeviceInfo();
    ASSERT_TRUE(info) << c.model;
    ASSERT_EQ(info->GetCount(), 7u) << c.model;
    EXPECT_EQ(ValueText(info, L"UID"), c.uid);
    EXPECT_EQ(ValueText(info, L"Manufacturer"), L"Orvanta");
    EXPECT_EQ(ValueText(info, L"Model"), c.name);
    EXPECT_EQ(ValueText(info, L"Serial Number"), c.serial);
    EXPECT_NE(ValueText(info, L"Identification").find(L"UHF Radio Module"), std::wstring::npos);
    EXPECT_FALSE(rig.Radio().InCommandMode()) << "the detector leaves the radio in data mode";
  }
}

TEST(ArWestRead, GoesOutInOrderAndNarrowsChannelsAndPowerToTheMap) {
  // Channels lie 0.00625 MHz apart from channel 1 at 410 MHz, so channel 5 is 410 + 4 x 0.00625 =
  // 410.025. The power list follows the limit of the first item, 27, which leaves 10 to 500 mW,
  // and not the 30 of the second.
  Aw401Rig rig("AW401", ArWestState("aw401", {"1,x,27", "5,x,30"}));
  const std::size_t mark = rig.Mark();
  const auto set = rig.Read();
  const std::string sent = rig.ReceivedSince(mark);
  // LINK RFSW stands here twice on purpose: it must go out once before the echo is switched off
  // and once more after it.
  const char* order[] = {"LINK MAP\r\n",   "LINK RFSW\r\n",  "ATI\r\n",       "@ECHO OFF\r\n", "LINK RFSW\r\n",
                         "DPORT FLOW\r\n", "LINK CHAN\r\n",  "LINK PROT\r\n", "LINK MOD\r\n",  "LINK RTR\r\n",
                         "LINK PWRB\r\n",  "LINK SCRAM\r\n", "LINK FEC\r\n",  "LINK SPACE\r\n", "MPORT RATE\r\n"};
  std::size_t at = 0;
  for (const char* line : order) {
    const std::size_t found = sent.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after " << at << " in " << sent;
    // The next search starts behind this match, so a line sent once cannot satisfy two entries.
    // Other lines may stand between the expected ones.
    at = found + 1;
  }
  const auto frequency = set->GetItemById(L"Frequency, MHz");
  ASSERT_TRUE(frequency);
  EXPECT_EQ(OptionTexts(*frequency), (std::vector<std::wstring>{L"410.00000", L"410.02500"}));
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Power, mW")),
            (std::vector<std::wstring>{L"10", L"20", L"50", L"100", L"250", L"500"}));
  // GetValueString gives the value as the radio codes it, here the channel number 5, while the
  // option texts above give the frequency in MHz.
  EXPECT_EQ(ValueText(set, L"Frequency, MHz"), L"5");
  EXPECT_EQ(ValueText(set, L"Flow Control"), L"2") << "the radio says HARDWARE";
  EXPECT_EQ(ValueText(set, L"Baud Rate, baud"), L"4") << "the radio says 9600";
  EXPECT_EQ(ValueText(set, L"Mode"), L"0");
  EXPECT_EQ(ValueText(set, L"Scrambler"), L"3");
  EXPECT_EQ(ValueText(set, L"Power, mW"), L"27");
  EXPECT_FALSE(rig.Radio().EchoOn());
}

TEST(ArWestRead, TheMapDecidesTheChannelsAndThePowerLimit) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    std::size_t channels;
    std::uint8_t level;  // of the first channel
    std::size_t powers;
  };
  // In the second case the first item has no third field, so it sets no limit and adds no channel;
  // the 10 of the second item is ignored and nine powers stay. A limit of 13 leaves two powers. A
  // limit of 9 lies below the lowest power and empties the list, which is no error.
  const Case cases[] = {
      {"an empty map: every channel for privileged users", {}, 9601, 2, 9},
      {"a first item of two fields keeps every power", {"3,x", "5,x,10"}, 1, 0, 9},
      {"a channel listed twice is one option", {"7,x,13", "7,x,13", "9,x,13"}, 2, 0, 2},
      {"a limit below the table", {"1,x,9"}, 1, 0, 0},
      {"a limit above the table", {"1,x,40"}, 1, 0, 9},
  };
  for (const Case& c : cases) {
    Aw401Rig rig("AW401", ArWestState("aw401", c.map));
    const auto set = rig.Read();
    const auto frequency = set->GetItemById(L"Frequency, MHz");
    ASSERT_TRUE(frequency) << c.name;
    EXPECT_EQ(frequency->GetOptions()->GetCount(), c.channels) << c.name;
    // Reading option 0 needs a list that is not empty, so a case with no channels would skip this
    // check.
    if (c.channels) {
      EXPECT_EQ(frequency->GetOptions()->GetAt(0)->GetPL(), c.level) << c.name;
    }
    EXPECT_EQ(set->GetItemById(L"Power, mW")->GetOptions()->GetCount(), c.powers) << c.name;
  }
  // The full list has 9601 channels, so index 9600 is the last one: 410 + 9600 x 0.00625 = 470
  // MHz.
  Aw401Rig rig("AW401", ArWestState("aw401", {}));
  const auto last = rig.Read()->GetItemById(L"Frequency, MHz")->GetOptions()->GetAt(9600);
  EXPECT_EQ(std::wstring(last->GetText(pellard::LCID_EN_US)), L"470.00000");
}

TEST(ArWestRead, AnErrorStatusToTheMapReadsNothingElse) {
  Aw401Rig rig("AW401", ArWestState("aw401", {"1,x,27"}, R"("faults": {"status": {"LINK MAP": "@05"}})"));
  const std::size_t mark = rig.Mark();
  std::wstring message;
  rig.clock->Idle([&] {
    try {
      rig.driver->ReadParameters();
    } catch (const pellard::CCommException& e) {
      message = e.GetReply();
    }
  });
  EXPECT_EQ(message, L"Unspecified Error.");
  // LINK MAP is the first command of a read, so a refusal there must leave it as the only line the
  // radio received.
  EXPECT_EQ(rig.ReceivedSince(mark), "LINK MAP\r\n");
}

TEST(ArWestRead, AMapThatDoesNotEndIsAReplyErrorAfterItsLimit) {
  std::vector<std::string> map;
  // The items alone use up the whole line limit, so the reader gives up before it gets to the end
  // of the map. The error names LINK MAP as its command.
  for (std::size_t n = 1; n <= corvel::arwest::kMapLineLimit; ++n) map.push_back(std::to_string(n) + ",x,27");
  Aw401Rig rig("AW401", ArWestState("aw401", map));
  bool refused = false;
  rig.clock->Idle([&] {
    try {
      rig.driver->ReadParameters();
    } catch (const pellard::CCommException& e) {
      refused = std::wstring(e.GetCommand()) == L"LINK MAP";
    }
  });
  EXPECT_TRUE(refused);
}

TEST(ArWestRead, OutsideCommandModeNothingIsSent) {
  Aw401Rig rig("AW401", {}, {}, false);
  const std::size_t mark = rig.Mark();
  std::uint32_t code = 0;
  rig.clock->Idle([&] { code = WinCode([&] { rig.driver->ReadParameters(); }); });
  // 21 is the Windows code for a device that is not ready. The check comes before any output, as
  // the empty record below shows.
  EXPECT_EQ(code, 21u);
  EXPECT_EQ(rig.ReceivedSince(mark), "");
}

TEST(ArWestRead, ASilentLineFailsTheFirstReplyAfterTenSeconds) {
  std::string error;
  Aw401Rig rig("AW401", {}, {*ferrox::sim::ParseModemFault("silence@LINK MAP", error)});
  const std::uint64_t start = rig.clock->NowMs();
  std::uint32_t code = 0;
  rig.clock->Idle([&] { code = WinCode([&] { rig.driver->ReadParameters(); }); });
  // 1460 is the Windows timeout code.
  EXPECT_EQ(code, 1460u);
  const std::uint64_t took = rig.clock->NowMs() - start;
  EXPECT_GE(took, corvel::CModemStream::kReadLineTimeoutMs);
  // The upper bound proves that the read stops at the first missing reply: a second wait would add
  // another whole timeout, far beyond the 500 ms allowed here.
  EXPECT_LT(took, corvel::CModemStream::kReadLineTimeoutMs + 500);
}

TEST(ArWestRead, ARadioThatNeverAnswersEchoOffIsStillRead) {
  Aw401Rig rig("AW401", ArWestState("aw401", {"1,x,27"}, R"("faults": {"silent": ["@ECHO OFF"]})"));
  const auto set = rig.Read();
  // These values are asked for after the unanswered command. If the missing reply had shifted the
  // later ones by a line, they would come out wrong.
  EXPECT_EQ(ValueText(set, L"Scrambler"), L"3");
  EXPECT_EQ(ValueText(set, L"Baud Rate, baud"), L"4");
}

TEST(ArWestWrite, EveryValueGoesOutTheRateLastAndTheHostFollowsBeforeTheSave) {
  Aw401Rig rig("AW401");
  const auto set = rig.Read();
  // Code 7 stands for 38400 baud, so the host, opened at 9600, has to change its own rate in the
  // middle of the write.
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(7), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Scrambler")->SetValue(pellard::Variant::Int(9), pellard::LCID_EN_US));
  const std::size_t mark = rig.Mark();
  rig.Write(set);
  const std::string sent = rig.ReceivedSince(mark);
  const std::size_t rate = sent.find("MPORT RATE 7\r\n");
  ASSERT_NE(rate, std::string::npos) << sent;
  // Flow control and channel were not changed after the read, yet they go out too: a write sends
  // the unchanged values along with the new ones.
  for (const char* line : {"LINK RFSW 0\r\n", "DPORT FLOW 2\r\n", "LINK CHAN 5\r\n", "LINK SCRAM 9\r\n",
                           "LINK SPACE 0\r\n"}) {
    const std::size_t at = sent.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    EXPECT_LT(at, rate) << line;
  }
  const std::size_t dport = sent.find("DPORT RATE 0\r\n", rate);
  // Each search starts at the previous match, which fixes the order: MPORT RATE, then DPORT RATE
  // 0, then SAVE.
  ASSERT_NE(dport, std::string::npos) << sent;
  EXPECT_NE(sent.find("SAVE\r\n", dport), std::string::npos);
  EXPECT_EQ(rig.modem.Wire().HostRate(), 38400u);
  EXPECT_EQ(rig.Radio().SavedValues().at("MPORT RATE"), "7");
  EXPECT_EQ(rig.Radio().SavedValues().at("LINK SCRAM"), "9");
  // The next read runs at the new rate.
  EXPECT_EQ(ValueText(rig.Read(), L"Baud Rate, baud"), L"7");
}

TEST(ArWestWrite, ASetWithoutTheRateIsNotSavedAndARateNotWrittenIsNotFollowed) {
  {
    Aw401Rig rig("AW401");
    rig.Read();
    const std::size_t mark = rig.Mark();
    // The set holds the scrambler alone, yet the rate found by the read before, code 4, is still
    // sent. Without a rate in the set itself, neither DPORT RATE 0 nor SAVE follows.
    rig.Write(ferrox::test::Set({{L"Scrambler", pellard::Variant::Int(1)}}));
    const std::string sent = rig.ReceivedSince(mark);
    EXPECT_NE(sent.find("MPORT RATE 4\r\n"), std::string::npos);
    EXPECT_EQ(sent.find("DPORT RATE 0"), std::string::npos);
    EXPECT_EQ(sent.find("SAVE"), std::string::npos);
  }
  // A rate the radio never told stays empty: nothing moves the host, the rest is still saved.
  Aw401Rig rig("AW401");
  const auto set = rig.Read();
  // An empty value is not the same as a missing item: MPORT RATE is left out, but the set still
  // has its rate item, so DPORT RATE 0 and SAVE go out and the host stays at 9600.
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant(), pellard::LCID_EN_US));
  const std::size_t mark = rig.Mark();
  rig.Write(set);
  const std::string sent = rig.ReceivedSince(mark);
  EXPECT_EQ(sent.find("MPORT RATE"), std::string::npos);
  EXPECT_NE(sent.find("DPORT RATE 0\r\nSAVE\r\n"), std::string::npos) << sent;
  EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
}

// The radio refuses in its own "@NN" form (the simulator's error fault, which changes the answer
// only): a refused set stops the write before the SAVE, a refused SAVE says that nothing was stored.
template <class Rig>
void RefusalsFailTheWrite(const char* model) {
  struct Case {
    const char* fault;
    const wchar_t* says;  // in the reply error
  };
  // A fault without a status of its own answers as an unspecified error; the others give "@03" or
  // "@02". A refused SAVE keeps the message of its status and adds that nothing was stored.
  const Case cases[] = {
      {"error@MPORT RATE 7", L"Unspecified Error."},
      {"error:\"@03\"@MPORT RATE 7", L"out of allowed range"},
      {"error@SAVE", L"The settings were not stored."},
      {"error:\"@02\"@SAVE", L"format error. The settings were not stored."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(model) + " " + c.fault);
    std::string error;
    const auto fault = ferrox::sim::ParseModemFault(c.fault, error);
    ASSERT_TRUE(fault) << error;
    Rig rig(model, {}, {*fault});
    const auto set = rig.Read();
    ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(7), pellard::LCID_EN_US));
    // This start value contains none of the expected texts, so a write that raises nothing fails
    // the check below.
    std::wstring reply = L"<no error>";
    try {
      rig.Write(set);
    } catch (const pellard::CCommException& e) {
      reply = e.GetReply();
    }
    EXPECT_NE(reply.find(c.says), std::wstring::npos) << pellard::ustring(reply).toUtf8();
    // SAVE must have reached the radio just when SAVE itself is refused. A refused MPORT RATE has
    // to end the write before it.
    const bool saveRefused = std::string(c.fault).ends_with("@SAVE");
    EXPECT_EQ(rig.ReceivedSince(0).find("SAVE") != std::string::npos, saveRefused);
  }
}

TEST(ArWestWrite, ARefusedSetOrSaveInTheRadiosOwnFormFailsTheWrite) {
  RefusalsFailTheWrite<Aw401Rig>("AW401");
  RefusalsFailTheWrite<ferrox::test::Soren2Rig>("Soren2");
}

// The reply line the simulated radio of the rig gives to the line, its driver open.
template <class Rig>
std::wstring PeerReply(const char* model, const wchar_t* line) {
  Rig rig(model);
  pellard::ustring reply;
  rig.clock->Idle([&] {
    // The rig has already opened the driver and so put the radio into command mode. This second
    // stream on the same port sends one raw line past the driver's own logic.
    corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
    reply = corvel::arwest::Exchange(stream, line);
  });
  return reply;
}

// What the simulated radios refuse, as the radios do: each line and the reply line it gets.
TEST(ArWestPeer, RefusalsInTheStatusForm) {
  struct Case {
    // A function pointer lets one table mix the rigs, since each instance of PeerReply has the
    // same signature whatever its driver.
    std::wstring (*reply)(const char*, const wchar_t*);
    const char* model;
    const wchar_t* line;
    const wchar_t* expected;
  };
  // The rows separate the kinds of refusal: 9602 is one past the last channel (03), "x" is no
  // number (02), LINK NONE is no command (01), and LINK RFSW 1 is unknown to the AW435 (04).
  // Protocol 20 is the accepted neighbour of the refused 21 and 22.
  const Case cases[] = {
      // Firmware 2.01 has no FCS repeater protocols.
      {&PeerReply<ferrox::test::Soren2Rig>, "Soren2", L"LINK PROT 21", L"@03"},
      {&PeerReply<ferrox::test::Soren2Rig>, "Soren2", L"LINK PROT 22", L"@03"},
      {&PeerReply<ferrox::test::Soren2Rig>, "Soren2", L"LINK PROT 20", L"@00"},
      {&PeerReply<ferrox::test::Soren2Rig>, "Soren2", L"LINK CHAN 5", L"@04"},
      {&PeerReply<Aw401Rig>, "AW401", L"LINK CHAN 9602", L"@03"},
      {&PeerReply<Aw401Rig>, "AW401", L"LINK CHAN x", L"@02"},
      {&PeerReply<Aw401Rig>, "AW401", L"LINK NONE 1", L"@01"},
      {&PeerReply<LirvenRig>, "AW435", L"LINK RFSW 1", L"@04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.line).toUtf8());
    EXPECT_EQ(c.reply(c.model, c.line), c.expected);
  }
}

// A host that gives up a configuration upload with CAN finds the radio listening again: no more
// start requests, and the next command answered.
TEST(ArWestPeer, ACancelledConfigurationUploadLeavesTheRadioListening) {
  Aw401Rig rig("AW401");
  std::string after;
  rig.clock->Idle([&] {
    corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
    stream.WriteLine(L"XMOD CFGDN");
    pellard::ustring nak;
    // In XMODEM the receiver starts the transfer by sending NAK (0x15), so waiting for it makes
    // sure that the upload is really pending before the two CAN bytes (0x18) call it off.
    stream.ReadUntil(nak, nak, L"\x15", 3000, false);
    stream.WriteLineBytes("\x18\x18");
    // The pause gives a radio that still waited for the file time to ask again, and Clear then
    // drops what has come in, so the next line read belongs to BOOT CFG 0.
    pellard::Sleep(5000);
    stream.Clear();
    pellard::ustring reply;
    stream.WriteLine(L"BOOT CFG 0");
    stream.ReadLine(reply);
    after = reply.toUtf8();
  });
  EXPECT_EQ(after, "Rebooting in progress.");
  EXPECT_TRUE(rig.Radio().Rebooting());
}

// A radio whose profile keeps the echo on until "@ECHO OFF" is read all the same.
TEST(ArWestPeer, ARadioThatEchoesIsReadAsOneThatDoesNot) {
  Aw401Rig rig("AW401", ArWestState("aw401", {"1,x,27"}, R"("echo": true)"));
  EXPECT_TRUE(rig.Radio().EchoOn());
  // The first read starts with the echo on and sends LINK MAP, LINK RFSW and ATI before "@ECHO
  // OFF", so it has to cope with echoed lines. The second read runs with the echo already off.
  EXPECT_EQ(ValueText(rig.Read(), L"Baud Rate, baud"), L"4");
  EXPECT_EQ(ValueText(rig.Read(), L"Scrambler"), L"3");
  EXPECT_FALSE(rig.Radio().EchoOn());  // the read's stream hook switched it off
}

TEST(ArWestPaths, ToTheCellularModuleAndBackAfterAReopen) {
  Aw401Rig rig("AW401");
  const std::size_t mark = rig.Mark();
  const std::uint64_t start = rig.clock->NowMs();
  bool switched = false;
  rig.clock->Idle([&] { switched = rig.driver->SwitchToSecondary(); });
  // The radio sends no answer to its last lines, so the clock must move on once before what it
  // received and its routing are looked at.
  rig.Settle();
  EXPECT_TRUE(switched);
  EXPECT_GE(rig.clock->NowMs() - start, CArWestModem::kRouteMs);
  EXPECT_EQ(rig.ReceivedSince(mark), "LINK RFSW 1\r\nDATAMODE\r\n\r\n");
  EXPECT_EQ(rig.driver->GetState(), corvel::IModem::STATE_SECONDARY);
  EXPECT_TRUE(rig.Radio().Routed());
  // The driver is now in its secondary state, with the radio passing data through. Closing and
  // opening brings it back to command mode, from which SwitchToPrimary needs only the one path
  // command. The mark is taken after the opening to leave its traffic out.
  rig.clock->Idle([&] { rig.driver->Close(false); });
  rig.Open();
  const std::size_t back = rig.Mark();
  rig.clock->Idle([&] { switched = rig.driver->SwitchToPrimary(); });
  EXPECT_TRUE(switched);
  EXPECT_EQ(rig.ReceivedSince(back), "LINK RFSW 0\r\n");
  EXPECT_EQ(rig.driver->GetState(), corvel::IModem::STATE_COMMAND);
  EXPECT_EQ(rig.Radio().Values().at("LINK RFSW"), "0");
}

TEST(ArWestPaths, ASavedCellModeGoesStraightToDataMode) {
  Aw401Rig rig("AW401");
  const auto set = rig.Read();
  // Once Mode 1 has been written, the radio is already set to the cellular path, so the switch
  // skips LINK RFSW 1 and the pause of kRouteMs that follows it.
  ASSERT_TRUE(set->GetItemById(L"Mode")->SetValue(pellard::Variant::Int(1), pellard::LCID_EN_US));
  rig.Write(set);
  const std::size_t mark = rig.Mark();
  const std::uint64_t start = rig.clock->NowMs();
  rig.clock->Idle([&] { rig.driver->SwitchToSecondary(); });
  rig.Settle();
  EXPECT_LT(rig.clock->NowMs() - start, CArWestModem::kRouteMs);
  EXPECT_EQ(rig.ReceivedSince(mark), "DATAMODE\r\n\r\n");
  EXPECT_TRUE(rig.Radio().Routed());
  // A fresh clone knows no cell mode.
  std::unique_ptr<corvel::CModem> clone(rig.driver->Clone());
  // The cast to a reference throws if the clone is of another class, so this line checks its type
  // as well.
  EXPECT_EQ(dynamic_cast<CArWestModem&>(*clone).SavedPathMode(), 0);
}

TEST(ArWestPaths, CancelEndsThePauseOfTheSwitch) {
  Aw401Rig rig("AW401");
  const std::uint64_t start = rig.clock->NowMs();
  // 1223 is the Windows code for a cancelled operation. The cancel comes after 1000 ms and has to
  // fall within the pause, so kRouteMs must stay longer than that for this test to mean anything.
  EXPECT_EQ(rig.CancelledAfter(1000, [&] { rig.driver->SwitchToSecondary(); }), 1223u);
  EXPECT_LT(rig.clock->NowMs() - start, CArWestModem::kRouteMs);
}

// The radio on serial A of a simulated HZ5, the handheld on its serial B.
TEST(ArWestBehindReceiver, FoundReadAndItsNewRateFollowedByTheReceiverPort) {
  ferrox::test::BehindReceiver rig(L"dev/ser/a", "AW401");
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"HZ5");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/a", 0, nullptr);
  ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  const auto found = detector->GetResults();
  ASSERT_TRUE(found->GetDeviceInfo());
  EXPECT_EQ(ValueText(found->GetDeviceInfo(), L"UID"), L"ArWest|AW401");

  auto radio = std::make_shared<CArWestModem>();
  // Here the driver gets the receiver and a description of the device, where the rig on a pty
  // passes null for both. That is how it reaches the radio through the receiver's port.
  radio->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { radio->Open(); });
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = radio->ReadParameters(); });
  EXPECT_EQ(ValueText(set, L"Baud Rate, baud"), L"4");
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(6), pellard::LCID_EN_US));
  rig.clock->Idle([&] { radio->WriteParameters(set); });
  // Code 6 is 19200 baud. The rate that has to follow is that of the receiver's serial port, since
  // that is the one wired to the radio.
  EXPECT_EQ(rig.Value(L"/par/dev/ser/a/rate"), L"19200");
  auto& peer = dynamic_cast<ferrox::sim::CSimArWestRadio&>(rig.hosted->Wire());
  EXPECT_EQ(peer.SavedValues().at("MPORT RATE"), "6");
  // Closing and the final release both happen under the clock's Idle, as in the rig's destructor;
  // left to the end of the scope, the driver would be destroyed outside it.
  rig.clock->Idle([&] {
    radio->Close(false);
    radio.reset();
  });
}

}  // namespace
