// The UHF460 internal modem by its real driver against the simulated dialect modem: over a pty for
// the wire and behind the simulated "WQ2" on its internal modem port, every timed case on the
// test clock; the command logs exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/dialect/uhf460.h"
#include "dialect/dialect_rig.h"

namespace {

using corvel::UHF460::CUHF460Modem;
using ferrox::test::DialectProfileWith;
using ferrox::test::DialectRig;
using ferrox::test::OptionTexts;
using ferrox::test::TextOf;

using Uhf460Rig = DialectRig<CUHF460Modem>;

// As the item is used unchecked, the id must be in the set; ids here are the UHF460's own, such as
// BaudRate, and differ from those of the Sodrin2.
bool Uhf460Choose(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id, const pellard::Variant& value) {
  return set->GetItemById(id)->SetValue(value, pellard::LCID_EN_US);
}

// The fixed part leaves out scr and ends in a comma, so the caller must give at least one entry
// and should include scr. An entry given here may repeat a key of the fixed part: rlink appears
// first as 0 and then as 2, and the case that does so expects the later one.
std::string ValuesWith(const std::string& extra) {
  return DialectProfileWith("uhf460.json", "values",
                            R"({"brport": "0", "chrx": "2", "chtx": "2", "fcsmode": "0", "fcsnoisedb": "1",
                                "fec": "1", "gsmdial": "5550100", "gsmmode": "0", "gsmpin": "1234",
                                "gsmsndtime": "5", "lpower": "2", "mprot": "1", "prmode": "TimeOut,20",
                                "rlink": "0", "type": "1", )" +
                                extra + "}");
}

