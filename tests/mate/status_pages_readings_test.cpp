// What the status pages read through the mate, against the simulated receiver over a
// pseudo-terminal: the message sets, the shortest period of a set, the antenna supply and input,
// the measurement intervals; and the letter names of the data-link report.
#include <gtest/gtest.h>

#include "pellard/exception.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/letters.h"
#include "support_sim/pty_rig.h"

namespace {

using corvel::CZqvReceiverMate;
using ferrox::test::PtyRig;

class StatusPagesReadings : public ::testing::Test {
 protected:
  PtyRig rig;
};

TEST_F(StatusPagesReadings, MessageSetsByFilterWithoutRtk) {
  for (const wchar_t* set : {L"def", L"rtk", L"user", L"def2"}) {
    rig.sim.AddMessageSet(set, {{L"wyn/RT", L"{1.00,0.00,0,0x0}"}});
  }
  std::vector<pellard::ustring> sets{L"stale"};
  rig.mate->GetMessageSets(sets, CZqvReceiverMate::SETS_DEFAULT);
  EXPECT_EQ(sets, (std::vector<pellard::ustring>{L"def", L"def2"}));
  rig.mate->GetMessageSets(sets, CZqvReceiverMate::SETS_OTHER);
  EXPECT_EQ(std::count(sets.begin(), sets.end(), L"user"), 1);
  EXPECT_EQ(std::count(sets.begin(), sets.end(), L"rtk"), 0);
  EXPECT_EQ(std::count(sets.begin(), sets.end(), L"def"), 0);
  EXPECT_NE(std::count(sets.begin(), sets.end(), L"wyn"), 0) << "every other child of /msg";
}

TEST_F(StatusPagesReadings, TheShortestPeriodOfASet) {
  rig.sim.AddMessageSet(L"def", {{L"wyn/RT", L"{0.00,0.00,0,0x0}"},     // no period: ignored
                                 {L"wyn/PO", L"{-1.00,0.00,0,0x0}"},    // ignored
                                 {L"wyn/SI", L"{0.33,0.00,0,0x0}"},
                                 {L"wyn/PG", L"{2.00,0.00,0,0x0}"}});
  EXPECT_EQ(rig.mate->GetShortestMessagePeriod(L"/msg/def", 0.0), 300) << "330 ms rounded down to 300";
  // Once "list,/msg" has filled the parameter cache, the set's listing comes from the cache,
  // nested by family ("{wyn={RT,PO,SI,PG}}"), and reads the same.
  std::vector<pellard::ustring> sets;
  rig.mate->GetMessageSets(sets, CZqvReceiverMate::SETS_DEFAULT);
  rig.Take();
  EXPECT_EQ(rig.mate->GetShortestMessagePeriod(L"/msg/def", 0.0), 300);
  const auto sent = rig.Take();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), L"list,/msg/def"), 0) << "answered from the cache";
  EXPECT_EQ(std::count(sent.begin(), sent.end(), L"print,/msg/def/wyn/SI"), 1);
  rig.sim.AddMessageSet(L"empty", {{L"wyn/RT", L"{0.00,0.00,0,0x0}"}});
  EXPECT_EQ(rig.mate->GetShortestMessagePeriod(L"/msg/empty", 0.0), 5000) << "none has a period: 5 s";
  const std::pair<double, int> given[] = {{0.5, 500}, {0.0499, 50}, {0.01, 50}, {0.1299, 100}, {7.0, 5000},
                                          {86400.0, 5000}, {1.0, 1000}};
  rig.Take();
  for (const auto& [seconds, ms] : given) EXPECT_EQ(rig.mate->GetShortestMessagePeriod(L"/msg/def", seconds), ms) << seconds;
  EXPECT_TRUE(rig.Take().empty()) << "a given period asks nothing";
}

TEST_F(StatusPagesReadings, AntennaSupplyAndInputAndIntervalsThroughTheBytes) {
  const std::pair<const wchar_t*, int> supply[] = {{L"off", 0}, {L"normal", 1}, {L"overload", 2}, {L"nooverload", 3}};
  for (const auto& [text, value] : supply) {
    rig.sim.SetValue(L"/par/ant/rcv/dc", text);
    rig.sim.SetValue(L"/par/ant/hd/dc", text);
    EXPECT_EQ(rig.mate->PrintAntRcvDc(), value) << text;
    EXPECT_EQ(rig.mate->PrintAntHdDc(), value) << text;
  }
  const std::pair<const wchar_t*, corvel::zqv::Antenna::EAntenna> inputs[] = {
      {L"int", corvel::zqv::Antenna::INTERNAL}, {L"ext", corvel::zqv::Antenna::EXTERNAL}, {L"both", corvel::zqv::Antenna::AUTO}};
  for (const auto& [text, value] : inputs) {
    rig.sim.SetValue(L"/par/ant/curinp", text);
    EXPECT_EQ(rig.mate->PrintAntCurinp(), value) << text;
  }
  rig.sim.SetValue(L"/par/raw/msint", L"100");
  rig.sim.SetValue(L"/par/pos/msint", L"2000");
  rig.sim.SetValue(L"/par/raw/ionodet", L"on");
  rig.sim.SetValue(L"/par/pos/rtk/asp", L"off");
  rig.Take();
  EXPECT_EQ(rig.mate->GetRawMeasurementInterval(), 100);
  EXPECT_EQ(rig.mate->GetPosMeasurementInterval(), 2000);
  EXPECT_TRUE(rig.mate->PrintRawIonodet());
  EXPECT_FALSE(rig.mate->PrintPosRtkAsp());
  const auto log = rig.Take();
  for (const wchar_t* c : {L"print,raw/msint", L"print,pos/msint", L"print,raw/ionodet", L"print,pos/rtk/asp"}) {
    EXPECT_NE(std::find(log.begin(), log.end(), c), log.end()) << c;
  }
  // The supply is asked afresh every time.
  rig.Take();
  rig.mate->PrintAntRcvDc();
  rig.mate->PrintAntRcvDc();
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,ant/rcv/dc", L"print,ant/rcv/dc"}));
  rig.sim.SetValue(L"/par/raw/ionodet", L"maybe");
  EXPECT_THROW(rig.mate->Get<bool>(corvel::mate::P::IonoScintillationDetection), pellard::CCommException);
}

TEST(ExtAntennaStatus, DisplayNamesAndAnOutOfRangeValueAsOff) {
  using W = corvel::zqv::CExtAntennaStatusWrapper;
  using E = corvel::zqv::ExtAntennaStatus::EExtAntennaStatus;
  const std::pair<int, const wchar_t*> names[] = {{0, L"Off"}, {1, L"Normal"}, {2, L"Overload"}, {3, L"No Overload"},
                                                  {9, L"Off"}, {-1, L"Off"}};
  for (const auto& [value, name] : names) EXPECT_EQ(W(static_cast<E>(value)).GetDisplayName(), name) << value;
}

TEST(DataLinkLetters, UnknownLettersShowThemselves) {
  EXPECT_EQ(corvel::zqv::PortLetterTable('A'), L"A");
  EXPECT_EQ(corvel::zqv::DataFormatToString('R'), L"R");
  EXPECT_EQ(corvel::zqv::PortLetterTable('\0'), L"");
}

}  // namespace
