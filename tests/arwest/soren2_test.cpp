// The Soren2 radio: its identity and hosts, and the real driver against the simulated "@NN" radio
// with the Soren2 profile on a pty (the read with its channel map or band list, the write with the
// host following the rate, the path to the cellular module and back, its functions), on the test
// clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arwest/arwest_rig.h"
#include "corvel/IModemDetector.h"
#include "corvelport/portpair.h"
#include "pellard/file.h"
#include "sendrel/arwest/arwestcommands.h"
#include "sendrel/arwest/arwestdialect.h"
#include "sendrel/loaders/loadertable.h"
#include "sendrel/loaders/sorenfirmwareloader.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/modempyreloexception.h"
#include "support/loader_run.h"
#include "support/temp_dir.h"
#include "support/win_code.h"
#include "support_sim/detector_run.h"

namespace {

using corvel::Soren2::CSoren2Modem;
using ferrox::test::ArWestState;
using ferrox::test::Call;
using ferrox::test::OptionTexts;
using ferrox::test::Soren2Rig;
using ferrox::test::ValueText;

// The identity tests cut this text at the first "@00", so that mark must not appear before the
// status line.
constexpr const char* kAnswer =
    "Soren Radio II Radio Modem\r\nS/N = 1234\r\nSoftware = V2.01\r\nHardware = SORENII-B\r\n@00\r\n";

// The texts go into the simulator's state as JSON: "more" is a whole member such as "faults":
// {...}, and each entry of "keys" is a name with a ready JSON value, so a string value has to
// bring its own quotes.
std::string State(const std::vector<std::string>& map, const std::string& more = {},
                  const std::vector<std::pair<std::string, std::string>>& keys = {}) {
  return ferrox::test::ArWestState("soren2", map, more, keys);
}

// The command lines in what the radio received.
std::vector<std::string> Lines(const std::string& sent) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Empty lines are dropped, and so is a tail without its line end: "LINK MAP\r\n\r\nATI" gives
  // just "LINK MAP".
  for (std::size_t end; (end = sent.find("\r\n", from)) != std::string::npos; from = end + 2) {
    if (end > from) lines.push_back(sent.substr(from, end - from));
  }
  return lines;
}

TEST(Soren2Identity, TheAnswerNamesTheModelAndItsFields) {
  const CSoren2Modem modem;
  const std::string noStatus = std::string(kAnswer).substr(0, std::string(kAnswer).find("@00"));
  // Three results are told apart: 0 for a complete answer of this model, 2 for the right text
  // whose status line has not come yet, 1 for a complete answer of another model.
  const std::pair<std::string, int> cases[] = {
      {kAnswer, 0},
      {noStatus, 2},
      {"AW401 UHF\r\nS/N = 1\r\nSoftware = 2\r\nHardware = B\r\n@00\r\n", 1},
  };
  for (const auto& [answer, expected] : cases)
    EXPECT_EQ(modem.CheckIdentification(answer), expected) << answer;
  const auto identity = modem.CreateIdentityProperties(kAnswer);
  ASSERT_TRUE(identity);
  EXPECT_EQ(ValueText(identity, L"UID"), L"Orvanta|Soren2");
  EXPECT_EQ(ValueText(identity, L"Model"), L"Soren Radio II");
  EXPECT_EQ(ValueText(identity, L"Serial Number"), L"1234");
  EXPECT_EQ(ValueText(identity, L"Firmware Version"), L"V2.01");
  EXPECT_EQ(ValueText(identity, L"Hardware Version"), L"SORENII-B");
  // The property keeps the answer up to the status line, including the last line end, but not the
  // "@00" itself.
  EXPECT_EQ(ValueText(identity, L"Identification"),
            L"Soren Radio II Radio Modem\r\nS/N = 1234\r\nSoftware = V2.01\r\nHardware = SORENII-B\r\n");
  // An incomplete answer gives no property set at all, rather than one with some fields filled.
  EXPECT_EQ(modem.CreateIdentityProperties(noStatus), nullptr);
}

