// The Sodrin2 internal modem by its real driver against the simulated dialect modem: over a pty
// (it also sits on the handheld's own port) and behind the simulated "WQ2" on its internal modem
// port, every timed case on the test clock; the command logs exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/dialect/internalmodem.h"
#include "sendrel/dialect/sodrin2.h"
#include "sendrel/dialect/sodrin2commands.h"
#include "dialect/dialect_rig.h"

namespace {

using corvel::Sodrin2::CSodrin2Modem;
using ferrox::test::DialectProfileWith;
using ferrox::test::DialectRig;
using ferrox::test::Offered;
using ferrox::test::OptionTexts;
using ferrox::test::TextOf;

using Sodrin2Rig = DialectRig<CSodrin2Modem>;

// The item is dereferenced unchecked, so the id has to be one the set holds. The result of
// SetValue is handed back so that a test can stop at a refused choice instead of failing later on
// a wrong command log.
bool Sodrin2Choose(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id, const pellard::Variant& value) {
  return set->GetItemById(id)->SetValue(value, pellard::LCID_EN_US);
}

// ApplyProtocolMode takes the concrete CProperty, while the set hands out its items by pointer.
// The reference cast throws std::bad_cast for an item of another type, and the reference is good
// only as long as the set keeps the item.
corvel::CProperty& Item(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  return dynamic_cast<corvel::CProperty&>(*set->GetItemById(id));
}

// Works on the profile's text, not on parsed JSON: it looks for the first place where the key is
// followed by a colon, one blank and a quote, and replaces up to the next quote. With lpower and
// 2W the old power text gives way to 2W and the rest stays. The key must therefore be present in
// just that spacing, with a string value that holds no escaped quote.
std::string WithValue(const std::string& key, const std::string& value) {
  std::string p = ferrox::test::DialectProfile("sodrin2.json");
  const std::string at = "\"" + key + "\": \"";
  const std::size_t from = p.find(at) + at.size();
  return p.replace(from, p.find('"', from) - from, value);
}

// The results tell two kinds of refusal apart. A model word that lacks the blank before or after
// it gives 1, although all the labels are there; a good model line with a label missing gives 2,
// even when the serial number is the single one absent.
TEST(Sodrin2Identify, TheModelWordWithABlankOnEachSideAndAllLabels) {
  const CSodrin2Modem modem;
  const struct {
    const char* answer;
    int result;
  } cases[] = {
      {"UHF Modem Sodrin2 v2\r\nFirmware version: 2.14\r\nBoard Revision: 3.0\r\nSerial Number: 88412\r\nOK\r\n", 0},
      {"UHF Modem Sodrin2\r\nFirmware version: 2.14\r\nBoard Revision: 3.0\r\nSerial Number: 88412\r\nOK\r\n", 1},
      {"UHF ModemSodrin2 v2\r\nFirmware version: 2.14\r\nBoard Revision: 3.0\r\nSerial Number: 88412\r\nOK\r\n", 1},
      {"UHF Modem Sodrin2 v2\r\nFirmware version: 2.14\r\n", 2},
      {"UHF Modem Sodrin2 v2\r\nFirmware version: 2.14\r\nBoard Revision: 3.0\r\nOK\r\n", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(modem.CheckIdentification(c.answer), c.result) << c.answer;
  const auto info = modem.CreateIdentityProperties(cases[0].answer);
  ASSERT_TRUE(info);
  EXPECT_EQ(TextOf(info, L"UID"), L"Orvanta|Sodrin2");
  EXPECT_EQ(TextOf(info, L"Firmware Version"), L"2.14");
  EXPECT_EQ(TextOf(info, L"Serial Number"), L"88412");

  // Host names match in any case, as ext and wq4 show. The refused names further down are passed
  // with true as the second argument, so that flag alone does not let an unlisted or empty host
  // in.
  for (const wchar_t* host : {L"EXT", L"ext", L"WQ2", L"wq4", L"TERRA_STEER", L"HRV5", L"EVENLINE", L"KU41"})
    EXPECT_TRUE(modem.IsSupportedBy(host, false)) << host;
  for (const wchar_t* host : {L"WQ-7", L"ARVEX", L""}) EXPECT_FALSE(modem.IsSupportedBy(host, true)) << host;
}

TEST(Sodrin2Read, TheListFirstThenEverySettingTheRateLast) {
  Sodrin2Rig rig("Sodrin2");
  // The log already holds whatever was sent while the rig was set up, so its length is the mark
  // from which the read's own commands are compared.
  const std::size_t from = rig.Radio().Commands().size();
  const auto set = rig.Read();
  const std::vector<std::string> expected = {
      "print,modem/uhf/allch",       "print,modem/uhf/swmodemfreqimg", "print,modem/uhf/chrx",
      "print,modem/uhf/chtx",        "print,modem/uhf/mprot",          "print,modem/uhf/type",
      "print,modem/uhf/rlink",       "print,modem/uhf/prmode",         "print,modem/uhf/scr",
      "print,modem/uhf/fec",         "print,modem/uhf/checkcrcenbl",   "print,modem/uhf/lpower",
      "print,modem/uhf/fcsmode",     "print,modem/uhf/fcstimeout",     "print,modem/uhf/fcsnoisedb",
      "print,modem/uhf/slmode",      "print,modem/uhf/slfec",          "print,modem/uhf/slcheckcrc",
      "print,modem/uhf/slenbltxadr", "print,modem/uhf/sltxadr",        "print,modem/uhf/slenblrxadr",
      "print,modem/uhf/slrxadr",     "print,modem/uhf/gsmmode",        "print,modem/uhf/gsmpin",
      "print,modem/uhf/gsmdial",     "print,modem/uhf/gsmsndtime",     "print,modem/uhf/brport0"};
  // The order is part of the check. The channel list comes ahead of chrx and chtx because it
  // supplies the options those two replies choose from.
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  // There are 32 entries for 27 commands, so the two do not pair off: the one prmode reply fills
  // the protocol mode, the timeout and the character.
  ASSERT_EQ(set->GetCount(), 32u);
  EXPECT_EQ(TextOf(set, L"Baud Rate, baud"), L"9600");
  EXPECT_EQ(TextOf(set, L"Band"), L"UHF460");
  // Access 1 marks an entry as read-only. The band does not go out with the other settings; it
  // changes through the SetBand command, which restarts the modem.
  EXPECT_EQ(set->GetItemById(L"Band")->GetAccess(), 1);
  // Channel 2 came first on the wire; the options run by channel number.
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"RX Frequecny, MHz")),
            (std::vector<std::wstring>{L"450.1000", L"450.5000", L"451.0000"}));
  EXPECT_EQ(TextOf(set, L"RX Frequecny, MHz"), L"450.1000");
  EXPECT_EQ(TextOf(set, L"TX Frequecny, MHz"), L"450.5000");
  EXPECT_EQ(TextOf(set, L"Protocol Mode"), L"TimeOut");
  EXPECT_EQ(TextOf(set, L"Timeout, 10 ms"), L"20");
  // The reply carries a number for the timeout alone, so the character shows 0, its value whenever
  // the mode does not use it.
  EXPECT_EQ(TextOf(set, L"Character"), L"0");
  EXPECT_EQ(TextOf(set, L"Power, mW"), L"500");
  EXPECT_EQ(TextOf(set, L"Satel TX Address, hex"), L"1");
  EXPECT_EQ(TextOf(set, L"PIN"), L"1234");
}

