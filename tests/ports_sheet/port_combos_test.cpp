// The combo helpers of the port pages on a real drop-down list: which message set the current
// output is, the period the set leaves to the user, and the baud rates.
#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "support_windows/combo_rig.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

namespace {

using corvel::zqv::MSG;
using corvel::zqv::MSG_SCHEDULE;

MSG M(const wchar_t* name, float period, float phase = 0, int count = 0, std::uint16_t flags = 0) {
  return MSG(name, MSG_SCHEDULE(period, phase, count, flags));
}

struct MatchCase {
  const char* name;
  std::vector<MSG> current;
  std::vector<MSG> set;
  bool match;
  double period;
};

const MatchCase kMatches[] = {
    {"Empty", {}, {}, false, 0.0},
    {"OtherLength", {M(L"a", 1)}, {M(L"a", 1), M(L"b", 1)}, false, 0.0},
    {"SetGivesEveryPeriod", {M(L"a", 1), M(L"b", 2)}, {M(L"a", 1), M(L"b", 2)}, true, 0.0},
    {"SetLeavesThePeriod", {M(L"a", 0.5), M(L"b", 0.5)}, {M(L"a", 0), M(L"b", 0)}, true, 0.5},
    {"UserPeriodsDiffer", {M(L"a", 0.5), M(L"b", 1)}, {M(L"a", 0), M(L"b", 0)}, false, 0.5},
    {"OwnPeriodDiffers", {M(L"a", 2)}, {M(L"a", 1)}, false, 0.0},
    {"NameOrder", {M(L"b", 1), M(L"a", 1)}, {M(L"a", 1), M(L"b", 1)}, false, 0.0},
    {"Phase", {M(L"a", 1, 0.5f)}, {M(L"a", 1)}, false, 0.0},
    {"Count", {M(L"a", 1, 0, 3)}, {M(L"a", 1)}, false, 0.0},
    {"Flags", {M(L"a", 1, 0, 0, 0x10)}, {M(L"a", 1)}, false, 0.0},
};

class PortsMatchMessageSet : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PortsMatchMessageSet, ComparesPositionByPosition) {
  const MatchCase& c = GetParam();
  double period = -1;
  EXPECT_EQ(CReceiverPortBasePP::MatchMessageSet(c.current, c.set, period), c.match);
  if (c.match) {
    EXPECT_DOUBLE_EQ(period, c.period);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsMatchMessageSet, ::testing::ValuesIn(kMatches),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kCatalog = R"(<predefinedmessagesets>
  <Set Name="Fixed"><Message Name="wyn/RT" Period="1"/><Message Name="wyn/PO" Period="1"/></Set>
  <Set Name="Free"><Message Name="wyn/RT"/></Set>
  <Set Name="Old" Obsolete="true"><Message Name="jps/ET" Period="2"/></Set>
</predefinedmessagesets>)";

struct ComboCase {
  const char* name;
  std::vector<MSG> current;
  std::vector<std::wstring> texts;
  std::wstring selected;
  double period;
};

const ComboCase kCombos[] = {
    {"NothingIsNone", {}, {L"None", L"Fixed", L"Free"}, L"None", 1.0},
    {"AFixedSet", {M(L"wyn/RT", 1), M(L"wyn/PO", 1)}, {L"None", L"Fixed", L"Free"}, L"Fixed", 0.0},
    {"AFreeSetGivesItsPeriod", {M(L"wyn/RT", 0.5)}, {L"None", L"Fixed", L"Free"}, L"Free", 0.5},
    {"AnObsoleteSetThatMatchesIsListed", {M(L"jps/ET", 2)}, {L"None", L"Fixed", L"Free", L"Old"}, L"Old", 0.0},
    {"AnythingElseIsUserDefined", {M(L"wyn/SI", 0.2f), M(L"wyn/EV", 0.2f)},
     {L"None", L"User Defined", L"Fixed", L"Free"}, L"User Defined", 0.2f},
    {"UserPeriodsThatDifferGiveOne", {M(L"wyn/SI", 0.2f), M(L"wyn/EV", 5)},
     {L"None", L"User Defined", L"Fixed", L"Free"}, L"User Defined", 1.0},
};

class PortsMessageSetCombo : public ::testing::TestWithParam<ComboCase> {
 protected:
  PortsMessageSetCombo() { folder.Write("PredefinedMessageSets", kCatalog); }
  ferrox::test::DataFolder folder;
  ferrox::test::ComboRig rig;
};

TEST_P(PortsMessageSetCombo, SelectsTheEntryThatDescribesTheOutput) {
  const ComboCase& c = GetParam();
  CPredefinedMessageSets catalog;
  double period = -1;
  CReceiverPortBasePP::FillMessageSetCombo(rig.combo, c.current, period, catalog);
  EXPECT_EQ(rig.Texts(), c.texts);
  EXPECT_EQ(rig.Selected(), c.selected);
  EXPECT_DOUBLE_EQ(period, c.period);
  // Item data: None 0, User Defined 1, a set its catalog index above the kind.
  const std::vector<std::uintptr_t> data = rig.Data();
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data.front(), 0u);
  EXPECT_EQ(data.back() & 0xFFFF, 2u);
  EXPECT_EQ(data.back() >> 16, c.texts.back() == L"Old" ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsMessageSetCombo, ::testing::ValuesIn(kCombos),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortsBaudRateCombo, EveryRateInOrderWithTheCurrentSelected) {
  ferrox::test::ComboRig rig;
  CReceiverPortBasePP::FillBaudRateCombo(rig.combo, corvel::zqv::BAUD_115200);
  EXPECT_EQ(rig.Texts(), (std::vector<std::wstring>{L"300", L"600", L"1200", L"2400", L"4800", L"9600", L"19200",
                                                     L"38400", L"57600", L"115200", L"153600", L"230400", L"460800",
                                                     L"921600"}));
  EXPECT_EQ(rig.Selected(), L"115200");
  EXPECT_EQ(rig.Data()[13], 13u);
}

}  // namespace
