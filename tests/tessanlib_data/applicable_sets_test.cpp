// The message sets a receiver can produce, asked of the simulated receiver over a pty: the
// "list,/msg/<name>" commands it gets, in order, and the sets that come back.
#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "rcvlib/mate/mate.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/messagesets.h"

namespace {

using ferrox::test::DataFolder;

// The commands the simulated receiver got, without the end markers of multi-line replies.
std::vector<std::wstring> Commands(const ferrox::sim::CSimReceiver& sim) {
  std::vector<std::wstring> texts;
  for (const auto& record : sim.GetLog()) {
    if (record.tag.rfind("etx?", 0) != 0) texts.push_back(record.text);
  }
  return texts;
}

std::vector<pellard::ustring> Names(const CPredefinedMessageSets::MessageSet& set) {
  std::vector<pellard::ustring> names;
  for (const auto& m : set.messages) names.push_back(m.name);
  return names;
}

constexpr const char* kApplicableSetsFile = R"(<PredefinedMessageSets>
  <Set Name="Plain">
    <Message Name="wyn/RT" Period="0.5"/>
    <Message Name="wyn/NOPE"/>
    <Message Name="nmea/GGA"/>
  </Set>
  <Set Name="Grouped" Obsolete="">
    <Message Name="wyn/PG" MandatoryGroup="1"/>
    <Message Name="aaa/none" MandatoryGroup="1"/>
    <Message Name="rtcm3/1006" MandatoryGroup="2"/>
    <Message Name="rtcm3/9999"/>
  </Set>
  <Set Name="Unmet">
    <Message Name="zzz/none" MandatoryGroup="1"/>
    <Message Name="yyy/none" MandatoryGroup="1"/>
    <Message Name="wyn/ET"/>
  </Set>
  <Set Name="Unknown messages">
    <Message Name="q/1"/>
    <Message Name="q/2"/>
  </Set>
  <Set Name="Injected"><Message Name="wyn/RT;set,reset,yes"/></Set>
</PredefinedMessageSets>)";

// The catalog of kFile (or none) and a mate on the simulated receiver, its log cleared.
class TessanDataApplicableSets : public testing::Test {
 protected:
  std::vector<CPredefinedMessageSets::MessageSet> Ask(bool withFile = true) {
    if (withFile) folder.Write("PredefinedMessageSets", kApplicableSetsFile);
    const CPredefinedMessageSets catalog;
    rig.sim.ClearLog();
    return catalog.GetApplicableSets(mate);
  }

  DataFolder folder;
  ferrox::test::PtyRig rig;
  corvel::CZqvReceiverMate mate{rig.receiver, 0, 5};
};

TEST_F(TessanDataApplicableSets, AsksTheReceiverNameByNameAndReducesTheSets) {
  const std::vector<CPredefinedMessageSets::MessageSet> sets = Ask();

  // Groups first, in group order and name order up to the first known name; then every message
  // of a set whose groups are met. A name the receiver knows is kept in its parameter cache from
  // its first listing, so asking again does not reach the receiver; unknown names are asked again.
  // The name that would add a command of its own is never sent.
  const std::vector<std::wstring> expected = {
      L"list,/msg/wyn/RT",   L"list,/msg/wyn/NOPE",   L"list,/msg/nmea/GGA",    // Plain
      L"list,/msg/aaa/none", L"list,/msg/wyn/PG",     L"list,/msg/rtcm3/1006",  // Grouped: groups 1, 2
      L"list,/msg/aaa/none", L"list,/msg/rtcm3/9999",                           // Grouped: messages
      L"list,/msg/yyy/none", L"list,/msg/zzz/none",                             // Unmet: group 1
      L"list,/msg/q/1",      L"list,/msg/q/2",                                  // Unknown messages
  };
  EXPECT_EQ(Commands(rig.sim), expected);

  ASSERT_EQ(sets.size(), 4u);
  EXPECT_EQ(sets[0].name, L"Plain");
  EXPECT_EQ(Names(sets[0]), (std::vector<pellard::ustring>{L"wyn/RT", L"nmea/GGA"}));
  EXPECT_EQ(sets[0].messages[0].schedule.period, 0.5f);
  EXPECT_EQ(sets[1].name, L"Grouped");
  EXPECT_TRUE(sets[1].obsolete);
  EXPECT_EQ(Names(sets[1]), (std::vector<pellard::ustring>{L"wyn/PG", L"rtcm3/1006"}));
  EXPECT_EQ(sets[1].mandatoryGroups.size(), 2u);
  EXPECT_EQ(sets[2].name, L"Unknown messages");
  EXPECT_TRUE(sets[2].messages.empty());
  EXPECT_EQ(sets[3].name, L"Injected");
  EXPECT_TRUE(sets[3].messages.empty());
  EXPECT_EQ(rig.sim.GetValue(L"/par/reset"), std::optional<std::wstring>(L"no"));
}

TEST_F(TessanDataApplicableSets, AnEmptyCatalogAsksNothing) {
  EXPECT_TRUE(Ask(false).empty());
  EXPECT_TRUE(Commands(rig.sim).empty());
}

TEST_F(TessanDataApplicableSets, ARefusingReceiverMakesGroupedSetsInapplicable) {
  ferrox::sim::Fault refuse;
  refuse.kind = ferrox::sim::Fault::Kind::Error;
  refuse.path = L"/msg";
  rig.sim.AddFault(refuse);
  const std::vector<CPredefinedMessageSets::MessageSet> sets = Ask();
  ASSERT_EQ(sets.size(), 3u);
  for (const auto& set : sets) {
    EXPECT_TRUE(set.mandatoryGroups.empty()) << set.name.toUtf8();
    EXPECT_TRUE(set.messages.empty()) << set.name.toUtf8();
  }
}

}  // namespace