// A line that does not parse is dropped and the parsing goes on: channel 4 has nothing after FCS:
// and is lost, yet channel 5 behind it is kept. A word such as On is enough here, although
// GetChannelFCS refuses it. Frequencies are filled up to four decimals, so 450.5 becomes 450.5000.
TEST(Sodrin2Read, ChannelLinesTheFirstOfANumberStays) {
  const struct {
    std::vector<pellard::ustring> lines;
    std::vector<std::pair<int, std::wstring>> channels;
  } cases[] = {
      {{L"Channel: 2 ch=17 [450.5 MHz] FCS:Enable", L"Channel: 1 ch=1 [450.1 MHz] FCS:Disable"},
       {{1, L"450.1000"}, {2, L"450.5000"}}},
      {{L"Channel: 2 ch=17 [450.5 MHz] FCS:Enable", L"Channel: 2 ch=9 [451.5 MHz] FCS:Enable"}, {{2, L"450.5000"}}},
      {{L"Channel: 4 ch=17 [450.5 MHz] FCS:", L"Channel: 5 ch=17 [450.2125 MHz] FCS:On"}, {{5, L"450.2125"}}},
      {{L"Channel: 6 [450.5 MHz] FCS:Enable", L"junk"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, std::wstring>> got;
    // The pairs are copied in the order ParseChannels yields them, so the comparison also pins the
    // sorting: lines for channels 2 and 1 must come out as 1 and 2.
    for (const auto& [number, text] : corvel::Sodrin2::ParseChannels(c.lines)) got.emplace_back(number, text);
    EXPECT_EQ(got, c.channels) << c.lines.front().toUtf8();
  }
}

// Replies need not be spelled like the option texts: 100MW and 10mW both find their power, and
// 4-Level-FSK finds 4FSK. The chrx reply with nothing after FCS: selects no channel, even though
// 450.5000 is among the options.
TEST(Sodrin2Read, SpecialValues) {
  const struct {
    const char* key;
    const char* value;
    const wchar_t* id;
    const wchar_t* text;
  } cases[] = {
      {"lpower", "100MW", L"Power, mW", L"100"},
      {"lpower", "10mW", L"Power, mW", L"10"},
      {"lpower", "2W", L"Power, mW", L""},  // unknown: empty, never the highest power
      {"swmodemfreqimg", "3", L"Band", L"VHF160"},
      {"swmodemfreqimg", "4 (20 kHz)", L"Band", L"VHF160_20"},
      {"chrx", "2 17 [450.5000 MHz] FCS:", L"RX Frequecny, MHz", L""},
      {"chrx", "3 40 [451.0000 MHz] FCS:Enable", L"RX Frequecny, MHz", L"451.0000"},
      {"mprot", "Trimble", L"Protocol", L"TrimTalk"},
      {"type", "4-Level-FSK", L"Modulation", L"4FSK"},
  };
  for (const auto& c : cases) {
    // The reply is fixed when the rig is built, so each case needs a rig of its own.
    Sodrin2Rig rig("Sodrin2", WithValue(c.key, c.value));
    EXPECT_EQ(TextOf(rig.Read(), c.id), c.text) << c.key << "=" << c.value;
  }

  // The protocol mode and its numbers, from the reply's value.
  Sodrin2Rig rig("Sodrin2");
  // One set serves all the mode cases and is not read again between them, so each row starts from
  // what the row before left behind. The order of the rows matters.
  const auto set = rig.Read();
  const struct {
    const wchar_t* value;
    const wchar_t* mode;
    const wchar_t* timeout;
    const wchar_t* character;
  } modes[] = {
      {L"TimeOut,20", L"TimeOut", L"20", L"0"},
      {L"CharOut,13", L"CharOut", L"1", L"13"},
      {L"FastAsn", L"FastAsn", L"1", L"0"},
      {L"TimeOut,25", L"TimeOut", L"25", L"0"},
      {L"TimeOut,0", L"TimeOut", L"25", L"0"},  // the timeout refuses 0 and keeps its value
  };
  for (const auto& m : modes) {
    // The number goes to the field that the mode uses, and the other field falls back to its
    // default, 1 for the timeout and 0 for the character. After TimeOut,20 the row CharOut,13
    // therefore gives 1 and 13. The last row shows 25 only because the row before it set 25.
    corvel::dialect::ApplyProtocolMode(Item(set, L"Protocol Mode"), Item(set, L"Timeout, 10 ms"),
                                       Item(set, L"Character"), m.value);
    EXPECT_EQ(TextOf(set, L"Protocol Mode"), m.mode) << m.value;
    EXPECT_EQ(TextOf(set, L"Timeout, 10 ms"), m.timeout) << m.value;
    EXPECT_EQ(TextOf(set, L"Character"), m.character) << m.value;
  }
}

// The choices depend on each other in a chain: the band limits powers and protocols, the protocol
// limits the modulation, and the modulation limits the link rate. A change to one table can thus
// take options away further down.
TEST(Sodrin2Read, TheBandAllowsItsPowersAndProtocols) {
  Sodrin2Rig rig("Sodrin2", WithValue("swmodemfreqimg", "3"));
  const auto set = rig.Read();
  EXPECT_EQ(Offered(set, L"Band", L"VHF160", L"Power, mW"), (std::vector<std::wstring>{L"100", L"250", L"500", L"1000"}));
  EXPECT_EQ(Offered(set, L"Band", L"VHF160", L"Protocol"),
            (std::vector<std::wstring>{L"ZQV", L"PDL", L"Satel NMS", L"TrimTalk"}));
  // Asked for a band other than the one the modem reported, so the limits must hang on the chosen
  // band option and not on the state of the modem at the read.
  EXPECT_EQ(Offered(set, L"Band", L"UHF440", L"Protocol"),
            (std::vector<std::wstring>{L"ZQV", L"PDL", L"Satel 3AS", L"TrimTalk"}));
  EXPECT_EQ(Offered(set, L"Modulation", L"GMSK", L"Link Rate, baud"), (std::vector<std::wstring>{L"4800", L"9600"}));
  EXPECT_EQ(Offered(set, L"Protocol", L"TrimTalk", L"Modulation"), (std::vector<std::wstring>{L"GMSK"}));
}

// The channel list is the one reply the rest of the read builds on, so an error there is thrown to
// the caller. The UHF460 driver treats the same answer as an empty list and reads on.
TEST(Sodrin2Read, AnErrorInTheListEndsTheReadBeforeAnySetting) {
  Sodrin2Rig rig("Sodrin2", DialectProfileWith("sodrin2.json", "errors", R"({"allch": "Error: busy"})"));
  const std::size_t from = rig.Radio().Commands().size();
  std::string outcome;
  rig.clock->Idle([&] {
    // The exception is caught inside the clock's callback and its reply kept in a local. If
    // nothing is thrown, the text stays empty and the comparison below fails, so a read that
    // wrongly succeeds is noticed too.
    try {
      rig.driver->ReadParameters();
    } catch (const pellard::CCommException& e) {
      outcome = e.GetReply().toUtf8();
    }
  });
  EXPECT_EQ(outcome, "Error: busy");
  EXPECT_EQ(rig.CommandsFrom(from), (std::vector<std::string>{"print,modem/uhf/allch"}));
}

TEST(Sodrin2Write, EverySettingThenTheRateLastAndTheHostFollows) {
  Sodrin2Rig rig("Sodrin2");
  const auto set = rig.Read();
  // The timeout takes its number as it is, while the rate and the power take the number of an
  // option: 5 stands for 4800 baud and 4 for 100 mW, as the checks at the end show.
  ASSERT_TRUE(Sodrin2Choose(set, L"Timeout, 10 ms", pellard::Variant::Int(25)));
  ASSERT_TRUE(Sodrin2Choose(set, L"Baud Rate, baud", pellard::Variant::Int(5)));
  ASSERT_TRUE(Sodrin2Choose(set, L"Power, mW", pellard::Variant::Int(4)));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  const std::vector<std::string> expected = {
      "set,modem/uhf/chrx,1",        "set,modem/uhf/chtx,2",         "set,modem/uhf/mprot,1",
      "set,modem/uhf/type,1",        "set,modem/uhf/rlink,0",        "set,modem/uhf/prmode,1,25",
      "set,modem/uhf/scr,1",         "set,modem/uhf/fec,1",          "set,modem/uhf/checkcrcenbl,1",
      "set,modem/uhf/lpower,4",      "set,modem/uhf/fcsmode,0",      "set,modem/uhf/fcstimeout,10",
      "set,modem/uhf/fcsnoisedb,2",  "set,modem/uhf/slmode,0",       "set,modem/uhf/slfec,0",
      "set,modem/uhf/slcheckcrc,1",  "set,modem/uhf/slenbltxadr,0",  "set,modem/uhf/sltxadr,1",
      "set,modem/uhf/slenblrxadr,0", "set,modem/uhf/slrxadr,3",      "set,modem/uhf/gsmmode,0",
      "set,modem/uhf/gsmpin,1234",   "set,modem/uhf/gsmdial,5550100", "set,modem/uhf/gsmsndtime,5",
      "set,modem/uhf/brport0,5"};
  // All 25 settings go out, not just the three changed ones. Against the 27 reads, the channel
  // list and the band are left out. Mode and timeout share one command, prmode,1,25. The rate has
  // to be last, because a setting sent after it would already need the new rate.
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  // The host's side moves to 4800 as well; the read that follows depends on both ends running at
  // the same rate.
  EXPECT_EQ(rig.modem.Wire().HostRate(), 4800u);
  const auto again = rig.Read();
  EXPECT_EQ(TextOf(again, L"Power, mW"), L"100");
  EXPECT_EQ(TextOf(again, L"Timeout, 10 ms"), L"25");
}

}  // namespace

namespace {

using corvel::Sodrin2::CSodrin2Modem;
using ferrox::test::TextOf;

using Sodrin2Rig = ferrox::test::DialectRig<CSodrin2Modem>;

// Runs a command on the rig's clock; the error code it ended with (0: none).
std::uint32_t RunCommand(Sodrin2Rig& rig, const wchar_t* name, const std::shared_ptr<corvel::IPropertySet>& arguments, int* reboot,
                  std::shared_ptr<corvel::IPropertySet>* result = nullptr) {
  std::uint32_t code = 0;
  rig.clock->Idle([&] {
    try {
      auto out = rig.driver->EscapeFunction(name, arguments, reboot);
      // Reached only when the command returns. After an exception the caller's pointer keeps its
      // old value, so a test must look at the code before it uses the result.
      if (result) *result = out;
    } catch (const pellard::CWinException& e) {
      // The driver's own refusals carry a number, which is passed on as it is: 87 for missing
      // arguments, 1359 for an FCS word it cannot read.
      code = e.GetErrorCode();
    } catch (const pellard::CCommException&) {
      // An error answer from the modem is a text without a number, so it is flattened to 1, the
      // code the refused factory reset expects.
      code = 1;
    }
  });
  return code;
}

// Called with null arguments, EscapeFunction does not run the command but returns the set to be
// filled in for it; with a null name as well, it returns the list of commands. Building a set may
// itself talk to the modem, as AddChannel does. Exceptions are not caught here.
std::shared_ptr<corvel::IPropertySet> ArgumentsOf(Sodrin2Rig& rig, const wchar_t* name) {
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = rig.driver->EscapeFunction(name, nullptr, nullptr); });
  return set;
}

