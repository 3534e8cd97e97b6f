// The rows the information list shows for each simulated receiver, read by the worker over a
// pseudo-terminal: headings only above rows, one blank row between groups, the operating system
// rows only with an application processor, "Not Ready" while its core boots, the "Original
// Value" rows, and values that change while the list is open.
#include <gtest/gtest.h>

#include "info_rig.h"

namespace {

using ferrox::sim::InfoTree;
using ferrox::test::InfoRig;

std::string FirstPass(InfoRig& rig) {
  rig.Start();
  EXPECT_TRUE(rig.sink.WaitForPasses(1));
  EXPECT_TRUE(rig.sink.Errors().empty());
  return rig.sink.Shown();
}

std::string FirstPass(InfoTree tree) {
  InfoRig rig(tree);
  return FirstPass(rig);
}

const char* const kFull =
    "Receiver\n"
    "  Name = PLC6\n"
    "  Firmware Version = 4.2.1 Jan,15,2024\n"
    "  Vendor = Brenlow\n"
    "  Uptime = 1d 01:01:01\n"
    "\n"
    "GNSS Board\n"
    "  Model = MBS\n"
    "    Original Value = PLC6\n"
    "  Id = SIM0000042\n"
    "  Serial Number = 00042\n"
    "    Original Value = SIM 00042\n"
    "  PAC = PAC-7710-21\n"
    "  Version = MBS_3.0\n"
    "  Hardware Version = 2\n"
    "  Temperature, \u00B0C = 41.2\n"
    "\n"
    "Aux Board\n"
    "  Firmware Version = 1.4.0\n"
    "  Hardware Version = 3\n"
    "\n"
    "Power Board\n"
    "  Firmware Version = 2.0.7\n"
    "  Hardware Version = 5\n"
    "\n"
    "Linux\n"
    "  Version = 5.10.1\n"
    "  Build Number = 1207\n"
    "\n"
    "HIMU (Level & Compass)\n"
    "  Firmware Version = 1.12\n"
    "  Hardware Version = B\n"
    "  Serial Number = HM-0031\n"
    "\n"
    "IMU\n"
    "  Firmware Version = N/A\n"
    "  PCB Revision = 3\n"
    "\n"
    "Cell Modem\n"
    "  Firmware Version = M0.9.3\n"
    "  IMEI = 356938035643809\n"
    "\n"
    "CPU\n"
    "  Frequency, MHz = 996\n"
    "  Load, % = 12\n"
    "  Temperature, \u00B0C = 47\n"
    "  Core 0\n"
    "    Mode = smp\n"
    "    State = run\n"
    "    Boot Hash [v] = 9f2c41aa\n"
    "    Boot Timestamp = 2024-01-15 08:00:00\n"
    "  Core 1\n"
    "    Mode = amp\n"
    "    State = run\n"
    "    Boot Hash [v] = 77d0e3b5\n"
    "    Boot Timestamp = 2024-01-15 08:00:01\n"
    "  Core 2\n"
    "    Mode = smp\n"
    "    State = run\n"
    "    Boot Hash [x] = c0ffee02\n"
    "    Boot Timestamp = 2024-01-15 08:00:02\n"
    "  Core 3\n"
    "    Mode = smp\n"
    "    State = halt\n"
    "    Boot Hash [v] = c0ffee03\n"
    "    Boot Timestamp = 2024-01-15 08:00:03\n"
    "\n"
    "RAM Size, KB = 524288\n"
    "\n"
    "Device Storage\n"
    "  Physical Size, GB = 14.90\n"
    "  Available Size, GB = 13.97\n"
    "  Free Size, GB = 5.00\n"
    "\n"
    "Battery A, V = 3.85 (84%)\n"
    "Battery B, V = 3.67 (50%)\n"
    "External Battery Pack, V = 7.30 (100%)\n"
    "Power Supply, V = 12.10\n"
    "Power Board, V = 3.30\n"
    "DC-DC Converter, V = 5.02\n"
    "\n"
    "Date & Time\n"
    "  UTC = 5/17/2024 10:20:31 AM\n"
    "  RTC [v] = 5/17/2024 10:20:30 AM\n";

TEST(InfoShownRows, AFullReceiverShowsEveryGroup) {
  EXPECT_EQ(FirstPass(InfoTree::Full), kFull);
}

TEST(InfoShownRows, AMinimalReceiverShowsNoHeadingWithoutRowsAndOneBlankRowBetweenGroups) {
  EXPECT_EQ(FirstPass(InfoTree::Minimal),
            "Receiver\n"
            "  Name = PLC6\n"
            "  Firmware Version = 4.2.1 Jan,15,2024\n"
            "  Vendor = Brenlow\n"
            "  Uptime = 1d 01:01:01\n"
            "\n"
            "GNSS Board\n"
            "  Model = MBS\n"
            "    Original Value = PLC6\n"
            "  Id = SIM0000042\n"
            "  Serial Number = 00042\n"
            "    Original Value = SIM 00042\n"
            "  Version = MBS_3.0\n"
            "  Hardware Version = 2\n"
            "  Temperature, \u00B0C = 41.2\n"
            "\n"
            "CPU\n"
            "  Frequency, MHz = 996\n"
            "  Load, % = 12\n"
            "\n"
            "RAM Size, KB = 524288\n"
            "\n"
            "Device Storage\n"
            "  Physical Size, GB = 14.90\n"
            "  Available Size, GB = 13.97\n"
            "  Free Size, GB = 5.00\n"
            "\n"
            "Battery A, V = 3.85 (73%)\n"
            "Power Supply, V = 12.10\n"
            "Power Board, V = 3.30\n"
            "DC-DC Converter, V = 5.02\n"
            "\n"
            "Date & Time\n"
            "  UTC = 5/17/2024 10:20:31 AM\n"
            "  RTC [v] = 5/17/2024 10:20:30 AM\n");
}

// Parts of the list per receiver: what it must show and what it must not.
TEST(InfoShownRows, GroupsFollowTheReceiversUnitsAndProcessor) {
  const struct {
    const char* what;
    InfoTree tree;
    const wchar_t* removed;  // a further parameter the receiver lacks
    const char* shows;
    const char* hides;
  } cases[] = {
      {"booting core", InfoTree::CoreBooting, nullptr,
       "Linux\n  Version = Not Ready\n  Build Number = Not Ready\n",
       "Physical Size, GB"},
      {"booting core, storage", InfoTree::CoreBooting, nullptr,
       "Device Storage\n  Physical Size, KB = Not Ready\n  Available Size, KB = Not Ready\n"
       "  Free Size, KB = Not Ready\n",
       "5.10.1"},
      {"no application processor", InfoTree::Full, L"/dev/icomm_loc",
       "Power Board\n  Firmware Version = 2.0.7\n  Hardware Version = 5\n\nHIMU (Level & Compass)\n", "Linux"},
      {"no application processor, storage", InfoTree::Full, L"/dev/icomm_loc", "  Free Size, GB = 5.00\n",
       "Not Ready"},
      {"blade", InfoTree::BladeImu, nullptr,
       "\nIMU\n  Firmware Version\n    Blade = 17\n  PCB Revision\n    Blade = 2\n\nCell Modem\n", "N/A"},
      {"blade and body", InfoTree::BladeBodyImu, nullptr,
       "\nIMU\n  Firmware Version\n    Blade = 17\n    Body = 9\n  PCB Revision\n    Blade = 2\n    Body = 1\n\n",
       "Frame"},
      {"three units", InfoTree::AllImus, nullptr,
       "\nIMU\n  Firmware Version\n    Blade = 17\n    Body = 9\n    Frame = N/A\n  PCB Revision\n"
       "    Blade = 2\n    Body = 1\n    Frame = 4\n\n",
       "PCB Revision = 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InfoRig rig(c.tree);
    if (c.removed) rig.pty.sim.RemoveValue(c.removed);
    const std::string shown = FirstPass(rig);
    EXPECT_NE(shown.find(c.shows), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.hides), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\n\n\n"), std::string::npos) << "two blank rows in a row";
  }
}

TEST(InfoShownRows, ABootedCoreFillsTheNotReadyRowsAtTheNextPass) {
  InfoRig rig(InfoTree::CoreBooting);
  const std::string booting = FirstPass(rig);
  const std::size_t rows = rig.sink.Rows().size();
  rig.pty.sim.SetValue(L"/par/dev/core/1/state", L"run");
  ASSERT_TRUE(rig.NextPass(1));
  const std::string running = rig.sink.Shown();
  EXPECT_NE(running.find("Linux\n  Version = 5.10.1\n  Build Number = 1207\n"), std::string::npos) << running;
  EXPECT_NE(running.find("  Physical Size, GB = 14.90\n"), std::string::npos) << running;
  EXPECT_EQ(rig.sink.Rows().size(), rows) << "the rows stay";
  EXPECT_NE(booting, running);
}

TEST(InfoShownRows, AValueChangedWhileOpenShowsAtTheNextPassAndTheRowsStay) {
  InfoRig rig(InfoTree::Full);
  EXPECT_EQ(FirstPass(rig), kFull);
  rig.pty.sim.SetValue(L"/par/pwr/ext", L"11.5");
  rig.pty.sim.SetValue(L"/par/rcv/uptime", L"3661");
  rig.pty.sim.RemoveValue(L"/par/rcv/ver/himu");  // a row that fails later keeps its last value
  ASSERT_TRUE(rig.NextPass(1));
  std::string expected = kFull;
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  replace("Power Supply, V = 12.10", "Power Supply, V = 11.50");
  replace("Uptime = 1d 01:01:01", "Uptime = 01:01:01");
  EXPECT_EQ(rig.sink.Shown(), expected);
  EXPECT_EQ(rig.sink.Passes(), 2u);
}

}  // namespace