// The end of the answer is an empty line made by a bare line feed before OK. With a plain OK line
// the answer counts as incomplete and gives 2, so the caller can tell it from a wrong model, which
// gives 1. The model line is matched with its case and its trailing blank.
TEST(Uhf460Identify, TheModelLineAndItsOwnEndMarker) {
  const CUHF460Modem modem;
  const struct {
    const char* answer;
    int result;
  } cases[] = {
      {"Modem UHF460 \r\nFirmware version: 1.07\r\n\nOK\r\n", 0},
      {"Modem UHF460 \r\n\nOK\r\n", 0},  // no labels needed
      {"Modem UHF460 \r\nFirmware version: 1.07\r\nOK\r\n", 2},
      {"Modem UHF460 \r\nFirmware", 2},
      {"Modem UHF460\r\nFirmware version: 1.07\r\n\nOK\r\n", 1},
      {"modem uhf460 \r\n\nOK\r\n", 1},
      {"Modem Tamsel 400\r\n\nOK\r\n", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(modem.CheckIdentification(c.answer), c.result) << c.answer;

  const auto info = modem.CreateIdentityProperties("Modem UHF460 \r\nFirmware version: 1.07\r\n\nOK\r\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(TextOf(info, L"UID"), L"Orvanta|Sodrin1");
  EXPECT_EQ(TextOf(info, L"Model"), L"UHF460");
  EXPECT_EQ(TextOf(info, L"Firmware Version"), L" 1.07");  // the blank after the label stays
  EXPECT_EQ(TextOf(info, L"Serial Number"), L"");           // a missing label: empty
  // The identification is the answer with the end marker cut off, so the inner line break stays.
  EXPECT_EQ(TextOf(info, L"Identification"), L"Modem UHF460 \r\nFirmware version: 1.07");
  // An answer without the proper end marker, which would score 2 above, yields no set at all
  // rather than a partly filled one.
  EXPECT_FALSE(modem.CreateIdentityProperties("Modem UHF460 \r\nOK\r\n"));
}

TEST(Uhf460Identify, OnlyInsideTheTwoReceivers) {
  const CUHF460Modem modem;
  for (const wchar_t* host : {L"WQ2", L"wq2", L"ARVEX", L"Arvex"}) EXPECT_TRUE(modem.IsSupportedBy(host, false)) << host;
  // EXT is refused here although the Sodrin2 accepts it, and the second argument makes no
  // difference to that.
  for (const wchar_t* host : {L"EXT", L"WQ-7", L""}) {
    EXPECT_FALSE(modem.IsSupportedBy(host, false)) << host;
    EXPECT_FALSE(modem.IsSupportedBy(host, true)) << host;
  }
  corvel::CModem::PORT_CAPABILITIES caps;
  modem.GetPortCapabilities(caps);
  EXPECT_EQ(caps.baudRates, 0x66A00u);
  EXPECT_EQ(caps.stopParity, 0x101u);
  EXPECT_EQ(caps.rtsCts, 0u);
}

TEST(Uhf460Read, TheListFirstThenEverySettingTheRateLast) {
  Uhf460Rig rig("Sodrin1");
  const std::size_t from = rig.Radio().Commands().size();
  const auto set = rig.Read();
  const std::vector<std::string> expected = {
      "print,modem/uhf/allch",  "print,modem/uhf/mprot",   "print,modem/uhf/type",      "print,modem/uhf/rlink",
      "print,modem/uhf/prmode", "print,modem/uhf/scr",     "print,modem/uhf/fec",       "print,modem/uhf/chrx",
      "print,modem/uhf/chtx",   "print,modem/uhf/lpower",  "print,modem/uhf/fcsmode",   "print,modem/uhf/fcsnoisedb",
      "print,modem/uhf/gsmmode", "print,modem/uhf/gsmpin", "print,modem/uhf/gsmdial",   "print,modem/uhf/gsmsndtime",
      "print,modem/uhf/brport"};
  // The receive and transmit channels are asked for later than in the Sodrin2's read, but still
  // after the list that gives them their options.
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  ASSERT_EQ(set->GetCount(), 21u);
  // The place in the set is independent of the order on the wire: the rate is the last command and
  // yet the second entry.
  EXPECT_EQ(set->GetItem(0)->GetId(), L"General");
  EXPECT_EQ(set->GetItem(1)->GetId(), L"BaudRate");
  EXPECT_EQ(TextOf(set, L"BaudRate"), L"115200");
  EXPECT_EQ(set->GetItemById(L"BaudRate")->GetAccess(), 0);
  EXPECT_EQ(TextOf(set, L"Protocol"), L"PDL");
  EXPECT_EQ(TextOf(set, L"LinkProtocol"), L"TimeOut");
  EXPECT_EQ(TextOf(set, L"Timeout"), L"20");
  EXPECT_EQ(TextOf(set, L"ControlChar"), L"0");
  EXPECT_EQ(TextOf(set, L"Scrambler"), L"ON");
  EXPECT_EQ(TextOf(set, L"Power"), L"500mW");
  EXPECT_EQ(TextOf(set, L"GsmDial"), L"5550100");
  // The frequency keeps the three decimals of the list; this driver does not fill it up to four as
  // the Sodrin2 does.
  EXPECT_EQ(TextOf(set, L"RxChannel, MHz"), L"450.250");
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"TxChannel, MHz")),
            (std::vector<std::wstring>{L"450.125", L"450.250", L"451.000"}));
}

// A reply may name an option by its number or its text, with or without quotes. Cutting at the
// first blank turns 555 0100 into 555, and a reply that begins with a blank into an empty text.
TEST(Uhf460Read, ValueTextsCutAtTheirFirstBlankAndMatchedIgnoringCase) {
  const struct {
    const char* values;
    const wchar_t* id;
    const wchar_t* text;
  } cases[] = {
      {R"("scr": "ON")", L"Scrambler", L"ON"},
      {R"("scr": "on")", L"Scrambler", L"ON"},
      {R"("scr": "1")", L"Scrambler", L"ON"},
      {R"("scr": "\"OFF\"")", L"Scrambler", L"OFF"},
      {R"("scr": "1", "rlink": "2")", L"RadioLink", L"4800"},
      {R"("scr": "1", "mprot": "PDL more")", L"Protocol", L"PDL"},
      {R"("scr": "1", "gsmdial": " 555")", L"GsmDial", L""},
      {R"("scr": "1", "gsmdial": "555 0100")", L"GsmDial", L"555"},
      {R"("scr": "1", "type": "9")", L"Type", L""},  // no option: stays as it was
  };
  for (const auto& c : cases) {
    Uhf460Rig rig("Sodrin1", ValuesWith(c.values));
    EXPECT_EQ(TextOf(rig.Read(), c.id), c.text) << c.values;
  }
}