// The spans are all 20 MHz and the entry count gives the step: 1600 steps make 12.5 kHz, and the
// 2000 steps of band 4 make 10 kHz. Bands without a grid of their own, here 7 and -1, get that of
// band 0. An entry's value is its index, so the last one is one less than the count.
TEST(Sodrin2Commands, TheGridsByRepeatedAddition) {
  const struct {
    int band;
    std::size_t entries;
    const wchar_t* first;
    const wchar_t* last;
  } cases[] = {{0, 1601, L"450.0000", L"470.0000"}, {1, 1601, L"430.0000", L"450.0000"},
               {2, 1601, L"410.0000", L"430.0000"}, {3, 1601, L"155.0000", L"175.0000"},
               {4, 2001, L"155.0000", L"175.0000"}, {7, 1601, L"450.0000", L"470.0000"},
               {-1, 1601, L"450.0000", L"470.0000"}};
  for (const auto& c : cases) {
    const auto grid = corvel::Sodrin2::FrequencyGrid(c.band);
    ASSERT_EQ(grid.size(), c.entries) << c.band;
    EXPECT_EQ(grid.front().text, c.first) << c.band;
    EXPECT_EQ(grid.back().text, c.last) << c.band;
    EXPECT_EQ(grid.back().value.intVal(), static_cast<int>(c.entries) - 1) << c.band;
  }
  // Entry 17 is 450 + 17 * 0.0125 = 450.2125, which guards against rounding that builds up while
  // the step is added again and again.
  EXPECT_EQ(corvel::Sodrin2::FrequencyGrid(0)[17].text, L"450.2125");
}

