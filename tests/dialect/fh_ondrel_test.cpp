// The Ondrel RX FH radio by its real driver against the simulated dialect radio over a pty and
// behind the simulated receiver: its "Mode: FH" identify answer told from the same radio in UHF
// mode, keys that carry their group, a write the host never follows, and port settings that are
// new objects at every stream opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pellard/exception.h"
#include "dialect/dialect_rig.h"
#include "support_sim/detector_run.h"

namespace {

using corvel::ONDREL_RX_FH::COndrelModem;
using corvel::ONDREL_RX_UHF::COndrelRxModem;
using ferrox::test::DialectRig;
using ferrox::test::OptionTexts;
using ferrox::test::TextOf;

bool FhOndrelChoose(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id, const pellard::Variant& value) {
  return set->GetItemById(id)->SetValue(value, pellard::LCID_EN_US);
}

TEST(OndrelRxFhIdentify, TheModeTellsTheRadiosApart) {
  const COndrelModem fh;
  const COndrelRxModem uhf;
  const std::string labels = "Firmware version: V1.3\r\nBoard Revision: A\r\nSerial Number: 6620\r\n";
  const std::pair<std::string, int> cases[] = {
      {"Modem Ondrel Rx\r\nMode: fh \r\n" + labels + "OK\r\n", 0},
      {"Modem Ondrel Rx\r\nMode: FH\r\n" + labels + "\nOK\r\n", 0},
      {"Modem Ondrel Rx\r\nMode: UHF\r\n" + labels + "OK\r\n", 1},
      {"Modem Ondrel Rx\r\nMode: FHX\r\n" + labels + "OK\r\n", 1},
      {"Modem Ondrel Rx\r\nMode: FH\r\n" + labels, 2},
      {"Modem Ondrel Rx\r\n" + labels + "OK\r\n", 2},
      {"Modem Vimbra FH 900\r\nMode: FH\r\n" + labels + "OK\r\n", 1},
  };
  for (const auto& [answer, expected] : cases) {
    EXPECT_EQ(fh.CheckIdentification(answer), expected) << answer;
    EXPECT_EQ(fh.CreateIdentityProperties(answer) != nullptr, expected == 0) << answer;
  }
  // The FH model comes first in the registry's id order: it takes the FH answer before the UHF
  // model sees it, and the UHF model keeps its own.
  EXPECT_LT(std::wstring(L"Orvanta|ODC_RX_FH"), std::wstring(L"Orvanta|ODC_RX_UHF"));
  EXPECT_TRUE(uhf.CreateIdentityProperties(cases[2].first));
  const auto set = fh.CreateIdentityProperties(cases[0].first);
  EXPECT_EQ(TextOf(set, L"Model"), L"Ondrel Rx FH");
  EXPECT_EQ(TextOf(set, L"Serial Number"), L" 6620");
  EXPECT_TRUE(fh.IsSupportedBy(L"arvex q7", false));
  EXPECT_FALSE(fh.IsSupportedBy(L"WQ-4", true));
}

TEST(OndrelRxFhRead, EveryKeyUnderItsGroupAndTheReceiverModesOnly) {
  DialectRig<COndrelModem> rig("ODC_RX_FH");
  const std::size_t from = rig.Radio().Commands().size();
  const auto set = rig.Read();
  const std::vector<std::string> expected = {
      "print,modem/fh/prot",     "print,modem/fh/loc",      "print,modem/fh/type",   "print,modem/fh/rlink",
      "print,modem/fh/extrlink", "print,modem/fh/base",     "print,modem/fh/gethwver", "print,modem/fh/netid",
      "print,modem/fh/repnetid", "print,modem/fh/hotlock",  "print,modem/fh/savepower", "print,modem/dev/defertscts",
      "print,modem/dev/rateport"};
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  ASSERT_EQ(set->GetCount(), 15u);
  EXPECT_FALSE(set->GetItemById(L"Power, mW"));
  const std::pair<const wchar_t*, const wchar_t*> values[] = {
      {L"Baud Rate, baud", L"9600"}, {L"Protocol", L"Tolvan Plus"}, {L"Location", L"Australia"},
      {L"Link Rate, baud", L"6600"}, {L"Channel", L"7"},            {L"H/W Version", L"A1"},
      {L"Save Power", L"On"}};
  for (const auto& [id, value] : values) EXPECT_EQ(TextOf(set, id), value) << id;
  EXPECT_EQ(set->GetItemById(L"H/W Version")->GetAccess(), 1);
  EXPECT_EQ(OptionTexts(*set->GetItemById(L"Operation Mode")), (std::vector<std::wstring>{L"OFF", L"Receiver"}));
  ASSERT_TRUE(FhOndrelChoose(set, L"Protocol", pellard::Variant::Int(0)));
  EXPECT_EQ(TextOf(set, L"Link Rate, baud"), L"51000");
}

TEST(OndrelRxFhWrite, TheRateGoesLastAndTheHostNeverFollows) {
  DialectRig<COndrelModem> rig("ODC_RX_FH");
  const auto set = rig.Read();
  ASSERT_TRUE(FhOndrelChoose(set, L"Baud Rate, baud", pellard::Variant::Int(2)));
  ASSERT_TRUE(FhOndrelChoose(set, L"Link Rate, baud", pellard::Variant(static_cast<std::uint16_t>(257))));
  const std::size_t from = rig.Radio().Commands().size();
  rig.Write(set);
  const std::vector<std::string> expected = {
      "set,modem/fh/prot,1",     "set,modem/fh/loc,1",      "set,modem/fh/type,1",      "set,modem/fh/extrlink,1",
      "set,modem/fh/base,7",     "set,modem/fh/netid,5",    "set,modem/fh/repnetid,0",  "set,modem/fh/hotlock,0",
      "set,modem/fh/savepower,1", "set,modem/dev/defertscts,0", "set,modem/dev/rateport,2"};
  EXPECT_EQ(rig.CommandsFrom(from), expected);
  EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u);
  // The radio takes its new rate at its next restart: until then it talks at the old one.
  EXPECT_EQ(TextOf(rig.Read(), L"Baud Rate, baud"), L"38400");
}