TEST(Soren2Identity, HostsFirmwareVersionsAndRecord) {
  const CSoren2Modem modem;
  EXPECT_TRUE(modem.IsSupportedBy(L"ext", false));
  EXPECT_TRUE(modem.IsSupportedBy(L"obrix", false));
  EXPECT_TRUE(modem.IsSupportedBy(L"MX-k8", false));
  // An empty host name is refused unless the second argument is true, as the next line shows.
  EXPECT_FALSE(modem.IsSupportedBy(L"", false));
  EXPECT_TRUE(modem.IsSupportedBy(L"", true));
  // The major number goes in the upper 16 bits and the minor in the lower ones, after any leading
  // letter. "x2.01" gives 2 * 65536 + 1, as "01" counts as 1; that makes 2.2 newer than 2.01. A
  // missing minor counts as 0.
  EXPECT_EQ(corvel::Soren2::FirmwareVersion(L"Software = x2.01\r\n"), 2u * 65536 + 1);
  EXPECT_EQ(corvel::Soren2::FirmwareVersion(L"Software = 3\r\n"), 3u * 65536);
  EXPECT_TRUE(modem.HasSecondaryModem());
  // The radio has a secondary modem of its own, but cannot stand as the secondary of another
  // Soren2.
  EXPECT_FALSE(modem.CanBeSecondaryOf(L"Orvanta|Soren2"));
  corvel::CModem::PORT_CAPABILITIES caps{};
  modem.GetPortCapabilities(caps);
  EXPECT_EQ(caps.baudRates, 0x67B40u);
  EXPECT_EQ(caps.dataBits, 12u);
  EXPECT_EQ(caps.stopParity, 0x701u);
  const auto& info = modem.GetModemInfo();
  EXPECT_EQ(std::wstring(info.model), L"Soren Radio II");
  EXPECT_EQ(info.guardTimeBefore, 70u);
  EXPECT_EQ(info.guardTimeAfter, 70u);
}

TEST(Soren2Detector, FindsTheRadioOnAPty) {
  Soren2Rig rig("Soren2", {}, {}, false);
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
  ferrox::test::RunDetector(detector, pellard::INFINITE,
                            [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  const auto found = detector->GetResults();
  // Both the result and its device information may be null, so both are checked before the fields
  // are read.
  ASSERT_TRUE(found && found->GetDeviceInfo());
  EXPECT_EQ(ValueText(found->GetDeviceInfo(), L"UID"), L"Orvanta|Soren2");
  EXPECT_EQ(ValueText(found->GetDeviceInfo(), L"Serial Number"), L"1234");
}

TEST(Soren2Read, TheMapComesFirstThenEveryParameterTheRateLast) {
  Soren2Rig rig("Soren2");
  const std::size_t mark = rig.Mark();
  const auto set = rig.Read();
  // The map and the path mode, then the base's identify check and "@ECHO OFF", then the values.
  const std::vector<std::string> expected = {
      "LINK MAP",  "LINK RFSW", "ATI",        "@ECHO OFF",  "LINK RFSW", "DPORT FLOW",     "STATE MODE",
      "LINK PROT", "LINK MOD",  "LINK SPACE", "LINK SCRAM", "LINK FEC",  "STATE CALLSIGN", "FCS NETID",
      "FCS RXLT",  "FCS BI",    "ADDR TXEN",  "ADDR TXP",   "ADDR TXS",  "ADDR RXEN",      "ADDR RXP",
      "ADDR RXS",  "LINK FREQ", "LINK PWRB",  "MPORT RATE"};
  // The whole list is compared, so an added, missing or moved query fails here. "LINK RFSW" is
  // expected twice: once for the path before the identify check, once among the values.
  EXPECT_EQ(Lines(rig.ReceivedSince(mark)), expected);
  EXPECT_EQ(ValueText(set, L"Flow Control"), L"2");  // "HARDWARE" names RTS/CTS
  // The value is in hertz while the option texts below are in megahertz with six decimals, so code
  // that sets a frequency has to pass hertz.
  EXPECT_EQ(ValueText(set, L"Frequency, MHz"), L"410137500");
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Frequency, MHz")),
            (std::vector<std::wstring>{L"410.125000", L"410.137500", L"410.150000"}));
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Spacing, kHz")),
            (std::vector<std::wstring>{L"12.5", L"20.0", L"25.0"}));
  EXPECT_EQ(set->GetItemById(L"Protocol")->GetOptions()->GetCount(), 12u);  // V2.01
  EXPECT_EQ(ValueText(set, L"Call Sign"), L"SOREN2 BASE");
  EXPECT_EQ(ValueText(set, L"Baud Rate, baud"), L"4");
  EXPECT_EQ(ValueText(set, L"Mode"), L"0");
  // The radio answers in hexadecimal: 0x1234 is 4096 + 512 + 48 + 4 = 4660.
  EXPECT_EQ(set->GetItemById(L"FCS Net ID, hex")->GetValue().uiVal(), 4660);  // answered "1234"
  EXPECT_EQ(set->GetItemById(L"Firmware Mode")->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY);
}