TEST(Sodrin2Commands, AddAndDeleteAChannelAndItsFcs) {
  Sodrin2Rig rig("Sodrin2");
  const auto list = ArgumentsOf(rig, nullptr);
  std::vector<std::wstring> names;
  for (unsigned i = 0; i < list->GetCount(); ++i) names.push_back(list->GetItem(i)->GetId());
  // Sorted first, so the test fixes which commands exist and not the order they are listed in.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"AddChannel", L"DelChannel", L"FactoryReset", L"GetChannelFCS",
                                              L"SetBand", L"SetChannelFCS"}));

  const std::size_t from = rig.Radio().Commands().size();
  auto add = ArgumentsOf(rig, L"AddChannel");
  // The arguments cannot be built without asking for the band, since it decides which frequency
  // grid is offered.
  EXPECT_EQ(rig.CommandsFrom(from), (std::vector<std::string>{"print,modem/uhf/swmodemfreqimg"}));
  ASSERT_EQ(add->GetCount(), 2u);
  EXPECT_EQ(ferrox::test::OptionTexts(*add->GetItemById(L"Order")).size(), 49u);
  ASSERT_TRUE(add->GetItemById(L"Order")->SetValue(pellard::Variant::Int(3), pellard::LCID_EN_US));
  // The value is the index into the grid and goes to the modem unchanged, as the 17 in addch,3,17.
  ASSERT_TRUE(add->GetItemById(L"Frequency")->SetValue(pellard::Variant::Int(17), pellard::LCID_EN_US));
  EXPECT_EQ(TextOf(add, L"Frequency"), L"450.2125");
  // Starts at a value the driver does not report, so the 0 checked after the command proves that
  // the flag was really written.
  int reboot = -1;
  EXPECT_EQ(RunCommand(rig, L"AddChannel", add, &reboot), 0u);
  EXPECT_EQ(reboot, 0);

  auto fcs = ArgumentsOf(rig, L"SetChannelFCS");
  ASSERT_TRUE(fcs->GetItemById(L"Order")->SetValue(pellard::Variant::Int(3), pellard::LCID_EN_US));
  ASSERT_TRUE(fcs->GetItemById(L"Enable")->SetValue(pellard::Variant::Bool(true), pellard::LCID_EN_US));
  EXPECT_EQ(RunCommand(rig, L"SetChannelFCS", fcs, &reboot), 0u);
  auto get = ArgumentsOf(rig, L"GetChannelFCS");
  ASSERT_TRUE(get->GetItemById(L"Order")->SetValue(pellard::Variant::Int(3), pellard::LCID_EN_US));
  std::shared_ptr<corvel::IPropertySet> result;
  EXPECT_EQ(RunCommand(rig, L"GetChannelFCS", get, &reboot, &result), 0u);
  ASSERT_TRUE(result);
  // The expected text is taken from a bool entry built here, so the test does not depend on how
  // true is spelled.
  EXPECT_EQ(TextOf(result, L"ReturnValue"), TextOf(ferrox::test::Set({{L"x", pellard::Variant::Bool(true)}}), L"x"));
  // The band is asked for once in the whole log: building the arguments of the two FCS commands
  // sends nothing.
  EXPECT_EQ(rig.CommandsFrom(from), (std::vector<std::string>{"print,modem/uhf/swmodemfreqimg", "set,modem/uhf/addch,3,17",
                                                              "set,modem/uhf/fcsfreq,3,1", "print,modem/uhf/fcsfreq,3,0"}));
  auto set = rig.Read();
  // The options keep the order of the channel numbers. Channel 3 now holds 450.2125 and still
  // comes after channel 2 with 450.5000.
  EXPECT_EQ(ferrox::test::OptionTexts(*set->GetItemById(L"RX Frequecny, MHz")),
            (std::vector<std::wstring>{L"450.1000", L"450.5000", L"450.2125"}));  // channel 3 replaced

  auto del = ArgumentsOf(rig, L"DelChannel");
  ASSERT_TRUE(del->GetItemById(L"Order")->SetValue(pellard::Variant::Int(2), pellard::LCID_EN_US));
  EXPECT_EQ(RunCommand(rig, L"DelChannel", del, &reboot), 0u);
  set = rig.Read();
  EXPECT_EQ(ferrox::test::OptionTexts(*set->GetItemById(L"RX Frequecny, MHz")),
            (std::vector<std::wstring>{L"450.1000", L"450.2125"}));
}