TEST(OndrelRxFhRead, ThePortSettingsAreNewObjectsThatKeepTheirValues) {
  DialectRig<COndrelModem> rig("ODC_RX_FH");
  const auto first = rig.Read();
  const auto rate = first->GetItemById(L"Baud Rate, baud");
  const auto protocol = first->GetItemById(L"Protocol");
  // The radio falls silent for the port settings: the new objects still hold what was read.
  std::string error;
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error:Error: busy@print,modem/dev", error)});
  const auto second = rig.Read();
  EXPECT_NE(second->GetItemById(L"Baud Rate, baud"), rate);
  EXPECT_EQ(second->GetItemById(L"Protocol"), protocol);
  EXPECT_EQ(second->GetItemById(L"Baud Rate, baud")->GetValue().vt(), pellard::VT_NULL);  // its read failed
  EXPECT_EQ(rate->GetValueText(pellard::LCID_EN_US), L"9600");
}

TEST(OndrelRxFhCommands, FactoryResetSendsTheDefaultKey) {
  DialectRig<COndrelModem> rig("ODC_RX_FH");
  int reboot = 0;
  rig.clock->Idle([&] { rig.driver->EscapeFunction(L"FactoryReset", std::make_shared<corvel::CPropertySet>(), &reboot); });
  EXPECT_EQ(reboot, 1);
  EXPECT_EQ(rig.Radio().Commands().back(), "set,modem/fh/default");
  EXPECT_FALSE(rig.driver->SwitchToSecondary());
}

TEST(OndrelRxFhBehindReceiver, BehindTheInternalModemPortThePortSettingsAreReadOnly) {
  const auto run = ferrox::test::RunBehindInternalPort<COndrelModem>("ODC_RX_FH");
  EXPECT_EQ(run.rateAccess, 1);
  EXPECT_EQ(run.flowAccess, 1);
  ASSERT_FALSE(run.written.empty());
  EXPECT_EQ(run.written.back(), "set,modem/fh/savepower,1");
  for (const std::string& c : run.written) EXPECT_EQ(c.find("modem/dev/"), std::string::npos);
}

}  // namespace
