// The Lirven (AW435): its own power levels, no cellular path, the handheld's port only, and the
// real driver against the simulated AW435 on a pty, on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arwest/arwest_rig.h"
#include "support/win_code.h"

namespace {

using ferrox::test::ArWestState;
using ferrox::test::LirvenRig;
using ferrox::test::OptionTexts;
using ferrox::test::ValueText;

// The maps limit the levels in dBm, while the options read in mW. 33 dBm is about 2000 mW, so the
// first row stops at 2000 and the second item's 45 does not raise it. 26 dBm is about 400 mW,
// under the smallest level, so no option stays. In the third row the item without a third field
// leaves every level, although the other item says 30.
TEST(LirvenRead, ThePowerLimitOfTheMapLeavesItsLevels) {
  struct Case {
    std::vector<std::string> map;
    std::vector<std::wstring> powers;
  };
  const std::vector<std::wstring> all{L"500",  L"630",  L"800",   L"1000",  L"1300",  L"1600",  L"2000",
                                      L"2500", L"3200", L"4000",  L"5000",  L"6300",  L"8000",  L"10000",
                                      L"13000", L"16000", L"20000", L"25000", L"32000"};
  const Case cases[] = {
      {{"1,x,33", "5,x,45"}, {L"500", L"630", L"800", L"1000", L"1300", L"1600", L"2000"}},
      {{"1,x,26"}, {}},
      {{"1,x", "5,x,30"}, all},
  };
  for (const Case& c : cases) {
    LirvenRig rig("AW435", ArWestState("aw435", c.map));
    const std::size_t mark = rig.Mark();
    const auto set = rig.Read();
    EXPECT_EQ(OptionTexts(*set->GetItemById(L"Power, mW")), c.powers) << c.map[0];
    EXPECT_FALSE(set->GetItemById(L"Mode"));
    EXPECT_EQ(rig.ReceivedSince(mark).find("LINK RFSW"), std::string::npos) << "no path mode";
    // The value is the radio's code for the rate, not the rate itself: in the write test below,
    // code 9 stands for 115200 baud.
    EXPECT_EQ(ValueText(set, L"Baud Rate, baud"), L"4");
    EXPECT_EQ(ValueText(set, L"Flow Control"), L"2");
  }
}

TEST(LirvenRead, TheSpacingsCarryTheirUnitAndTheRadiosCode) {
  LirvenRig rig("AW435");
  const auto set = rig.Read();
  const auto spacing = set->GetItemById(L"Spacing, kHz");
  ASSERT_TRUE(spacing);
  EXPECT_EQ(OptionTexts(*spacing), (std::vector<std::wstring>{L"25 kHz", L"12.5 kHz"}));
  // Marked after the read, so that the search below sees only what the write sends.
  const std::size_t mark = rig.Mark();
  ASSERT_TRUE(set->GetItemById(L"Spacing, kHz")->SetValue(pellard::Variant::Int(1), pellard::LCID_EN_US));
  rig.Write(set);
  EXPECT_NE(rig.ReceivedSince(mark).find("LINK SPACE 1\r\n"), std::string::npos);
}

// The cancel arrives while nothing runs. If it stayed pending, the read after it would end early
// instead of bringing the power back.
TEST(LirvenRead, AStaleCancelDoesNotFailTheNextRead) {
  LirvenRig rig("AW435");
  rig.driver->Cancel();
  const auto set = rig.Read();
  EXPECT_EQ(ValueText(set, L"Power, mW"), L"33");
}

TEST(LirvenWrite, TheHostFollowsTheRateAndNoPathModeIsSent) {
  LirvenRig rig("AW435");
  const auto set = rig.Read();
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(9), pellard::LCID_EN_US));
  const std::size_t mark = rig.Mark();
  rig.Write(set);
  const std::string sent = rig.ReceivedSince(mark);
  EXPECT_EQ(sent.find("LINK RFSW"), std::string::npos);
  EXPECT_NE(sent.find("MPORT RATE 9\r\n"), std::string::npos);
  EXPECT_NE(sent.find("DPORT RATE 0\r\n"), std::string::npos);
  // The host side of the line has to change speed together with the radio, or the two could no
  // longer talk after the write.
  EXPECT_EQ(rig.modem.Wire().HostRate(), 115200u);
  // Looks at the saved values, not the current ones: the new rate must also have been stored.
  EXPECT_EQ(rig.Radio().SavedValues().at("MPORT RATE"), "9");
}

TEST(LirvenPaths, ThereIsNoCellularModule) {
  LirvenRig rig("AW435");
  EXPECT_FALSE(rig.driver->HasSecondaryModem());
  const std::size_t mark = rig.Mark();
  // Starts as true, so the check passes only if SwitchToSecondary really returns false.
  bool switched = true;
  rig.clock->Idle([&] { switched = rig.driver->SwitchToSecondary(); });
  EXPECT_FALSE(switched);
  EXPECT_TRUE(rig.driver->SwitchToPrimary());
  // Covers both calls above: the refused switch and the accepted return to the primary send no
  // byte.
  EXPECT_EQ(rig.ReceivedSince(mark), "");
}

TEST(LirvenFunctions, BothArWestFunctionsAreOffered) {
  LirvenRig rig("AW435");
  std::shared_ptr<corvel::IPropertySet> list;
  // With three null pointers the call runs no function but returns the list, keyed by function
  // name.
  rig.clock->Idle([&] { list = rig.driver->EscapeFunction(nullptr, nullptr, nullptr); });
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->GetItemById(L"UploadCCXFile"));
  EXPECT_TRUE(list->GetItemById(L"BootConfiguration"));
}

}  // namespace
