// The receiver's Bluetooth entry over a pty to the simulated receiver: the window it opens for
// each kind of module, passing that window's result on, and what it tells the user when there is
// none to open. The classic module behind a serial port, which the entry talks to itself, has its
// tests with the simulated module in classic_module_test.cpp.
#include "bluetooth_fixture.h"
#include "tessanlib/Launchers.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;

struct EntryCase {
  const char* name;
  bool extBoard;
  bool trees;
  const wchar_t* model;
  const char* window;   // the window opened (null: a box)
  const wchar_t* box;   // what the box says
};

const EntryCase kEntries[] = {
    {"ExtensionBoard", true, true, L"Arvex Q3", "CVelsk_BluetoothDlg", nullptr},
    {"ParameterTrees", false, true, L"MX-k8", "CBluetoothPS", nullptr},
    {"NoModule", false, false, L"WQ4x", nullptr, L"not supported by the connected hardware"},
};

class BluetoothEntry : public BluetoothWindowTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BluetoothEntry, OpensTheWindowOfTheModuleAndPassesItsResultOn) {
  const EntryCase& c = GetParam();
  if (c.extBoard) AddExtBoard();
  if (!c.trees) {
    for (const wchar_t* tree : {L"/par/bt", L"/par/bts"}) rig.sim.RemoveValue(tree);
  }
  rig.sim.SetValue(L"/par/rcv/model", c.model);
  ModalScript script(env.boxes());
  if (c.window) {
    script.OnDialog(c.window).End(qwl::IDOK);
  } else {
    script.OnMessageBox(qwl::IDOK, c.box);
  }
  EXPECT_EQ(run_BluetoothDlg(rig.receiver, nullptr), c.window ? qwl::IDOK : qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Boxes().size(), c.window ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Modules, BluetoothEntry, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BluetoothWindowTest, TheEntryWithoutAReceiverSaysNothing) {
  EXPECT_EQ(run_BluetoothDlg(nullptr, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace tessanlib::testing
