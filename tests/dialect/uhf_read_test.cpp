// The three UHF radios read by their real drivers from the simulated dialect radio over a pty: the
// exchanges in order, the values, the choices built from the channel list and the versions, and a
// radio that refuses or falls silent.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "sendrel/modem/escapescript.h"
#include "simulator/lib/modems/modemfault.h"
#include "dialect/dialect_rig.h"

namespace {

using corvel::ONDREL_RX_UHF::COndrelRxModem;
using corvel::TAMSEL::CTamselModem;
using corvel::VIMBRA_UHF::CVimbraModem;
using ferrox::test::DialectProfileWith;
using ferrox::test::DialectRig;
using ferrox::test::Offered;
using ferrox::test::OptionTexts;
using ferrox::test::TextOf;
using Texts = std::vector<std::wstring>;

// Puts one prefix before each key and keeps the order of the keys, so a test can compare the whole
// command log in one step; a missing, extra or swapped command then fails. The prefix
// "print,modem/uhf/" with the key "scr" gives "print,modem/uhf/scr".
std::vector<std::string> UhfReadPrefixed(const std::string& prefix, std::initializer_list<const char*> keys) {
  std::vector<std::string> out;
  for (const char* k : keys) out.push_back(prefix + k);
  return out;
}

// The check that the radio still answers, before the read, waits for the quiet after the identify
// answer and no longer: counted from the answer's last byte, not in whole windows from the
// command (which held every read silent for up to two windows).
TEST(VimbraUhfRead, TheLineIsSilentOnlyForTheQuietAfterTheIdentifyAnswer) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  // Taken once the rig stands, so whatever its construction spends on the line is outside the
  // measured span.
  const std::uint64_t start = pellard::NowMs();
  ASSERT_NE(rig.Read(), nullptr);
  // Equality, not a bound: a wait added anywhere in the read, not just before its first command,
  // makes this fail.
  EXPECT_EQ(pellard::NowMs() - start, corvel::CEscapeScript::CharTime(9600, 32) + corvel::CEscapeScript::kWriteSlackMs);
}

TEST(VimbraUhfRead, AsksTheListThenEverySettingInOrder) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  // The log is not assumed empty after the rig is built, so its length is noted and the comparison
  // starts from there.
  const std::size_t from = rig.Radio().Commands().size();
  const auto set = rig.Read();
  // The channel list and the mode are asked first, then the settings, with the two port keys at
  // the end. These are 24 commands for the 26 settings counted below, so a command and a setting
  // do not pair off one to one.
  auto expected = UhfReadPrefixed("print,modem/uhf/",
                           {"getdclf", "getmdmode", "spacing", "scr", "fec", "checkcrcenbl", "callsign", "slfec",
                            "slcheckcrc", "slnetworkid", "slenbltxadr", "sltxadr", "sltxsecadr", "slenblrxadr",
                            "slrxadr", "slrxsecadr", "chrx", "chtx", "type", "mprot", "lpower", "slmode", "brport0",
                            "rtscts0"});
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  ASSERT_EQ(set->GetCount(), 26u);
  // These are the texts the user sees, not the codes on the line: the write test sends the same
  // radio "spacing,1" and "lpower,2" for what reads here as 12.5 and 500.
  const std::pair<const wchar_t*, const wchar_t*> values[] = {
      {L"Baud Rate, baud", L"9600"}, {L"Flow Control", L"None"},       {L"Firmware Mode", L"User"},
      {L"Spacing, kHz", L"12.5"},    {L"RX Frequency, MHz", L"438.125000"}, {L"Protocol", L"PDL RX/TX"},
      {L"Power, mW", L"500"},        {L"FEC", L"On"},                  {L"Call Sign", L"FXR1"},
      {L"Satel FCS Net ID, hex", L"1A2B"}, {L"Satel Mode", L"Receiver/Transmitter"}};
  for (const auto& [id, value] : values) EXPECT_EQ(TextOf(set, id), value) << id;
  // The call sign is asked for but never written; the list of set commands in the write test has
  // no callsign key.
  EXPECT_EQ(set->GetItemById(L"Call Sign")->GetAccess(), 1);
  // Firmware 2.9 on board 2.0: table A with its ZQV protocols, DQPSK for everyone.
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Protocol"))[0], L"ZQV RX/TX");
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Modulation")), (Texts{L"OFF", L"4FSK", L"GMSK", L"DQPSK"}));
  // The spacings follow the channels the radio reports. This profile yields four, and the tests
  // with their own channel list yield fewer.
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Spacing, kHz")), (Texts{L"6.25", L"10.0", L"12.5", L"25.0"}));
}

