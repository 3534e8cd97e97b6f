// The value formats of the information rows: battery percent by model, battery values, sizes
// with their unit, uptimes, the PAC hint, the battery capacity fallbacks; and the report file's
// name, proposal and header.
#include <gtest/gtest.h>

#include "info_rig.h"
#include "support/temp_dir.h"
#include "tessanlib/receiver/ReceiverInfoReader.h"
#include "tessanlib/receiver/ReceiverInfoReport.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"

namespace {

using ferrox::sim::InfoTree;
using ferrox::test::InfoRig;
using tessanlib::info::Cell;
using tessanlib::info::CellText;

TEST(InfoFormats, BatteryPercentFollowsTheModelsRange) {
  const struct {
    const wchar_t* model;
    double volts;
    int percent;
  } cases[] = {
      {L"plc6", 3.675, 50}, {L"plc6", 3.3, 0},     {L"plc6", 4.2, 100},  {L"PLC4", 3.6, 40},
      {L"Arvex Q3", 4.05, 100}, {L"ARVEX_Q4", 7.3, 50}, {L"ARVEX_Q4", 6.4, 0}, {L"ARVEX_Q4", 8.2, 100},
  };
  ferrox::test::PtyRig rig;
  ferrox::sim::LoadInfoTree(rig.sim, InfoTree::Full);
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.model).toUtf8());
    rig.sim.SetValue(L"/par/rcv/model", c.model);
    CReceiverInfoReader reader(rig.receiver);
    EXPECT_EQ(reader.GetBatteryPercent(c.volts), c.percent) << c.volts;
  }
}

TEST(InfoFormats, ValuesSizesAndUptimes) {
  EXPECT_EQ(CReceiverInfoReader::FormatBattery(0.0, 50), L"0.00");
  EXPECT_EQ(CReceiverInfoReader::FormatBattery(7.85, 84), L"7.85 (84%)");
  const struct {
    std::int64_t bytes;
    const wchar_t* label;
    const wchar_t* value;
  } sizes[] = {
      {5ll << 30, L"Free Size, GB", L"5.00"},     {1048576, L"Free Size, KB", L"1024.00"},
      {1049600, L"Free Size, MB", L"1.00"},       {1024ll << 20, L"Free Size, MB", L"1024.00"},
      {(1025ll << 20) + 1024, L"Free Size, GB", L"1.00"}, {0, L"Free Size, KB", L"0.00"},
  };
  for (const auto& s : sizes) {
    Cell name, value;
    CReceiverInfoReader::FormatSize(tessanlib::info::IDS_FREE_SIZE, s.bytes, name, value);
    EXPECT_EQ(CellText(name), s.label) << s.bytes;
    EXPECT_EQ(CellText(value), s.value) << s.bytes;
  }
  EXPECT_EQ(CReceiverInfoReader::FormatUptime(pellard::CSystemTimeSpan(90061000)), L"1d 01:01:01");
  EXPECT_EQ(CReceiverInfoReader::FormatUptime(pellard::CSystemTimeSpan(3661000)), L"01:01:01");
}

TEST(InfoFormats, PacHintCapacityFallbacksAndTheFileName) {
  const struct {
    const char* what;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> set;  // value null: removed
    const char* shows;
    const char* hides;
  } cases[] = {
      {"user id below the PAC range on a KB32 board",
       {{L"/par/UserID", L"99999"}, {L"/par/rcv/ver/board", L"kb32_1.0"}},
       "  PAC = Go to \"Satellites -> L-Band\"\n    Original Value = PAC-7710-21\n", "PAC = PAC"},
      {"user id in the PAC range", {{L"/par/UserID", L"100000"}, {L"/par/rcv/ver/board", L"KB32_1.0"}},
       "  PAC = PAC-7710-21\n  Version", "Satellites"},
      {"no capacity: the charge level", {{L"/par/pwr/pb/bat/a/cap", nullptr}}, "Battery A, V = 3.85 (77%)\n", "(84%)"},
      {"neither: from the voltage", {{L"/par/pwr/pb/bat/a/cap", nullptr}, {L"/par/pwr/charge", nullptr}},
       "Battery A, V = 3.85 (73%)\n", "(77%)"},
      {"a battery without voltage", {{L"/par/pwr/bat/b", L"0.0"}}, "Battery B, V = 0.00\n", "0.00 ("},
      {"an unset clock", {{L"/par/dev/rtc/time", L"none"}, {L"/par/dev/rtc/valid", L"n"}}, "  RTC [x] = ??? ???\n",
       "RTC [v]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InfoRig rig(InfoTree::Full);
    for (const auto& [path, value] : c.set) {
      if (value) {
        rig.pty.sim.SetValue(path, value);
      } else {
        rig.pty.sim.RemoveValue(path);
      }
    }
    rig.Start();
    ASSERT_TRUE(rig.sink.WaitForPasses(1));
    const std::string shown = rig.sink.Shown();
    EXPECT_NE(shown.find(c.shows), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.hides), std::string::npos) << shown;
    EXPECT_EQ(rig.sink.FileName(), L"SIM0000042.txt");
  }
}

