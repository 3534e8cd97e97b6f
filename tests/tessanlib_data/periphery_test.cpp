// The periphery registry: receiver masks and their ports, communication profiles.
#include "tessanlib/periphery.h"

#include <gtest/gtest.h>

#include "support/data_folder.h"

namespace {

using corvel::zqv::EDev;
using ferrox::test::DataFolder;

// The mask "WQ*" stands before the exact "wq7" so that order decides, the profile GPRS is split
// over two AdvComm elements, and apn occurs twice within it.
constexpr const char* kPeripheryFile = R"(<periphery>
  <Receivers>
    <Receiver Name="WQ*"><Ports><Port Name="dev/ser/c"/><Port Name="dev/nothing"/></Ports>
      <Ports><Port Name="dev/ser/d"/></Ports></Receiver>
    <Receiver Name="wq7"><Ports><Port Name="dev/ser/a"/></Ports></Receiver>
    <Receiver Name="Bare"/>
  </Receivers>
  <Unknown><Receiver Name="Hidden"/></Unknown>
  <AdvComm>
    <Profile Name="GPRS">
      <Param Name="apn" XLATE_FriendlyName="Access point name" Attr="readonly"/>
      <!-- a comment is no entry and ends nothing -->
      <Anything Name="user" XLATE_FriendlyName="User name" Attr="READONLY"/>
      <Param Name="pass" Attr="ReadOnly!"/>
      <Param Name="apn" XLATE_FriendlyName="Second apn"/>
    </Profile>
  </AdvComm>
  <AdvComm><Profile Name="GPRS"><Param Name="dial" Attr="ReadOnly"/></Profile><Profile Name="Empty"/></AdvComm>
</periphery>)";

class TessanDataPeriphery : public testing::Test {
 protected:
  TessanDataPeriphery() { folder.Write("Periphery", kPeripheryFile); }
  DataFolder folder;
};

TEST_F(TessanDataPeriphery, TheFirstMatchingMaskWinsAndOnlyTheFirstPortsCount) {
  CPeripheryRegistry registry;
  CPeripheryRegistry::Receiver receiver;
  // wq7 fits both entries, and the letter case of the mask does not matter. The wildcard wins
  // because it comes first, although the later name is exact.
  ASSERT_TRUE(registry.MatchReceiver(L"wq7", receiver));
  EXPECT_EQ(receiver.name, L"WQ*");
  // An unknown port name keeps its place as DEV_NULL, so the list has two entries; dev/ser/d in
  // the second Ports element is not read.
  EXPECT_EQ(receiver.ports, (std::vector<EDev>{corvel::zqv::DEV_SER_C, corvel::zqv::DEV_NULL}));
  ASSERT_TRUE(registry.MatchReceiver(L"Bare", receiver));
  // The receiver still holds two ports from the match before, so a record without Ports must clear
  // them.
  EXPECT_TRUE(receiver.ports.empty());
  EXPECT_FALSE(registry.MatchReceiver(L"Hidden", receiver));
  EXPECT_FALSE(registry.MatchReceiver(nullptr, receiver));
}

TEST_F(TessanDataPeriphery, ProfilesJoinSkipCommentsAndMarkReadOnlyInAnyCase) {
  CPeripheryRegistry registry;
  std::vector<CPeripheryRegistry::ProfileEntry> entries;
  // The five entries come from both GPRS profiles in file order. An entry's element name does not
  // matter, as "Anything" shows, and the repeated apn stays in the list as its own row.
  ASSERT_TRUE(registry.GetPorts(L"GPRS", entries));
  struct Row {
    const wchar_t* name;
    const wchar_t* friendly;
    bool readOnly;
  } expected[] = {{L"apn", L"Access point name", true},
                  {L"user", L"User name", true},
                  {L"pass", L"", false},
                  {L"apn", L"Second apn", false},
                  {L"dial", L"", true}};
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].name) << i;
    EXPECT_EQ(entries[i].friendlyName, expected[i].friendly) << i;
    EXPECT_EQ(entries[i].readOnly, expected[i].readOnly) << i;
  }
  // A profile without entries is still found: the answer is true and the list is emptied of the
  // five rows.
  EXPECT_TRUE(registry.GetPorts(L"Empty", entries));
  EXPECT_TRUE(entries.empty());
}

TEST_F(TessanDataPeriphery, MissesAnswerAsSaid) {
  CPeripheryRegistry registry;
  CPeripheryRegistry::ProfileEntry entry{L"x", L"y", true};
  ASSERT_TRUE(registry.FindPort(L"GPRS", L"apn", entry));
  EXPECT_EQ(entry.friendlyName, L"Access point name");  // the first of that name
  // Profile and entry names must match in case, unlike receiver masks: "APN" and "gprs" both miss.
  struct Miss {
    const wchar_t* profile;
    const wchar_t* entry;
  } misses[] = {
      {L"GPRS", L"APN"}, {L"GPRS", L"none"}, {L"gprs", L"apn"}, {L"Nothing", L"apn"}, {nullptr, nullptr}};
  for (const Miss& m : misses) {
    // Refilled for each case, so that the checks show each miss clearing the entry.
    entry = {L"x", L"y", true};
    EXPECT_FALSE(registry.FindPort(m.profile, m.entry, entry));
    EXPECT_TRUE(entry.name.empty());
    EXPECT_TRUE(entry.friendlyName.empty());
    EXPECT_FALSE(entry.readOnly);
  }
  std::vector<CPeripheryRegistry::ProfileEntry> entries(2);
  EXPECT_FALSE(registry.GetPorts(L"gprs", entries));
  EXPECT_TRUE(entries.empty());
}

}  // namespace