TEST(TamselRead, ThePortKeysHaveNoDigit) {
  DialectRig<CTamselModem> rig("Tamsel");
  const std::size_t from = rig.Radio().Commands().size();
  rig.Read();
  const auto commands = rig.CommandsFrom(from);
  // Stops the test before size() - 2 is used as an index: the type is unsigned, so with fewer than
  // two commands it would wrap to a huge number.
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[commands.size() - 2], "print,modem/uhf/brport");
  EXPECT_EQ(commands.back(), "print,modem/uhf/rtscts");
  // The total is pinned as well, because the two checks above look at the tail alone and would
  // miss a key lost or doubled earlier.
  EXPECT_EQ(commands.size(), 24u);
}

TEST(TamselRead, TheChoicesKnowProtocolsUpToTwenty) {
  DialectRig<CTamselModem> rig("Tamsel");
  const auto set = rig.Read();
  // Offered takes a setting, the choice made in it and a second setting, and gives the texts the
  // second one still offers. With the modulation OFF 18 protocols remain; with 4FSK, below, 11.
  EXPECT_EQ(Offered(set, L"Modulation", L"OFF", L"Protocol").size(), 18u);
  EXPECT_EQ(Offered(set, L"TX Frequency, MHz", L"438.150000", L"Protocol"),
            (Texts{L"ZQV Receiver", L"PDL Receiver", L"TrimTalk Receiver", L"Satel 3AS Receiver",
                   L"Satel 3AS FCS Receiver"}));
  EXPECT_EQ(Offered(set, L"Protocol", L"Satel 3AS RX/TX", L"Satel Mode").size(), 9u);
  EXPECT_EQ(Offered(set, L"Modulation", L"4FSK", L"Protocol").size(), 11u);
}