TEST(Soren2Read, NewerFirmwareKnowsTheFcsRepeaterPairs) {
  // The two extra rows start somewhere above 2.01 and no later than 2.2. "3" also shows that a
  // version without letter or minor number is understood.
  for (const auto& [software, rows] :
       std::vector<std::pair<std::string, unsigned>>{{"V2.01", 12}, {"V2.2", 14}, {"3", 14}}) {
    Soren2Rig rig("Soren2", State({"410125000,0,30"}, {}, {{"software", "\"" + software + "\""}}));
    const auto set = rig.Read();
    EXPECT_EQ(set->GetItemById(L"Protocol")->GetOptions()->GetCount(), rows) << software;
  }
}

TEST(Soren2Read, MapItemsAndPowerCodes) {
  // Two-field items are skipped, four-field items take three; the last item may share the status
  // line; a frequency's power code limits the powers.
  Soren2Rig rig("Soren2", State({"410125000,0", "410150000,1,17,9", "410200000,0,5"}));
  const auto set = rig.Read();
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Frequency, MHz")),
            (std::vector<std::wstring>{L"410.150000", L"410.200000"}));
  // The second field of a map item is the spacing code. Here 1 gives 12.5 and 0 gives 25.0; the
  // list is sorted by spacing, not by the order of the items.
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Spacing, kHz")), (std::vector<std::wstring>{L"12.5", L"25.0"}));
  const auto frequency = set->GetItemById(L"Frequency, MHz");
  const auto power = frequency->GetDependencies()->GetItemById(L"Power, mW");
  ASSERT_NE(power, nullptr);
  const auto allowed = [&](std::int32_t hz) {
    std::vector<int> values;
    // 0 is tried on purpose: it lies under both limits, yet is not among the allowed powers, which
    // start at 10.
    for (const int dBm : {0, 10, 13, 17, 20, 23, 27, 30}) {
      if (power->IsAllowed(pellard::Variant::Int(hz), pellard::Variant::Int(dBm))) values.push_back(dBm);
    }
    return values;
  };
  // Code 17 is the highest power allowed, so 10, 13 and 17 stay. Code 5 lies under the smallest
  // power and yet takes nothing away: all seven powers up to 30 remain on the second frequency.
  EXPECT_EQ(allowed(410150000), (std::vector<int>{10, 13, 17}));
  EXPECT_EQ(allowed(410200000), (std::vector<int>{10, 13, 17, 20, 23, 27, 30}));
}

// When the map comes back empty, the frequencies are worked out from bands written as "low -
// high;power code;spacing codes", with the ends in hertz and both included.
TEST(Soren2Read, AnEmptyMapLeadsToTheBandList) {
  struct Case {
    const char* name;
    std::string bands;
    std::vector<std::wstring> choices;
    std::vector<std::wstring> spacings;
    // Whether the frequency limits the powers. Code 30 is the top of the power list and leaves
    // nothing to limit, so those rows say false; code 27 takes the highest power away and needs
    // the link.
    bool powerLinks;
  };
  // Steps are 6.25 kHz for the 25 and 12.5 kHz spacings and 10 kHz for 20 kHz. In the third row
  // the two rasters are merged and sorted: 403.010 and 403.020 come from the 10 kHz steps, and
  // 403.000, common to both, is listed once. In the last row the second band is 70000001 Hz wide,
  // one hertz too many, so only the third band counts.
  const Case cases[] = {
      {"one 25 kHz band at code 30",
       R"("403000000 - 403012500;30;0")",
       {L"403.000000", L"403.006250", L"403.012500"},
       {L"25.0"},
       false},
      {"20 kHz only: 10 kHz steps",
       R"("403000000 - 403030000;27;2")",
       {L"403.000000", L"403.010000", L"403.020000", L"403.030000"},
       {L"20.0"},
       true},
      {"12.5 and 20 kHz: the 10 kHz steps off the raster",
       R"("403000000 - 403025000;27;1, 2")",
       {L"403.000000", L"403.006250", L"403.010000", L"403.012500", L"403.018750", L"403.020000",
        L"403.025000"},
       {L"12.5", L"20.0"},
       true},
      {"bands upside down or wider than 70 MHz are skipped",
       R"("403100000 - 403000000;27;0", "400000000 - 470000001;27;0", "403000000 - 403006250;30;0")",
       {L"403.000000", L"403.006250"},
       {L"25.0"},
       false},
  };
  for (const Case& c : cases) {
    Soren2Rig rig("Soren2", State({}, {}, {{"bands", "[" + c.bands + "]"}}));
    const std::size_t mark = rig.Mark();
    const auto set = rig.Read();
    // The band list is asked for right after the empty map and before the path mode; the single
    // search text proves that nothing is sent in between.
    EXPECT_NE(rig.ReceivedSince(mark).find("LINK MAP\r\nSTATE BAND\r\nLINK RFSW\r\n"), std::string::npos)
        << c.name;
    const auto frequency = set->GetItemById(L"Frequency, MHz");
    EXPECT_EQ(OptionTexts(*frequency), c.choices) << c.name;
    EXPECT_EQ(frequency->GetOptions()->GetAt(0)->GetTag(), 2) << c.name;
    EXPECT_EQ(OptionTexts(*set->GetItemById(L"Spacing, kHz")), c.spacings) << c.name;
    const auto dependencies = frequency->GetDependencies();
    // A frequency without any limits may have no dependency set at all, so the pointer is tested
    // before the power is looked up in it.
    EXPECT_EQ(dependencies && dependencies->GetItemById(L"Power, mW"), c.powerLinks) << c.name;
  }
}