// The word after FCS: is compared from its start and without regard to case, so enable and
// Disablexyz both count, while a leading blank or another word ends in an error instead of passing
// as disabled.
TEST(Sodrin2Commands, TheFcsAnswerAndMissingArguments) {
  const struct {
    const char* channel;
    std::uint32_t code;
    bool enabled;
  } cases[] = {
      {"Channel: 1 ch=1 [450.1000 MHz] FCS:enable", 0, true},
      {"Channel: 1 ch=1 [450.1000 MHz] FCS:Disablexyz", 0, false},
      {"Channel: 1 ch=1 [450.1000 MHz] FCS: Enable", 1359, false},
      {"Channel: 1 ch=1 [450.1000 MHz] FCS:On", 1359, false},
  };
  for (const auto& c : cases) {
    // The profile's channel lines hold "]": cut them out up to the next key.
    std::string profile = ferrox::test::DialectProfile("sodrin2.json");
    const std::size_t from = profile.find("\"channels\": ");
    // The replacement swallows all the text between the two keys, so noOk has to come right after
    // channels in the profile.
    profile.replace(from, profile.find("\"noOk\"") - from, std::string("\"channels\": [\"") + c.channel + "\"],\n  ");
    Sodrin2Rig rig("Sodrin2", profile);
    auto get = ArgumentsOf(rig, L"GetChannelFCS");
    ASSERT_TRUE(get->GetItemById(L"Order")->SetValue(pellard::Variant::Int(1), pellard::LCID_EN_US));
    int reboot = -1;
    std::shared_ptr<corvel::IPropertySet> result;
    EXPECT_EQ(RunCommand(rig, L"GetChannelFCS", get, &reboot, &result), c.code) << c.channel;
    if (c.code == 0) {
      pellard::Variant v;
      ASSERT_TRUE(result && result->GetValueById(L"ReturnValue", &v)) << c.channel;
      // Compared with 0 and not with 1, because a true variant is customarily stored as -1.
      EXPECT_EQ(v.boolVal() != 0, c.enabled) << c.channel;
    }
  }

  Sodrin2Rig rig("Sodrin2");
  const std::size_t from = rig.Radio().Commands().size();
  int reboot = -1;
  // The arguments are checked before anything is sent, and the reboot flag is cleared even for
  // SetBand, which would otherwise report a restart. FactoryReset is not in the list, as it runs
  // with an empty set.
  for (const wchar_t* name : {L"DelChannel", L"AddChannel", L"SetChannelFCS", L"GetChannelFCS", L"SetBand"}) {
    EXPECT_EQ(RunCommand(rig, name, std::make_shared<corvel::CPropertySet>(), &reboot), 87u) << name;
    EXPECT_EQ(reboot, 0) << name;
  }
  // One of the two arguments is not enough either, and the empty log below shows that not even the
  // band was asked for.
  auto onlyOrder = ferrox::test::Set({{L"Order", pellard::Variant::Int(1)}});
  EXPECT_EQ(RunCommand(rig, L"AddChannel", onlyOrder, &reboot), 87u);
  EXPECT_TRUE(rig.CommandsFrom(from).empty());
}

