// The Vimbra FH radio by its real driver against the simulated dialect radio over a pty and behind
// the simulated receiver: its identify answers, the exchanges in order, the link rate that follows
// "Protocol", the power as option numbers, the write with the host following a new rate, and the
// factory reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pellard/exception.h"
#include "dialect/dialect_rig.h"
#include "support_sim/detector_run.h"

namespace {

using FhVimbraModem = corvel::VIMBRA_FH::CVimbraModem;
using ferrox::test::DialectProfileWith;
using ferrox::test::DialectRig;
using ferrox::test::TextOf;

// Keys keep the order of the list, because the result is compared whole with the radio's command
// log, where a changed order counts as a failure.
std::vector<std::string> FhVimbraPrefixed(const std::string& prefix, std::initializer_list<const char*> keys) {
  std::vector<std::string> out;
  for (const char* k : keys) out.push_back(prefix + k);
  return out;
}

// The id must name an item of the set, since the item is used at once. The result of SetValue is
// passed on, so a caller's ASSERT_TRUE stops the test before a refused choice is written.
bool FhVimbraChoose(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id, const pellard::Variant& value) {
  return set->GetItemById(id)->SetValue(value, pellard::LCID_EN_US);
}

TEST(VimbraFhIdentify, EndsLabelsAndTheModelText) {
  const FhVimbraModem driver;
  const std::string labels = "Firmware version: V1.21\r\nBoard Revision:  C \r\nSerial Number: 3307\r\n";
  // The expected code is 0 for a full answer, 1 when the labels are there but the model line is
  // another one, and 2 when the closing "OK" or one of the labels is missing. A stray line feed
  // before "OK" still counts as a full answer.
  const std::pair<std::string, int> cases[] = {
      {"Modem Vimbra FH 900\r\n" + labels + "OK\r\n", 0},
      {"Modem Vimbra FH 900\r\n" + labels + "\nOK\r\n", 0},
      {"Modem Vimbra FH\r\n" + labels + "OK\r\n", 1},
      {"Modem Vimbra UHF\r\n" + labels + "OK\r\n", 1},
      {"Modem Vimbra FH 900\r\n" + labels, 2},
      {"Modem Vimbra FH 900\r\nSerial Number: 3307\r\nOK\r\n", 2},
  };
  for (const auto& [answer, expected] : cases) EXPECT_EQ(driver.CheckIdentification(answer), expected) << answer;
  const auto set = driver.CreateIdentityProperties(cases[0].first);
  ASSERT_TRUE(set);
  EXPECT_EQ(TextOf(set, L"UID"), L"Orvanta|VIMBRA_FH");
  EXPECT_EQ(TextOf(set, L"Hardware Version"), L"  C ");  // the fields keep their blanks
  EXPECT_EQ(TextOf(set, L"Firmware Version"), L" V1.21");
  // This answer has every label and its "OK"; the model line alone makes the driver return no
  // properties.
  EXPECT_FALSE(driver.CreateIdentityProperties(cases[2].first));
}

TEST(VimbraFhIdentify, SupportedReceiversWhateverTheSecondArgument) {
  const FhVimbraModem driver;
  // Case does not matter ("arvex q5"), but the digit does: "WQ-7" is taken and "WQ-4" is not.
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"Arvex Q7", true}, {L"arvex q5", true}, {L"EXT", true}, {L"WQ-7", true}, {L"PLX6", true}, {L"WQ-4", false},
      {L"WQ4+", false}};
  for (const auto& [model, supported] : cases) {
    EXPECT_EQ(driver.IsSupportedBy(model, false), supported) << model;
    EXPECT_EQ(driver.IsSupportedBy(model, true), supported) << model;
  }
}

TEST(VimbraFhRead, EverySettingInOrderAndTheLinkRateFollowsTheProtocol) {
  DialectRig<FhVimbraModem> rig("VIMBRA_FH");
  // Marks the end of the log so far, so that commands sent before the read stay out of the
  // comparison.
  const std::size_t from = rig.Radio().Commands().size();
  const auto set = rig.Read();
  // Both "rlink" and "extrlink" are asked whatever the protocol is. The switch of protocol further
  // down relies on this, as it shows the other rate without asking the radio again.
  EXPECT_EQ(rig.CommandsFrom(from),
            FhVimbraPrefixed("print,modem/fh/", {"prot", "loc", "type", "power", "rlink", "extrlink", "base", "netid",
                                         "repnetid", "hotlock", "savepower", "rtscts", "brport"}));
  ASSERT_EQ(set->GetCount(), 15u);
  const std::pair<const wchar_t*, const wchar_t*> values[] = {
      {L"Baud Rate, baud", L"9600"}, {L"Flow Control", L"None"}, {L"Protocol", L"Tolvan Plus"},
      {L"Location", L"USA/Canada"},  {L"Power, mW", L"250"},     {L"Link Rate, baud", L"6600"},
      {L"Channel", L"3"},            {L"Net ID", L"12"},         {L"Hot Lock, s", L"10"}};
  for (const auto& [id, value] : values) EXPECT_EQ(TextOf(set, id), value) << id;
  // An "extrlink" code is held as 256 plus the code, so 258 is code 2. A plain "rlink" code is
  // held as it is, like the 4 below, and the value alone tells which setting it belongs to.
  EXPECT_EQ(set->GetItemById(L"Link Rate, baud")->GetValue().uiVal(), 258);
  // The radio's last "rlink" code (4) shows at once for the Tolvan protocol, without a read.
  const std::size_t before = rig.Radio().Commands().size();
  ASSERT_TRUE(FhVimbraChoose(set, L"Protocol", pellard::Variant::Int(0)));
  EXPECT_EQ(TextOf(set, L"Link Rate, baud"), L"51000");
  EXPECT_EQ(set->GetItemById(L"Link Rate, baud")->GetValue().uiVal(), 4);
  EXPECT_EQ(rig.Radio().Commands().size(), before);
  // On a direct connection the port rate can be changed; behind the receiver's internal modem port
  // the same access reads 1.
  EXPECT_EQ(set->GetItemById(L"Baud Rate, baud")->GetAccess(), 0);
}