TEST(Soren2Read, AnErrorStatusToTheMapReadsNothingElse) {
  Soren2Rig rig("Soren2", State({}, R"("faults": {"status": {"LINK MAP": "@05"}})"));
  const std::size_t mark = rig.Mark();
  bool raised = false;
  rig.clock->Idle([&] {
    try {
      rig.driver->ReadParameters();
    } catch (const pellard::CCommException& e) {
      // Only the expected reply text sets the flag. A read that ends normally, or an error with
      // another text, leaves it false and fails below.
      raised = std::wstring(e.GetReply()) == L"Unspecified Error.";
    }
  });
  EXPECT_TRUE(raised);
  // After the refused map neither the band list nor the path mode is asked: an error status is not
  // treated like an empty map.
  EXPECT_EQ(rig.ReceivedSince(mark), "LINK MAP\r\n");
}

TEST(Soren2Read, OutsideCommandModeNothingIsSent) {
  Soren2Rig rig("Soren2", {}, {}, false);
  const std::size_t mark = rig.Mark();
  // 21 is the Win32 code for a device that is not ready. The driver has to raise it before it
  // writes anything to the port.
  EXPECT_EQ(ferrox::test::WinCode([&] { rig.clock->Idle([&] { rig.driver->ReadParameters(); }); }), 21u);
  EXPECT_EQ(rig.ReceivedSince(mark), "");
}

TEST(Soren2Write, TheRateGoesLastTheHostFollowsThenSave) {
  // The first number is the radio's rate code, the second the baud rate the host must end up with.
  const std::pair<int, unsigned> cases[] = {{9, 115200}, {6, 19200}};
  for (const auto& [code, rate] : cases) {
    Soren2Rig rig("Soren2");
    const auto set = rig.Read();
    ASSERT_TRUE(
        set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(code), pellard::LCID_EN_US));
    // A channel whose power the map does not limit.
    ASSERT_TRUE(
        set->GetItemById(L"Frequency, MHz")->SetValue(pellard::Variant::UInt(410125000), pellard::LCID_EN_US));
    // The frequency is set before this, as the channel read from the radio allows no more than 17
    // dBm and the 30 would then be left out of the write.
    ASSERT_TRUE(set->GetItemById(L"Power, mW")->SetValue(pellard::Variant::Int(30), pellard::LCID_EN_US));
    const std::size_t mark = rig.Mark();
    rig.Write(set);
    const std::string sent = rig.ReceivedSince(mark);
    // One search text across four commands proves their order and that nothing comes between them:
    // the last parameter, the two rates, then the save.
    EXPECT_NE(
        sent.find("LINK PWRB 30\r\nMPORT RATE " + std::to_string(code) + "\r\nDPORT RATE 0\r\nSAVE\r\n"),
        std::string::npos)
        << sent;
    EXPECT_EQ(rig.modem.Wire().HostRate(), rate);
    // The power went out before the rate change; finding it among the saved values shows that SAVE
    // still reached the radio afterwards.
    EXPECT_EQ(rig.Radio().SavedValues().at("LINK PWRB"), "30");
  }
}

TEST(Soren2Write, APowerItsChannelDoesNotAllowIsNotSentAndTheRowSaysWhy) {
  // The radio holds 500 mW (27 dBm) on 410.1375 MHz, which its map limits to 17 dBm.
  Soren2Rig rig("Soren2");
  const auto set = rig.Read();
  ASSERT_EQ(ValueText(set, L"Frequency, MHz"), L"410137500");
  ASSERT_EQ(ValueText(set, L"Power, mW"), L"27");
  const std::size_t mark = rig.Mark();
  // The set goes back just as it was read, so the conflict comes from the radio itself, not from
  // an edit. The write leaves out that one row and carries on with the others.
  rig.Write(set);
  const std::string sent = rig.ReceivedSince(mark);
  EXPECT_EQ(sent.find("LINK PWRB"), std::string::npos) << sent;
  EXPECT_NE(sent.find("LINK FREQ 410137500\r\n"), std::string::npos) << sent;
  // The note belongs to the modem's own parameter type and not to the general property, hence the
  // cast.
  EXPECT_EQ(std::dynamic_pointer_cast<corvel::CModemParameter>(set->GetItemById(L"Power, mW"))->GetNote(),
            L"not written, not allowed with this Frequency, MHz");
  // A power the channel allows goes out.
  ASSERT_TRUE(set->GetItemById(L"Power, mW")->SetValue(pellard::Variant::Int(17), pellard::LCID_EN_US));
  // A fresh mark, so that the first write's traffic cannot satisfy or spoil this search.
  const std::size_t again = rig.Mark();
  rig.Write(set);
  EXPECT_NE(rig.ReceivedSince(again).find("LINK PWRB 17\r\n"), std::string::npos) << rig.ReceivedSince(again);
}

