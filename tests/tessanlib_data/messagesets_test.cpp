// The predefined message sets as read from their file.
#include "tessanlib/messagesets.h"

#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "support/locale_guard.h"

namespace {

using corvel::zqv::MSG;
using corvel::zqv::MSG_SCHEDULE;
using ferrox::test::DataFolder;

// The set covers what the reader tolerates: a hex or octal prefix in Flags, text that is no
// number, missing or empty names, element names in lower case, and a set name given twice. For
// junk, "z", "fast" and "x" read as 0, while " 2.5s" gives 2.5, since reading skips the leading
// space and stops at the s.
constexpr const char* kMessagesetsFile = R"(<predefinedmessagesets>
  <Set Name="Numbers">
    <Message Name="hex" Flags="0x10"/>
    <Message Name="octal" Flags="010"/>
    <Message Name="decimal" Flags="10" Period="0.5" Phase="0.25" Count="3"/>
    <Message Name="junk" Flags="z" Period="fast" Count="x" Phase=" 2.5s"/>
    <Message Name="" Period="9"/>
    <Message Period="9"/>
    <message Name="lower" Count="-4"/>
  </Set>
  <Set Name="" ><Message Name="a"/></Set>
  <Set><Message Name="a"/></Set>
  <Set Name="Groups" Obsolete="false">
    <Message Name="b" MandatoryGroup="2"/>
    <Message Name="a" MandatoryGroup="2"/>
    <Message Name="c" MandatoryGroup="1"/>
    <Message Name="d" MandatoryGroup=""/>
  </Set>
  <Set Name="groups"><Message Name="x"/></Set>
  <Set Name="Groups"><Message Name="second"/></Set>
  <Other Name="Not a set"/>
</predefinedmessagesets>)";

// The folder is written when the fixture is built, so the file is in place before a test body
// makes its registry.
class TessanDataMessageSets : public testing::Test {
 protected:
  TessanDataMessageSets() { folder.Write("PredefinedMessageSets", kMessagesetsFile); }
  DataFolder folder;
};

TEST_F(TessanDataMessageSets, NamesInOrderWithTheirObsoleteMark) {
  CPredefinedMessageSets sets;
  // The stale entry must be gone afterwards: GetSetNames replaces the list instead of adding to
  // it.
  std::vector<std::pair<pellard::ustring, bool>> names{{L"stale", true}};
  sets.GetSetNames(names);
  // "Groups" is marked obsolete although its attribute says "false", so that text does not switch
  // the mark off. The sets without a name and the second "Groups" are missing, while "groups"
  // counts as another name.
  const std::vector<std::pair<pellard::ustring, bool>> expected = {
      {L"Numbers", false}, {L"Groups", true}, {L"groups", false}};
  EXPECT_EQ(names, expected);
}

TEST_F(TessanDataMessageSets, NumbersAsCReadsThem) {
  ferrox::test::CommaLocale comma;  // a comma-decimal desktop reads the same
  ASSERT_TRUE(comma.active());
  CPredefinedMessageSets sets;
  std::vector<MSG> messages;
  ASSERT_TRUE(sets.FindSetMessages(L"Numbers", messages));
  // The arguments run period, phase, count, flags. The two messages without a usable name leave no
  // entry.
  const std::vector<MSG> expected = {
      {L"hex", MSG_SCHEDULE(0, 0, 0, 16)},
      {L"octal", MSG_SCHEDULE(0, 0, 0, 8)},
      {L"decimal", MSG_SCHEDULE(0.5f, 0.25f, 3, 10)},
      {L"junk", MSG_SCHEDULE(0, 2.5f, 0, 0)},
      {L"lower", MSG_SCHEDULE(0, 0, -4, 0)},
  };
  EXPECT_EQ(messages, expected);
}

TEST_F(TessanDataMessageSets, GroupsAndTheFirstOfARepeatedName) {
  CPredefinedMessageSets sets;
  std::vector<MSG> messages;
  // Index 1 counts kept sets, so the nameless ones take no number.
  ASSERT_TRUE(sets.GetSetMessages(1, messages));
  ASSERT_EQ(messages.size(), 4u);  // "Groups" as first read
  EXPECT_EQ(messages[0].name, L"b");
  ASSERT_TRUE(sets.FindSetMessages(L"groups", messages));
  EXPECT_EQ(messages, (std::vector<MSG>{{L"x", MSG_SCHEDULE()}}));
}

TEST_F(TessanDataMessageSets, DefaultPeriodReplacesOnlyZero) {
  CPredefinedMessageSets sets;
  std::vector<MSG> messages;
  // hex has no period and gets 1.0, while decimal keeps its 0.5. The plain call afterwards shows 0
  // again, so the default is not stored in the set.
  ASSERT_TRUE(sets.GetSetMessages(0, 1.0, messages));
  EXPECT_EQ(messages[0].schedule.period, 1.0f);
  EXPECT_EQ(messages[2].schedule.period, 0.5f);
  ASSERT_TRUE(sets.GetSetMessages(0, messages));
  EXPECT_EQ(messages[0].schedule.period, 0.0f);
}

TEST_F(TessanDataMessageSets, MissesLeaveTheListAlone) {
  CPredefinedMessageSets sets;
  const std::vector<MSG> kept = {{L"kept", MSG_SCHEDULE()}};
  std::vector<MSG> messages = kept;
  EXPECT_FALSE(sets.FindSetMessages(L"numbers", messages));
  EXPECT_FALSE(sets.FindSetMessages(nullptr, messages));
  EXPECT_FALSE(sets.GetSetMessages(3, messages));
  EXPECT_FALSE(sets.GetSetMessages(-1, messages));
  EXPECT_FALSE(sets.GetSetMessages(-1, 1.0, messages));
  EXPECT_EQ(messages, kept);
}

}  // namespace