TEST(Sodrin2Commands, SetBandRestartsAndTheEscapeTriesAreBounded) {
  Sodrin2Rig rig("Sodrin2");
  auto band = ArgumentsOf(rig, L"SetBand");
  ASSERT_TRUE(band->GetItemById(L"Band")->SetValue(pellard::Variant::Int(3), pellard::LCID_EN_US));
  // The escapes are counted in the raw bytes the modem received, cut at the length reached before
  // the command.
  const std::string before = rig.modem.Wire().Received();
  int reboot = -1;
  EXPECT_EQ(RunCommand(rig, L"SetBand", band, &reboot), 0u);
  EXPECT_EQ(reboot, 1);
  const std::string sent = rig.modem.Wire().Received().substr(before.size());
  std::size_t tries = 0;
  // Stepping on by four counts separate escapes: eight plus signs in a row are two tries, not five
  // overlapping ones.
  for (std::size_t at = sent.find("++++"); at != std::string::npos; at = sent.find("++++", at + 4)) ++tries;
  // Deaf for its restart, the modem answers the first escape after it.
  EXPECT_GE(tries, 2u);
  EXPECT_LE(tries, 5u);
  EXPECT_EQ(rig.Radio().Values().at("swmodemfreqimg"), "3");
  // The driver has brought the modem back into command mode by itself, so the read below works
  // without opening the modem again.
  EXPECT_TRUE(rig.Radio().InCommandMode());
  EXPECT_EQ(TextOf(rig.Read(), L"Band"), L"VHF160");

}