// The radio reports power and link rate as option numbers: what is no option leaves the value.
TEST(VimbraFhRead, NumbersThatAreNoOptionLeaveTheValue) {
  // Option 0 shows 1000 and option 1 shows 250. A reply of "250" looks like a power, but it is
  // taken as an option number, matches none and leaves the text empty.
  const std::pair<const char*, const wchar_t*> cases[] = {{"\"0\"", L"1000"}, {"\"1\"", L"250"}, {"\"250\"", L""}};
  for (const auto& [reply, shown] : cases) {
    const std::string profile = DialectProfileWith("vimbra-fh.json", "power", reply);
    DialectRig<FhVimbraModem> rig("VIMBRA_FH", profile);
    EXPECT_EQ(TextOf(rig.Read(), L"Power, mW"), shown) << reply;
  }
  // Protocol 1 with an "extrlink" code above 4 is no rate.
  DialectRig<FhVimbraModem> rig("VIMBRA_FH", DialectProfileWith("vimbra-fh.json", "extrlink", "\"9\""));
  EXPECT_EQ(TextOf(rig.Read(), L"Link Rate, baud"), L"");
}

TEST(VimbraFhWrite, EverySettingThenThePortLastAndTheHostFollows) {
  DialectRig<FhVimbraModem> rig("VIMBRA_FH");
  const auto set = rig.Read();
  ASSERT_TRUE(FhVimbraChoose(set, L"Baud Rate, baud", pellard::Variant::Int(0)));
  // The power read is already option 1 (250 mW), and its line is still expected below: a write
  // sends unchanged settings too.
  ASSERT_TRUE(FhVimbraChoose(set, L"Power, mW", pellard::Variant::Int(1)));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  // With protocol 1 the link rate goes out as "extrlink" (258 less 256 gives 2) and there is no
  // "rlink" line. "brport" has to be last, because the link changes rate once the radio accepts it
  // and a later setting would have to go at the new rate.
  const std::vector<std::string> expected = {
      "set,modem/fh/prot,1",    "set,modem/fh/loc,0",     "set,modem/fh/type,1",      "set,modem/fh/power,1",
      "set,modem/fh/extrlink,2", "set,modem/fh/base,3",   "set,modem/fh/netid,12",    "set,modem/fh/repnetid,0",
      "set,modem/fh/hotlock,1", "set,modem/fh/savepower,0", "set,modem/fh/rtscts,0",  "set,modem/fh/brport,0"};
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  EXPECT_EQ(rig.modem.Wire().HostRate(), 115200u);
  EXPECT_EQ(TextOf(rig.Read(), L"Baud Rate, baud"), L"115200");
}

TEST(VimbraFhWrite, TheHostMeetsTheRadioAtTheRateWritten) {
  DialectRig<FhVimbraModem> rig("VIMBRA_FH");
  // One rig serves all the cases, so each write starts at the rate the one before it left: 9600 to
  // 4800, then 38400, then 115200.
  const std::pair<int, unsigned> cases[] = {{5, 4800}, {2, 38400}, {0, 115200}};
  for (const auto& [code, rate] : cases) {
    const auto set = rig.Read();
    ASSERT_TRUE(FhVimbraChoose(set, L"Baud Rate, baud", pellard::Variant::Int(code)));
    rig.Write(set);
    pellard::Variant baud;
    // Asks the host's own port for its rate, which the driver must have changed itself.
    ASSERT_TRUE(rig.port->GetSettings()->GetValueById(L"BaudRate", &baud));
    EXPECT_EQ(baud.ulVal(), rate) << code;
  }
}