TEST(Soren2Write, WithoutTheRateNothingIsSaved) {
  Soren2Rig rig("Soren2");
  // The read is needed first: the set written below holds only the power, yet "FCS NETID" is
  // expected too, so the write also sends values the driver kept from reading.
  rig.Read();
  const std::size_t mark = rig.Mark();
  rig.Write(ferrox::test::Set({{L"Power, mW", pellard::Variant::Int(20)}}));
  const std::string sent = rig.ReceivedSince(mark);
  // The hexadecimal values go back in decimal, as they were read.
  EXPECT_NE(sent.find("FCS NETID 4660\r\n"), std::string::npos) << sent;
  // Saving hangs on the rate being part of the set. With only the power given, the commands go
  // out, but neither "DPORT RATE" nor "SAVE" follows them.
  EXPECT_EQ(sent.find("SAVE"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("DPORT RATE"), std::string::npos) << sent;
}

TEST(Soren2Paths, ASwitchBeforeAnyReadAsksTheRadioFirstAndBringsItsModeBack) {
  Soren2Rig rig("Soren2");
  const std::size_t mark = rig.Mark();
  // The time is taken on the test clock, so the wait for the path is measured without really
  // waiting.
  const std::uint64_t start = rig.clock->NowMs();
  rig.clock->Idle([&] { rig.driver->SwitchToSecondary(); });
  rig.Settle();
  EXPECT_GE(rig.clock->NowMs() - start, corvel::arwest::CArWestModem::kRouteMs);
  // With no read before, the driver does not know the path mode. It asks for it first, as it will
  // need the old value to bring it back, then selects the cellular path and enters data mode.
  EXPECT_EQ(rig.ReceivedSince(mark), "LINK RFSW\r\nLINK RFSW 1\r\nDATAMODE\r\n\r\n");
  // The driver's own state and the radio's routing are checked apart, as either could be right
  // without the other.
  EXPECT_EQ(rig.driver->GetState(), corvel::IModem::STATE_SECONDARY);
  EXPECT_TRUE(rig.Radio().Routed());
}

TEST(Soren2Paths, ACellModeGoesStraightToDataModeAndACancelRestoresTheMode) {
  {
    Soren2Rig rig("Soren2");
    // Writing mode 1 tells the driver that the cellular path is already chosen, so the switch
    // needs neither the question nor "LINK RFSW 1".
    rig.Write(ferrox::test::Set({{L"Mode", pellard::Variant::Int(1)}}));
    const std::size_t mark = rig.Mark();
    rig.clock->Idle([&] { rig.driver->SwitchToSecondary(); });
    rig.Settle();
    EXPECT_EQ(rig.ReceivedSince(mark), "DATAMODE\r\n\r\n");
    EXPECT_EQ(rig.driver->GetState(), corvel::IModem::STATE_SECONDARY);
  }
  Soren2Rig rig("Soren2");
  rig.Read();
  const std::size_t mark = rig.Mark();
  // 1223 is the Win32 code for an operation that was cancelled, not a time. The cancel comes while
  // the driver waits for the path, before it has sent "DATAMODE".
  EXPECT_EQ(rig.CancelledAfter(1000, [&] { rig.driver->SwitchToSecondary(); }), 1223u);
  rig.Settle();
  // No question comes first, because the read above has already told the driver the mode. The 0
  // sent at the end is that remembered mode.
  EXPECT_EQ(rig.ReceivedSince(mark), "LINK RFSW 1\r\nLINK RFSW 0\r\n");
  EXPECT_EQ(rig.Radio().Values().at("LINK RFSW"), "0");
}

// Makes a file of n bytes that starts with a four-character mark and is otherwise filled with
// 0x5A. Both n and the length of the mark must be at least 4, since four characters are copied
// unconditionally.
std::vector<std::uint8_t> File(const char* mark, std::size_t n) {
  std::vector<std::uint8_t> bytes(n, 0x5A);
  std::copy(mark, mark + 4, bytes.begin());
  return bytes;
}

// The upload expects the contents under "File" as a blob; a path given as text there is refused,
// as a row of the bad files test shows.
std::shared_ptr<corvel::IPropertySet> FileSet(const std::vector<std::uint8_t>& bytes) {
  return ferrox::test::Set({{L"File", pellard::Variant::Blob(bytes)}});
}

TEST(Soren2Upload, DealerAndCountryFilesTheirBlocksAndTheFcsChannels) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* command;
    std::size_t packets;
    std::vector<unsigned> fcs;  // the profile takes 8
  };
  // Blocks hold 128 bytes. 130 bytes need two, the second with 2 bytes of the file and 126 of
  // padding; 32512 bytes are exactly 254 blocks. The mark at the start of the file chooses the
  // command, and only the dealer file is followed by the FCS channels.
  const Case cases[] = {
      {"a dealer file of 130 bytes", File("DCFG", 130), "XMOD DDCFG", 2, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a country file of 32512 bytes", File("CCFG", 32512), "XMOD DCCFG", 254, {}},
  };
  for (const Case& c : cases) {
    Soren2Rig rig("Soren2");
    const std::size_t mark = rig.Mark();
    const auto o = Call(rig, L"UploadFile", FileSet(c.file));
    ASSERT_FALSE(o.failed) << c.name;
    EXPECT_EQ(o.reboot, 0);
    EXPECT_EQ(ValueText(o.results, L"Status"), L"Saving File") << c.name;
    EXPECT_EQ(ValueText(o.results, L"ReturnValue"), L"00") << c.name;
    EXPECT_EQ(rig.Radio().ConfigurationCommand(), c.command) << c.name;
    EXPECT_EQ(rig.Radio().Packets().size(), c.packets) << c.name;
    EXPECT_EQ(rig.Radio().FcsChannels(), c.fcs) << c.name;
    std::string padded(c.file.begin(), c.file.end());
    // The radio gets whole blocks, so the expected contents are filled up with zero bytes: from
    // 130 to 256 in the first row, not at all in the second.
    padded.resize(c.packets * 128, '\0');
    EXPECT_EQ(rig.Radio().Configuration(), padded) << c.name;
    const std::string sent = rig.ReceivedSince(mark);
    // "SAVE" and its line end are six characters. They must be the very last thing sent, after the
    // channels of a dealer file as well.
    EXPECT_EQ(sent.substr(sent.size() - 6), "SAVE\r\n") << c.name;
  }
}