// Using up the tries is not a failure: the band has been sent, so the command still ends with 0
// and reports the reboot.
TEST(Sodrin2Commands, SetBandWithoutAnAnswerToTheEscapeTriesFiveTimes) {
  Sodrin2Rig rig("Sodrin2", ferrox::test::DialectProfileWith("sodrin2.json", "restartKeys", "[]"));
  auto band = ArgumentsOf(rig, L"SetBand");
  ASSERT_TRUE(band->GetItemById(L"Band")->SetValue(pellard::Variant::Int(1), pellard::LCID_EN_US));
  const std::string before = rig.modem.Wire().Received();
  int reboot = -1;
  const std::uint64_t start = pellard::NowMs();
  EXPECT_EQ(RunCommand(rig, L"SetBand", band, &reboot), 0u);
  EXPECT_EQ(reboot, 1);
  const std::string sent = rig.modem.Wire().Received().substr(before.size());
  std::size_t tries = 0;
  for (std::size_t at = sent.find("++++"); at != std::string::npos; at = sent.find("++++", at + 4)) ++tries;
  EXPECT_EQ(tries, 5u);
  // Five tries at 1300 ms plus 1000 ms of slack give 7500 ms at most; a longer wait per try would
  // break this bound even with the right count.
  EXPECT_LE(pellard::NowMs() - start, 5u * 1300u + 1000u);
}

// The reboot flag does not depend on the modem's answer, in contrast to a command refused for its
// arguments, which leaves it at 0.
TEST(Sodrin2Commands, FactoryResetRefusedStillReportsTheReboot) {
  Sodrin2Rig rig("Sodrin2", ferrox::test::DialectProfileWith("sodrin2.json", "errors", R"({"default": "Error: locked"})"));
  int reboot = -1;
  EXPECT_EQ(RunCommand(rig, L"FactoryReset", std::make_shared<corvel::CPropertySet>(), &reboot), 1u);
  EXPECT_EQ(reboot, 1);
}

}  // namespace
