// The receiver ports sheet over a pty to the simulated receiver: the tabs its port families give,
// in their order, on one run and on a second; a receiver that does not answer.
#include "ports_fixture.h"
#include "tessanlib/Launchers.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;

struct TabCase {
  const char* name;
  std::vector<std::wstring> removed;  // subtrees taken out of the receiver
  std::vector<std::wstring> added;    // folders put in
  std::vector<std::wstring> tabs;
};

const std::vector<std::wstring> kAllTabs = {L"Serial", L"USB",       L"TCP",   L"ICOMM", L"UDP",
                                            L"Bluetooth", L"Modem", L"MVP"};

const TabCase kTabCases[] = {
    {"EveryFamily", {}, {}, kAllTabs},
    {"NtripBeforeModem", {}, {L"/par/dev/ntrip/a"},
     {L"Serial", L"USB", L"TCP", L"ICOMM", L"UDP", L"Bluetooth", L"Ntrip", L"Modem", L"MVP"}},
    // A TCP client port counts while the receiver lists it as a device...
    {"TcpClientDeviceOnly", {L"/dev/tcp", L"/par/dev/tcp", L"/par/out/dev/tcp"}, {}, kAllTabs},
    // ... and also when only its output settings are left: the receiver keeps a port's settings.
    {"TcpClientOutputOnly",
     {L"/dev/tcp", L"/par/dev/tcp", L"/par/out/dev/tcp", L"/dev/tcpc"},
     {L"/par/out/dev/tcpc/a"},
     kAllTabs},
    {"BleOnly", {L"/dev/bth", L"/par/dev/bth", L"/par/out/dev/bth"}, {L"/dev/ble/a"}, kAllTabs},
    {"NoBluetooth", {L"/dev/bth", L"/par/dev/bth", L"/par/out/dev/bth"}, {},
     {L"Serial", L"USB", L"TCP", L"ICOMM", L"UDP", L"Modem", L"MVP"}},
    {"IcommExternal", {L"/dev/icomm_loc"}, {L"/dev/icomm_ext/c"}, kAllTabs},
};

class PortsSheetTabs : public PortsTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(PortsSheetTabs, ShowsATabPerFamilyInOrderAndWritesNothing) {
  const TabCase& c = GetParam();
  for (const auto& path : c.removed) rig.sim.RemoveValue(path);
  for (const auto& path : c.added) rig.sim.SetValue(path + L"/imode", L"cmd");
  CReceiverPortsPS sheet(rig.receiver, nullptr);
  std::vector<std::wstring> tabs;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverPortsPS").Do([&](qwl::Window&) { tabs = Tabs(sheet); }).Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(tabs, c.tabs);
  EXPECT_TRUE(env.boxes().Boxes().empty());
  for (const auto& command : Sent()) EXPECT_NE(command.rfind(L"set,", 0), 0u) << pellard::ustring(command).toUtf8();
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsSheetTabs, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsTest, PortsSheetAskedTwiceShowsEachTabOnce) {
  CReceiverPortsPS sheet(rig.receiver, nullptr);
  std::vector<std::wstring> first, second;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverPortsPS").Do([&](qwl::Window&) { first = Tabs(sheet); }).Click(qwl::IDCANCEL);
  script.OnDialog("CReceiverPortsPS").Do([&](qwl::Window&) { second = Tabs(sheet); }).Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(first, kAllTabs);
  EXPECT_EQ(second, kAllTabs);
}

TEST_F(PortsTest, PortsSheetOfASilentReceiverGivesTheBoxAndNoSheet) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/dev", L"list"));
  TimeRunner time(rig.clock.clock(), [&] { return Got(L"list,/par/dev"); });
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"ReceiverPortsPS, line 94");
  EXPECT_EQ(run_ReceiverPortsPS(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