TEST(Soren2Upload, ABlockRefusedOnceInTenIsSentAgainAndTheFileArrivesWhole) {
  Soren2Rig rig("Soren2", State({"410125000,0,30"}, R"("faults": {"nakEvery": 10})"));
  const auto file = File("CCFG", 32512);
  const auto o = Call(rig, L"UploadFile", FileSet(file));
  ASSERT_FALSE(o.failed);
  EXPECT_EQ(ValueText(o.results, L"ReturnValue"), L"00");
  // 254 blocks hold 25 whole tens, so 25 blocks are refused once and sent twice: 279 packets in
  // all.
  EXPECT_EQ(rig.Radio().Packets().size(), 254u + 25u);
  // The contents match without padding because the length is a multiple of 128. A repeated block
  // that was stored twice would show up here.
  EXPECT_EQ(rig.Radio().Configuration(), std::string(file.begin(), file.end()));
}

TEST(Soren2Upload, BadFilesAndARadioThatFails) {
  struct Case {
    const char* name;
    std::shared_ptr<corvel::IPropertySet> arguments;
    std::string more;
    std::uint32_t code;
  };
  // The first four rows are refused as invalid parameters (87): the longest file allowed is 32512
  // bytes, and the mark has to be complete. The others get as far as the radio: 1460 is the Win32
  // timeout, for a start request or status that never comes, and 1359 ends the transfer once the
  // same block has been refused ten times.
  const Case cases[] = {
      {"one byte too long", FileSet(File("CCFG", 32513)), "", 87},
      {"neither country nor dealer", FileSet(File("XCFG", 200)), "", 87},
      {"shorter than its mark", FileSet({'D', 'C'}), "", 87},
      {"no file bytes", ferrox::test::Set({{L"File", pellard::Variant(L"main.dcf")}}), "", 87},
      {"no start request", FileSet(File("DCFG", 128)), R"("faults": {"startNak": false})", 1460},
      {"a block refused ten times", FileSet(File("DCFG", 256)),
       R"("faults": {"nakBlock": 2, "nakTimes": 10})", 1359},
      {"no status", FileSet(File("DCFG", 128)), R"("faults": {"uploadStatus": "Saving File\r\n"})", 1460},
  };
  for (const Case& c : cases) {
    Soren2Rig rig("Soren2", c.more.empty() ? std::string() : State({"410125000,0,30"}, c.more));
    const std::size_t mark = rig.Mark();
    const auto o = Call(rig, L"UploadFile", c.arguments);
    EXPECT_EQ(o.code, c.code) << c.name;
    // Bad arguments must be found before the radio hears of the upload. The later failures
    // necessarily leave some traffic, so the check is made for this code alone.
    if (c.code == 87) {
      EXPECT_EQ(rig.ReceivedSince(mark), "") << c.name;
    }
  }
}