// All the rows work on one set, so each expectation includes what earlier rows left. Row three
// repeats the values of CharOut,13 because a number is not accepted as a mode name. The last row
// changes the mode but shows a timeout of 1, left by FastAsn, since 99 is refused.
TEST(Uhf460Read, TheProtocolModeByNameWithItsNumber) {
  CUHF460Modem modem;
  const struct {
    const wchar_t* value;
    const wchar_t* mode;
    const wchar_t* timeout;
    const wchar_t* control;
  } cases[] = {
      {L"TimeOut,20", L"TimeOut", L"20", L"0"},
      {L"charout,13", L"CharOut", L"1", L"13"},
      {L"1,20", L"CharOut", L"1", L"13"},  // a number for the name: nothing changes
      {L"FastAsn", L"FastAsn", L"1", L"0"},
      {L"TimeOut,99", L"TimeOut", L"1", L"0"},  // above the limit: the timeout stays
  };
  // The mode and its numbers as the modem holds them (not in any set before a read).
  Uhf460Rig rig("Sodrin1");
  const auto set = rig.Read();
  // The cast gives null if the entry is of another type, hence the check before the loop.
  auto prmode = std::dynamic_pointer_cast<corvel::UHF460::CPrmode>(set->GetItemById(L"LinkProtocol"));
  ASSERT_TRUE(prmode);
  for (const auto& c : cases) {
    // Apply is called on the mode entry alone, yet it also updates the timeout and control
    // character entries of the same set.
    prmode->Apply(c.value);
    EXPECT_EQ(TextOf(set, L"LinkProtocol"), c.mode) << c.value;
    EXPECT_EQ(TextOf(set, L"Timeout"), c.timeout) << c.value;
    EXPECT_EQ(TextOf(set, L"ControlChar"), c.control) << c.value;
  }
}

// Parsing stops for good at a bad line: channel 5 lacks its closing part, so the sound line for
// channel 6 is lost as well, whereas ParseChannels of the Sodrin2 would go on. Channels stay in
// the order received and their texts are not padded. A number that cannot be read counts as 0.
TEST(Uhf460Read, ChannelLinesUpToTheFirstBadOne) {
  const struct {
    std::vector<pellard::ustring> lines;
    std::vector<std::pair<int, std::wstring>> channels;
  } cases[] = {
      {{L"Channel: 3 [ 450.125 MHz]", L"Channel: 1 [450.5 MHz]"}, {{3, L"450.125"}, {1, L"450.5"}}},
      {{L"Channel: 3 [ 450.125 MHz]", L"Channel: 4 [ 451 MHz]", L"Channel: 5 [ 452", L"Channel: 6 [ 453 MHz]"},
       {{3, L"450.125"}, {4, L"451"}}},
      {{L"Channel: 2 MHz] [450.1"}, {}},
      {{L"Error: busy"}, {}},
      {{L"Channel: x [ 450 MHz]"}, {{0, L"450"}}},
  };
  for (const auto& c : cases) {
    corvel::UHF460::CAllCh list;
    list.Parse(c.lines);
    std::vector<std::pair<int, std::wstring>> got;
    for (const auto& entry : list.Channels()) got.emplace_back(entry.value.intVal(), std::wstring(entry.text));
    EXPECT_EQ(got, c.channels) << c.lines.front().toUtf8();
  }
}

TEST(Uhf460Read, AnErrorAnswerToTheListIsAnEmptyListAndTheReadGoesOn) {
  Uhf460Rig rig("Sodrin1", DialectProfileWith("uhf460.json", "errors", R"({"allch": "Error: busy", "fec": "x Error: 4"})"));
  const auto set = rig.Read();
  // With no list there are no options, so the channel reply has nothing to select and its entry
  // stays empty.
  EXPECT_TRUE(OptionTexts(*set->GetItemById(L"RxChannel, MHz")).empty());
  EXPECT_EQ(set->GetItemById(L"RxChannel, MHz")->GetValue().vt(), pellard::VT_EMPTY);
  // A setting that was itself answered with an error becomes null, which differs from the empty
  // value above. The error word is found even though the reply does not begin with it.
  EXPECT_EQ(set->GetItemById(L"FEC")->GetValue().vt(), pellard::VT_NULL);
  // The power is asked for after the failed fec command, so its value shows that the read carried
  // on.
  EXPECT_EQ(TextOf(set, L"Power"), L"500mW");
}