TEST(VimbraFhWrite, ARefusedRateLeavesTheHostAndARateNotWrittenIsNotFollowed) {
  DialectRig<FhVimbraModem> rig("VIMBRA_FH");
  auto set = rig.Read();
  ASSERT_TRUE(FhVimbraChoose(set, L"Baud Rate, baud", pellard::Variant::Int(2)));
  std::string error;
  // The fault hits only the "brport" line, so the settings before it are accepted and the write
  // fails at its last step.
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error:Error: busy@set,modem/fh/brport", error)});
  std::string outcome;
  rig.clock->Idle([&] {
    // The exception is caught inside the callback and kept as text. If nothing is thrown, the text
    // stays empty and the comparison below fails.
    try {
      rig.driver->WriteParameters(set);
    } catch (const pellard::CCommException& e) {
      outcome = e.GetReply().toUtf8() + " | " + e.GetCommand().toUtf8();
    }
  });
  EXPECT_EQ(outcome, "Error: busy | set,modem/fh/brport,2");
  // The radio refused the new rate and is still at 9600, so a host that moved to 38400 would lose
  // it.
  EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
}

TEST(VimbraFhWrite, TheLinkRateGoesToTheProtocolsSetting) {
  DialectRig<FhVimbraModem> rig("VIMBRA_FH");
  const auto set = rig.Read();
  const std::pair<int, std::string> cases[] = {{258, "set,modem/fh/extrlink,2"}, {257, "set,modem/fh/extrlink,1"}};
  for (const auto& [value, line] : cases) {
    ASSERT_TRUE(FhVimbraChoose(set, L"Link Rate, baud", pellard::Variant(static_cast<std::uint16_t>(value))));
    const std::size_t from = rig.Radio().Commands().size();
    rig.Write(set);
    const auto commands = rig.CommandsFrom(from);
    // Counts the one line instead of comparing the whole write, whose order is tested above.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), line), 1) << line;
  }
  // The protocol is chosen before the link rate, because choosing it replaces the link rate with
  // the radio's last code for that protocol. In the other order the 3 would be lost.
  ASSERT_TRUE(FhVimbraChoose(set, L"Protocol", pellard::Variant::Int(0)));
  ASSERT_TRUE(FhVimbraChoose(set, L"Link Rate, baud", pellard::Variant(static_cast<std::uint16_t>(3))));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  const auto commands = rig.CommandsFrom(from);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "set,modem/fh/rlink,3"), 1);
  EXPECT_EQ(rig.Radio().Values().at("rlink"), "3");
}

TEST(VimbraFhCommands, FactoryResetAndTheSwitchesThatAreNot) {
  DialectRig<FhVimbraModem> rig("VIMBRA_FH");
  int reboot = 0;
  std::shared_ptr<corvel::IPropertySet> result;
  const std::size_t from = rig.Radio().Commands().size();
  rig.clock->Idle([&] { result = rig.driver->EscapeFunction(L"FactoryReset", std::make_shared<corvel::CPropertySet>(), &reboot); });
  EXPECT_FALSE(result);
  EXPECT_EQ(reboot, 1);
  EXPECT_EQ(rig.CommandsFrom(from), (std::vector<std::string>{"set,modem/fh/default"}));

  // A second rig takes the fault, so the first one's driver is untouched for the switch checks at
  // the end.
  DialectRig<FhVimbraModem> refusing("VIMBRA_FH");
  std::string error;
  refusing.Radio().SetFaults({*ferrox::sim::ParseModemFault("error:no Error: locked@set,modem/fh/default", error)});
  // Cleared so that the 1 expected below can only come from the refused call.
  reboot = 0;
  std::string outcome;
  refusing.clock->Idle([&] {
    try {
      refusing.driver->EscapeFunction(L"FactoryReset", std::make_shared<corvel::CPropertySet>(), &reboot);
    } catch (const pellard::CCommException& e) {
      outcome = e.GetReply().toUtf8() + " | " + e.GetCommand().toUtf8();
    }
  });
  EXPECT_EQ(outcome, "Error: locked | set,modem/fh/default");
  // The reboot flag is set even though the command was refused and the call threw, so a caller
  // can't take it as proof of a reset.
  EXPECT_EQ(reboot, 1);

  // The state is compared with itself before and after: both switches must return false and change
  // nothing.
  const int state = rig.driver->GetState();
  EXPECT_FALSE(rig.driver->HasSecondaryModem());
  EXPECT_FALSE(rig.driver->SwitchToSecondary());
  EXPECT_FALSE(rig.driver->SwitchToPrimary());
  EXPECT_EQ(rig.driver->GetState(), state);
}

TEST(VimbraFhBehindReceiver, BehindTheInternalModemPortThePortSettingsAreReadOnly) {
  const auto run = ferrox::test::RunBehindInternalPort<FhVimbraModem>("VIMBRA_FH");
  EXPECT_EQ(run.rateAccess, 1);
  EXPECT_EQ(run.flowAccess, 1);
  // Stops here on an empty list, since back() needs an element and the loop below would pass
  // without checking anything.
  ASSERT_FALSE(run.written.empty());
  // A direct write goes on to "rtscts" and "brport" after this line; here it ends with
  // "savepower".
  EXPECT_EQ(run.written.back(), "set,modem/fh/savepower,0");
  for (const std::string& c : run.written) {
    EXPECT_EQ(c.find("brport"), std::string::npos);
    EXPECT_EQ(c.find("rtscts"), std::string::npos);
  }
}

}  // namespace