TEST(Soren2Upload, AnotherStatusIsTheCallersToJudgeAndSkipsTheFcsChannels) {
  // The status text starts with a control character, which must not show up in the "Status"
  // result.
  Soren2Rig rig("Soren2",
                State({"410125000,0,30"}, R"("faults": {"uploadStatus": "\r\n\u0015Bad File\r\n@03\r\n"})"));
  const auto o = Call(rig, L"UploadFile", FileSet(File("DCFG", 128)));
  // A bad status is not an error of the call: the transfer worked, and the caller has to look at
  // "ReturnValue". Only the work after a good upload is left out.
  ASSERT_FALSE(o.failed);
  EXPECT_EQ(ValueText(o.results, L"Status"), L"Bad File");
  EXPECT_EQ(ValueText(o.results, L"ReturnValue"), L"03");
  EXPECT_TRUE(rig.Radio().FcsChannels().empty());
}

TEST(Soren2Functions, FactoryResetAndBootConfiguration) {
  Soren2Rig rig("Soren2");
  // A null argument does not reset anything but asks which arguments the function takes; the empty
  // set says none. The reset itself runs when an empty set is passed, as further down.
  const auto templateSet = Call(rig, L"FactoryReset", nullptr);
  ASSERT_TRUE(templateSet.results);
  EXPECT_EQ(templateSet.results->GetCount(), 0u);
  const auto set = rig.Read();
  // Moves to a channel that allows 30 dBm, so that the power really differs from the 27 the reset
  // has to bring back.
  ASSERT_TRUE(
      set->GetItemById(L"Frequency, MHz")->SetValue(pellard::Variant::UInt(410125000), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Power, mW")->SetValue(pellard::Variant::Int(30), pellard::LCID_EN_US));
  rig.Write(set);
  EXPECT_EQ(rig.Radio().Values().at("LINK PWRB"), "30");
  const std::size_t mark = rig.Mark();
  const auto reset = Call(rig, L"FactoryReset", ferrox::test::Set({}));
  EXPECT_FALSE(reset.failed);
  EXPECT_EQ(reset.reboot, 1);
  EXPECT_EQ(rig.ReceivedSince(mark), "RESTORE\r\n");
  EXPECT_EQ(rig.Radio().Values().at("LINK PWRB"), "27");

  // This radio reports nothing when it restarts, so the driver has no text to wait for and must
  // let the full kRebootMs pass before it calls the function done.
  Soren2Rig silent("Soren2", State({"410125000,0,30"}, R"("faults": {"rebootText": false})"));
  const std::size_t at = silent.Mark();
  const std::uint64_t start = silent.clock->NowMs();
  const auto boot =
      Call(silent, L"BootConfiguration", ferrox::test::Set({{L"Configuration", pellard::Variant::Int(1)}}));
  EXPECT_FALSE(boot.failed);
  EXPECT_EQ(boot.reboot, 1);
  EXPECT_EQ(silent.ReceivedSince(at), "BOOT CFG 1\r\n");
  EXPECT_GE(silent.clock->NowMs() - start, corvel::arwest::CUploadCCXFileCmd::kRebootMs);
  // Unlike the factory reset, this function needs its argument: an empty set is an invalid
  // parameter, not a request for a default.
  EXPECT_EQ(Call(silent, L"BootConfiguration", ferrox::test::Set({})).code, 87u);
}

}  // namespace

namespace {

// The radio on serial A of a simulated WQ2, the handheld on its serial B.
TEST(Soren2BehindReceiver, FoundReadAndWrittenThroughTheReceiverPort) {
  ferrox::test::BehindReceiver rig(L"dev/ser/a", "Soren2");
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"WQ2");
  // The detector is given the receiver and the name of its port instead of a port of the host.
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/a", 0, nullptr);
  ferrox::test::RunDetector(detector, pellard::INFINITE,
                            [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  const auto found = detector->GetResults();
  ASSERT_TRUE(found && found->GetDeviceInfo());
  EXPECT_EQ(ValueText(found->GetDeviceInfo(), L"UID"), L"Orvanta|Soren2");

  auto radio = std::make_shared<CSoren2Modem>();
  // Attaching ties the driver to the receiver's port, so it has to come before Open.
  radio->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { radio->Open(); });
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = radio->ReadParameters(); });
  EXPECT_EQ(ValueText(set, L"Frequency, MHz"), L"410137500");
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(7), pellard::LCID_EN_US));
  rig.clock->Idle([&] { radio->WriteParameters(set); });
  // The rate that must follow the radio is that of the receiver's serial port, as the radio hangs
  // there and not on the handheld's port. Code 7 is 38400 baud.
  EXPECT_EQ(rig.Value(L"/par/dev/ser/a/rate"), L"38400");
  // The cast is to a reference, so a device of another kind behind the port raises an exception
  // here instead of giving a null pointer.
  auto& peer = dynamic_cast<ferrox::sim::CSimArWestRadio&>(rig.hosted->Wire());
  EXPECT_EQ(peer.SavedValues().at("MPORT RATE"), "7");
  // The driver is closed and released while the receiver and the simulated radio it talks to still
  // exist.
  rig.clock->Idle([&] {
    radio->Close(false);
    radio.reset();
  });
}

}  // namespace