TEST(OndrelRxUhfRead, TheReceiverProtocolsLeaveOnlyWhatTheyAllow) {
  DialectRig<COndrelRxModem> rig("ODC_RX_UHF");
  const auto set = rig.Read();
  // One row reads: with carrier set to choice, restricted offers exactly the texts in offered, in
  // that order.
  struct Case {
    const wchar_t* carrier;
    const wchar_t* choice;
    const wchar_t* restricted;
    Texts offered;
  };
  // A protocol can pin another setting to a single value: TrimTalk leaves Scrambling just On and
  // FEC just Off, and a receiver protocol leaves Power just 0. The last two rows go the other way,
  // from a modulation or a frequency to the protocols.
  const Case cases[] = {
      {L"Protocol", L"TrimTalk Receiver", L"Scrambling", {L"On"}},
      {L"Protocol", L"TrimTalk Receiver", L"FEC", {L"Off"}},
      {L"Protocol", L"ZQV Receiver", L"Power, mW", {L"0"}},
      {L"Protocol", L"Satel 3AS FCS Receiver", L"Satel Mode", {L"FCS Receiver"}},
      {L"Modulation", L"GMSK", L"Protocol", {L"PDL Receiver", L"TrimTalk Receiver"}},
      {L"TX Frequency, MHz", L"438.150000", L"Protocol",
       {L"ZQV Receiver", L"PDL Receiver", L"TrimTalk Receiver", L"Satel 3AS Receiver", L"Satel 3AS FCS Receiver"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(set, c.carrier, c.choice, c.restricted), c.offered) << c.carrier << " " << c.choice;
  }
}

TEST(OndrelRxUhfRead, KeysCarryTheirGroupAndThereIsNoCallSign) {
  DialectRig<COndrelRxModem> rig("ODC_RX_UHF");
  const std::size_t from = rig.Radio().Commands().size();
  const auto set = rig.Read();
  // Compared with the Vimbra list, callsign is gone and the two port keys sit under modem/dev
  // instead of modem/uhf, which is why they are appended with their full text. That makes 23
  // commands.
  auto expected = UhfReadPrefixed("print,modem/uhf/",
                           {"getdclf", "getmdmode", "spacing", "scr", "fec", "checkcrcenbl", "slfec", "slcheckcrc",
                            "slnetworkid", "slenbltxadr", "sltxadr", "sltxsecadr", "slenblrxadr", "slrxadr",
                            "slrxsecadr", "chrx", "chtx", "type", "mprot", "lpower", "slmode"});
  expected.push_back("print,modem/dev/rateport");
  expected.push_back("print,modem/dev/defertscts");
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  // One setting fewer than the Vimbra radio's 26: the call sign, whose absence the next line
  // checks.
  EXPECT_EQ(set->GetCount(), 25u);
  EXPECT_FALSE(set->GetItemById(L"Call Sign"));
  EXPECT_EQ(TextOf(set, L"Protocol"), L"PDL Receiver");
  EXPECT_EQ(TextOf(set, L"Satel Mode"), L"Receiver");
  // The option list itself holds five protocols before any choice narrows it, so no transmitting
  // protocol can be picked on this radio.
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Protocol")).size(), 5u);
}

// "after choosing X the editor offers Y", from the channel list and the fixed rules.
TEST(VimbraUhfRead, TheChoicesFollowTheChannelList) {
  // Each channel is number, frequency in hertz and three more fields. A third field of 1 makes it
  // a 12.5 kHz channel, so that spacing offers 438.125000 and 438.175000. The fourth bounds the
  // power: 0 on channel 4 leaves just 0 mW, and 24 on channel 6 leaves the steps up to 250.
  DialectRig<CVimbraModem> rig(
      "VIMBRA_UHF", DialectProfileWith("vimbra-uhf.json", "channels",
                                       R"(["3,438125000,1,30,1", "4,438150000,3,0,0", "6,438175000,1,24,1", "7,439000000,4,27,0"])"));
  const auto set = rig.Read();
  struct Case {
    const wchar_t* carrier;
    const wchar_t* choice;
    const wchar_t* restricted;
    Texts offered;
  };
  // The first rows depend on the list above. The rows from a spacing to the modulation and from a
  // protocol onwards hold fixed rules: GMSK drops out at 10.0 and 6.25 kHz, and DQPSK leaves the
  // three ZQV protocols.
  const Case cases[] = {
      {L"TX Frequency, MHz", L"438.150000", L"Power, mW", {L"0"}},
      {L"TX Frequency, MHz", L"438.150000", L"Protocol",
       {L"ZQV Receiver", L"PDL Receiver", L"TrimTalk Receiver", L"Satel 3AS Receiver", L"Satel 3AS FCS Receiver"}},
      {L"TX Frequency, MHz", L"438.175000", L"Power, mW", {L"0", L"10", L"20", L"50", L"100", L"250"}},
      {L"Spacing, kHz", L"12.5", L"RX Frequency, MHz", {L"438.125000", L"438.175000"}},
      {L"Spacing, kHz", L"10.0", L"Modulation", {L"OFF", L"4FSK", L"DQPSK"}},
      {L"Spacing, kHz", L"6.25", L"Modulation", {L"OFF", L"4FSK", L"DQPSK"}},
      {L"Spacing, kHz", L"12.5", L"Modulation", {L"OFF", L"4FSK", L"GMSK", L"DQPSK"}},
      {L"Protocol", L"TrimTalk RX/TX", L"Scrambling", {L"On"}},
      {L"Protocol", L"TrimTalk RX/TX", L"FEC", {L"Off"}},
      {L"Protocol", L"TrimTalk RX/TX", L"Satel Mode", {L"Receiver/Transmitter"}},
      {L"Protocol", L"Satel 3AS FCS Receiver", L"Satel Mode", {L"FCS Receiver"}},
      {L"Protocol", L"PDL Receiver", L"Power, mW", {L"0"}},
      {L"Modulation", L"DQPSK", L"Protocol", {L"ZQV RX/TX", L"ZQV Receiver", L"ZQV Transmitter"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(set, c.carrier, c.choice, c.restricted), c.offered) << c.carrier << " " << c.choice;
  }
  EXPECT_EQ(Offered(set, L"Protocol", L"Satel 3AS RX/TX", L"Satel Mode").size(), 9u);
  // No channel in the list has 0 in its third field, so 25.0 is missing here although the default
  // profile offers it.
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Spacing, kHz")), (Texts{L"6.25", L"10.0", L"12.5"}));
}

TEST(VimbraUhfRead, AllAtTwentyFiveKilohertzOffersThatSpacingAloneAndAnEmptyListStillReads) {
  {
    // Both channels carry 0 in the third field, which is 25.0 kHz. The inner block ends this rig
    // before the next one is built.
    DialectRig<CVimbraModem> rig(
        "VIMBRA_UHF", DialectProfileWith("vimbra-uhf.json", "channels", R"(["1,438000000,0,30,1", "2,439000000,0,30,1"])"));
    const auto set = rig.Read();
    EXPECT_EQ(OptionTexts(*set->GetItemById(L"Spacing, kHz")), (Texts{L"25.0"}));
    EXPECT_EQ(Offered(set, L"Spacing, kHz", L"25.0", L"Modulation"), (Texts{L"OFF", L"4FSK", L"GMSK", L"DQPSK"}));
  }

  // With no channels the settings fed by the list have nothing to offer, but the read still goes
  // on to the others, as the protocol's value shows.
  DialectRig<CVimbraModem> empty("VIMBRA_UHF", DialectProfileWith("vimbra-uhf.json", "channels", "[]"));
  const auto set = empty.Read();
  EXPECT_TRUE(OptionTexts(*set->GetItemById(L"Spacing, kHz")).empty());
  EXPECT_TRUE(OptionTexts(*set->GetItemById(L"RX Frequency, MHz")).empty());
  EXPECT_EQ(TextOf(set, L"Protocol"), L"PDL RX/TX");
}

TEST(VimbraUhfRead, NewFirmwareOffersTableBWithoutZqvOrDqpsk) {
  // The last argument replaces the radio's identify answer. The board stays at 2.0, as in the
  // first value test, and the firmware goes from 2.9 to 3.1, so the other table follows from the
  // firmware version.
  DialectRig<CVimbraModem> rig(
      "VIMBRA_UHF", {}, {}, true,
      "Modem Vimbra UHF\r\nFirmware version: V3.1\r\nBoard Revision: 2.0\r\nSerial Number: 0042\r\nOK\r\n");
  const auto set = rig.Read();
  const Texts protocols = OptionTexts(*set->GetItemById(L"Protocol"));
  // An assertion, since front() and back() below need a list that is not empty.
  ASSERT_EQ(protocols.size(), 20u);
  EXPECT_EQ(protocols.front(), L"PDL RX/TX");
  EXPECT_EQ(protocols.back(), L"RTCM SC135 Transmitter");
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Modulation")), (Texts{L"OFF", L"4FSK", L"GMSK"}));
}

TEST(VimbraUhfRead, ARefusedSettingEndsUnreadTheOthersAreRead) {
  // One refusal has text before "Error:" and one starts with it; both must be recognised as
  // refusals.
  DialectRig<CVimbraModem> rig("VIMBRA_UHF",
                               DialectProfileWith("vimbra-uhf.json", "errors",
                                                  R"({"mprot": "busy Error: 12", "callsign": "Error: 3"})"));
  const auto set = rig.Read();
  // A refused setting that can be written becomes null, which differs from empty, the state of one
  // that was never filled.
  EXPECT_EQ(set->GetItemById(L"Protocol")->GetValue().vt(), pellard::VT_NULL);
  // A read-only setting keeps what it had (here: nothing yet) and stays in the list.
  EXPECT_EQ(set->GetItemById(L"Call Sign")->GetValue().vt(), pellard::VT_EMPTY);
  // lpower and brport0 are asked after mprot, so their values prove that the read went on past the
  // refusal.
  EXPECT_EQ(TextOf(set, L"Power, mW"), L"500");
  EXPECT_EQ(TextOf(set, L"Baud Rate, baud"), L"9600");
}

TEST(VimbraUhfRead, AMissingOkOrTwoEqualsGiveNoValueAndNoError) {
  {
    DialectRig<CVimbraModem> two("VIMBRA_UHF", DialectProfileWith("vimbra-uhf.json", "twoEquals", R"(["fec"])"));
    // Neither a value nor a refusal: the setting stays empty, where a refused one would be null.
    EXPECT_EQ(two.Read()->GetItemById(L"FEC")->GetValue().vt(), pellard::VT_EMPTY);
  }
  DialectRig<CVimbraModem> rig("VIMBRA_UHF", DialectProfileWith("vimbra-uhf.json", "noOk", R"(["scr"])"));
  const auto set = rig.Read();
  EXPECT_EQ(set->GetItemById(L"Scrambling")->GetValue().vt(), pellard::VT_EMPTY);
  // fec and checkcrcenbl are the next two commands after scr. Their correct values show that the
  // incomplete answer did not shift later answers onto the wrong settings.
  EXPECT_EQ(TextOf(set, L"FEC"), L"On");
  EXPECT_EQ(TextOf(set, L"CRC Checking"), L"On");
}

TEST(VimbraUhfRead, AnErrorInTheListEndsTheReadWithTheSetAsItWas) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF");
  const auto first = rig.Read();
  ASSERT_EQ(first->GetCount(), 26u);
  std::string error;
  // The fault text is the kind, the reply to give and, after the @, the command it strikes.
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error:Error: list busy@print,modem/uhf/getdclf", error)});
  std::string outcome;
  rig.clock->Idle([&] {
    try {
      rig.driver->ReadParameters();
    } catch (const pellard::CCommException& e) {
      // Refusing the channel list throws, unlike refusing a single setting, which is recorded in
      // the set while the read carries on.
      outcome = e.GetReply().toUtf8();
    }
  });
  EXPECT_EQ(outcome, "Error: list busy");
  // The set handed out by the first read keeps its settings and values, so a failed second read
  // does not empty what the user has on screen.
  EXPECT_EQ(first->GetCount(), 26u);
  EXPECT_EQ(TextOf(first, L"Power, mW"), L"500");
}

TEST(VimbraUhfRead, NotInCommandModeNothingGoesOut) {
  // The last argument leaves the radio outside command mode.
  DialectRig<CVimbraModem> rig("VIMBRA_UHF", {}, {}, false);
  // The raw bytes on the wire are compared, not the command log, so an attempt to switch the radio
  // into command mode would show too.
  const std::string before = rig.modem.Wire().Received();
  int code = 0;
  rig.clock->Idle([&] {
    try {
      rig.driver->ReadParameters();
    } catch (const pellard::CWinException& e) {
      code = static_cast<int>(e.GetErrorCode());
    }
  });
  // 21 is the Windows code ERROR_NOT_READY.
  EXPECT_EQ(code, 21);
  EXPECT_EQ(rig.modem.Wire().Received(), before);
}

TEST(VimbraUhfRead, ASilentRadioEndsTheLineAfterTenSeconds) {
  // lpower comes near the end of the read, so the earlier settings have been answered before the
  // silence begins.
  DialectRig<CVimbraModem> rig("VIMBRA_UHF", DialectProfileWith("vimbra-uhf.json", "silent", R"({"lpower": 1})"));
  std::string outcome;
  const std::uint64_t start = pellard::NowMs();
  std::uint64_t took = 0;
  rig.clock->Idle([&] {
    try {
      rig.driver->ReadParameters();
    } catch (const pellard::CWinException& e) {
      outcome = std::to_string(e.GetErrorCode());
    }
    // Measured inside the callback, right after the read ends, so time spent leaving Idle is not
    // counted.
    took = pellard::NowMs() - start;
  });
  // 1460 is the Windows code ERROR_TIMEOUT. Silence ends the whole read, where a refusal costs one
  // setting.
  EXPECT_EQ(outcome, "1460");
  EXPECT_GE(took, 10000u);
  // The margin of two seconds covers the answered part of the read; a second full wait of ten
  // seconds would break the bound.
  EXPECT_LT(took, 12000u);
}

TEST(VimbraUhfRead, CancelEndsTheWaitForASilentList) {
  DialectRig<CVimbraModem> rig("VIMBRA_UHF", DialectProfileWith("vimbra-uhf.json", "silent", R"({"getdclf": 1})"));
  std::uint32_t code = 0;
  std::uint64_t ended = 0;
  const std::uint64_t start = pellard::NowMs();
  // ReadParameters blocks while it waits for the answer, so the cancel has to come from another
  // thread.
  std::thread reader([&] {
    rig.clock->Idle([&] {
      try {
        rig.driver->ReadParameters();
      } catch (const pellard::CWinException& e) {
        code = e.GetErrorCode();
      }
      ended = pellard::NowMs() - start;
    });
  });
  rig.clock->Idle([&] {
    // Three seconds is well short of the ten-second limit, so the read is still waiting when it is
    // cancelled.
    pellard::MsgSleep(3000, nullptr);
    rig.driver->Cancel();
  });
  // code and ended are written by the reader thread without a lock; they may be looked at after
  // the join, not before.
  reader.join();
  // 1223 is the Windows code ERROR_CANCELLED. Together with the five-second bound it separates a
  // cancel from the timeout, which gives 1460 after ten.
  EXPECT_EQ(code, 1223u);
  EXPECT_LT(ended, 5000u);
}

}  // namespace