TEST(InfoWorker, AReceiverWithoutAnIdKeepsTheGeneralNameAndGoesOn) {
  InfoRig rig(InfoTree::Minimal);
  rig.pty.sim.RemoveValue(L"/par/rcv/id");
  rig.Start();
  ASSERT_TRUE(rig.sink.WaitForPasses(1));
  EXPECT_EQ(rig.sink.FileName(), L"info.txt");
  EXPECT_NE(rig.sink.Shown().find("Battery A, V"), std::string::npos);
  EXPECT_TRUE(rig.sink.Errors().empty());
}

TEST(InfoWorker, AStopEndsASlowCommandAtOnceAndIsNoError) {
  InfoRig rig(InfoTree::Full);
  ferrox::sim::Fault slow;
  slow.kind = ferrox::sim::Fault::Kind::Delay;
  slow.path = L"/par/rcv/uptime";
  slow.delayMs = 17000;
  rig.pty.sim.AddFault(slow);
  rig.Start();
  ASSERT_TRUE(rig.pty.sim.WaitForHeld(1));
  const std::uint64_t before = rig.pty.clock->NowMs();
  rig.Stop();
  EXPECT_EQ(rig.pty.clock->NowMs(), before);
  EXPECT_TRUE(rig.sink.Errors().empty());
  EXPECT_EQ(rig.sink.Passes(), 0u);
}

TEST(InfoReport, FileNamesProposalsAndTheHeader) {
  const struct {
    const wchar_t* id;
    const wchar_t* name;
  } names[] = {
      {L"SIM0000042", L"SIM0000042.txt"}, {L"../../etc/passwd", L"______etc_passwd.txt"},
      {L"a\\b:c*?", L"a_b_c__.txt"},      {L"", L"info.txt"},
      {L"   ", L"info.txt"},              {L"line\r\nbreak\x7F", L"line__break_.txt"},
      {L"..", L"__.txt"},                 {L"v1.2", L"v1.2.txt"},
  };
  for (const auto& n : names) EXPECT_EQ(tessanlib::info::ReportFileName(n.id), n.name);
  EXPECT_EQ(tessanlib::info::ProposedReportPath(L"", L"SIM.txt"), L"SIM.txt");
  EXPECT_EQ(tessanlib::info::ProposedReportPath(L"/home/u/reports/old.txt", L"SIM.txt"), L"/home/u/reports/SIM.txt");
  EXPECT_EQ(tessanlib::info::ReportHeader(pellard::CSystemTime(2024, 5, 17, 14, 20, 30)),
            L"// Created by Kestrival, Version 3.6.2, build 170189\r\n// Friday, May 17, 2024 2:20:30 PM\r\n\r\n");
  EXPECT_EQ(tessanlib::info::ReportHeader(pellard::CSystemTime(2024, 13, 40)),
            L"// Created by Kestrival, Version 3.6.2, build 170189\r\n// - -\r\n\r\n");
}

TEST(InfoReport, ACancelledOrFailedSaveLeavesNoFileAndTheOldOneWhole) {
  ferrox::test::PtyRig rig;
  ferrox::sim::LoadInfoTree(rig.sim, InfoTree::Full);
  ferrox::test::TempDir dir;
  const pellard::ustring path = dir.wide("report.txt");
  pellard::CEvent cancel;
  tessanlib::info::SaveReceiverReport(rig.receiver, cancel, path);
  const std::uintmax_t size = std::filesystem::file_size(dir / "report.txt");
  EXPECT_GT(size, 100u);
  cancel.Set();
  try {
    tessanlib::info::SaveReceiverReport(rig.receiver, cancel, path);
    ADD_FAILURE() << "a cancelled save went on";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1223u);
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "report.txt"), size);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_THROW(tessanlib::info::SaveReceiverReport(rig.receiver, cancel, dir.wide("gone/report.txt")),
               pellard::CStdException);
}

}  // namespace