namespace {

// The simulated G24 cabled behind the radio's cellular path: the switch reaches it, "++++" brings
// the radio back.
TEST(Soren2Cellular, TheModuleBehindAnswersOnTheCellPathAndTheRadioComesBack) {
  // Declared outside the inner block, so that the module and its cable outlive the rig that uses
  // the cable's port.
  ferrox::test::DeviceBehind module("G24", 9600);
  {
    Soren2Rig rig("Soren2", {}, {}, true, module.cable.SystemPort());
    rig.Read();
    rig.clock->Idle([&] { rig.driver->SwitchToSecondary(); });
    rig.Settle();
    // Has to hold before the next step: without the routing, "ATI7" would reach the radio itself
    // and the answer would say nothing about the module.
    ASSERT_TRUE(rig.Radio().Routed());
    std::string answer;
    rig.clock->Idle([&] {
      corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
      stream.WriteLineBytes("ATI7\r\n");
      pellard::ustring reply;
      pellard::ustring matched;
      stream.ReadUntil(reply, matched, L"OK", 5000, true);
      answer = reply.toUtf8();
    });
    EXPECT_NE(answer.find("G24"), std::string::npos) << answer;
    // The host's escape brings the radio back; the driver restores the radio path.
    rig.clock->Idle([&] {
      // The escape needs silence on both sides. 100 ms before and after it are more than the guard
      // times of 70 that the modem information gives.
      pellard::Sleep(100);
      corvel::CModemStream stream(rig.port, &rig.driver->GetCancelEvent());
      stream.WriteBytes("++++");
      pellard::Sleep(100);
      rig.driver->SwitchToPrimary();
    });
    rig.Settle();
    EXPECT_TRUE(rig.Radio().InCommandMode());
    // The mode was 0 when the parameters were read, so coming back has to undo the "LINK RFSW 1"
    // of the switch.
    EXPECT_EQ(rig.Radio().Values().at("LINK RFSW"), "0");
  }
}

}  // namespace

namespace {

// The firmware loader of the Soren radios on the opened Soren2 driver: the image reaches the radio.
TEST(Soren2Firmware, TheLoaderSendsTheImageThroughTheOpenedDriver) {
  Soren2Rig rig("Soren2");
  ferrox::test::TempDir dir;
  std::vector<std::uint8_t> image(300);
  // Neighbouring bytes differ, and so do bytes 128 apart, so a lost, repeated or swapped block
  // changes the image. The values run 1, 14, 27 and so on, modulo 256.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 13 + 1);
  const pellard::ustring path = dir.wide("soren2.ldr");
  pellard::CFile::WriteReplacing(path, image);
  auto loader = corvel::CreateModemLoader(rig.driver, path.c_str());
  // The loader is chosen from the driver and the file path; the cast proves that the choice was
  // the Soren loader before it is run.
  ASSERT_NE(dynamic_cast<corvel::CSorenFirmwareLoader*>(loader.get()), nullptr);
  EXPECT_EQ(ferrox::test::RunLoaderAs<corvel::CModemPyreloException>(*loader, rig.clock.clock()), 0u);
  // Only the first 300 bytes are compared, which leaves room for padding behind the image.
  EXPECT_EQ(rig.Radio().Image().substr(0, image.size()), std::string(image.begin(), image.end()));
  // Exactly one end of transmission: the transfer was finished, and finished once.
  EXPECT_EQ(rig.Radio().Eots(), 1u);
}

}  // namespace