TEST(Uhf460Write, EverySettingThenTheRateLastAndTheHostFollows) {
  Uhf460Rig rig("Sodrin1");
  const auto set = rig.Read();
  // Option 2 is CharOut, so the number sent with the mode is the control character: prmode,2,13.
  // The timeout is not sent.
  ASSERT_TRUE(Uhf460Choose(set, L"LinkProtocol", pellard::Variant::Int(2)));
  ASSERT_TRUE(Uhf460Choose(set, L"ControlChar", pellard::Variant::Int(13)));
  ASSERT_TRUE(Uhf460Choose(set, L"BaudRate", pellard::Variant::Int(3)));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  const std::vector<std::string> expected = {
      "set,modem/uhf/mprot,1",    "set,modem/uhf/type,1",        "set,modem/uhf/rlink,0",
      "set,modem/uhf/prmode,2,13", "set,modem/uhf/scr,1",        "set,modem/uhf/fec,1",
      "set,modem/uhf/chrx,2",     "set,modem/uhf/chtx,2",        "set,modem/uhf/lpower,2",
      "set,modem/uhf/fcsmode,0",  "set,modem/uhf/fcsnoisedb,1",  "set,modem/uhf/gsmmode,0",
      "set,modem/uhf/gsmpin,1234", "set,modem/uhf/gsmdial,5550100", "set,modem/uhf/gsmsndtime,5",
      "set,modem/uhf/brport,3"};
  // These are the settings of the read without the channel list. The rate stands at the end,
  // because from then on the link runs at another speed.
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  EXPECT_EQ(rig.modem.Wire().HostRate(), 19200u);
  const auto again = rig.Read();
  EXPECT_EQ(TextOf(again, L"BaudRate"), L"19200");
  EXPECT_EQ(TextOf(again, L"LinkProtocol"), L"CharOut");
  EXPECT_EQ(TextOf(again, L"ControlChar"), L"13");
}

TEST(Uhf460Write, TheHostFollowsOnlyARateThisPassWroteAndTheModemTook) {
  {
    Uhf460Rig rig("Sodrin1");
    auto given = std::make_shared<corvel::CPropertySet>();
    // The set is made by hand and does offer a new rate, 3. The driver still has no settings of
    // its own to write at this point, so a rate that is merely present in the given set must not
    // move the host.
    given->Add(std::make_shared<corvel::CProperty>(L"BaudRate", 0, pellard::VT_UI1, 0, 0, pellard::Variant::Int(3)));
    const std::size_t from = rig.Radio().Commands().size();
    rig.Write(given);  // before any read: nothing to write
    EXPECT_TRUE(rig.CommandsFrom(from).empty());
    EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
  }
  Uhf460Rig rig("Sodrin1", DialectProfileWith("uhf460.json", "errors", R"({"brport": "Error: 7"})"));
  const auto set = rig.Read();
  ASSERT_TRUE(Uhf460Choose(set, L"BaudRate", pellard::Variant::Int(3)));
  std::string outcome;
  rig.clock->Idle([&] {
    try {
      rig.driver->WriteParameters(set);
    } catch (const pellard::CCommException& e) {
      // The exception carries the command next to the reply, which shows that the write came as
      // far as the rate and failed there.
      outcome = e.GetReply().toUtf8() + " | " + e.GetCommand().toUtf8();
    }
  });
  EXPECT_EQ(outcome, "Error: 7 | set,modem/uhf/brport,3");
  // The host changes its rate after the modem has accepted the new one. Moving it on a refused
  // command would leave the two ends at different rates and cut the link.
  EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
}

}  // namespace
