// The settings import as a person runs it from the program: a file whose values would put a
// second command on the receiver's line goes through the import's own pages, over a pty. The bare
// value is refused with the converter's text and nothing is sent for it; the quoted one arrives as
// the one command meant; the parameter the smuggled commands aim at stays as it was.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// The rig first: the simulator's headers before Qt's.
#include "program_rig.h"
#include "support/temp_dir.h"
#include "tessanlib/settingsfile/ReceiverSettingsImportWizard.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"

namespace ferrox::testing {
namespace {

using qwl::testing::ModalScript;

bool ImportOffered(qwl::Window& sheet, int id) {
  const qwl::Window* button = sheet.GetDlgItem(id);
  return button && button->IsWindowVisible() && button->IsWindowEnabled();
}

TEST(ProgramImport, AValueThatWouldSmuggleACommandIsRefusedOrQuotedAndNothingElseChanges) {
  ProgramRig rig(Wire::Pty);
  rig.Start();
  rig.Connect();
  rig.LetIn();
  ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
  rig.Settle();
  ferrox::test::TempDir dir;
  std::ofstream(dir.native("in.json"), std::ios::binary)
      << R"({"Satellites":{"pos.navsys.galileo":"on;set,/par/lock/elm,77"},)"
      << R"("Positioning":{"pos.name":"x\";set,/par/lock/elm,79;\""}})";
  const auto elm = rig.sim.GetValue(L"/par/lock/elm");
  const auto galileo = rig.sim.GetValue(L"/par/pos/navsys/galileo");
  ASSERT_TRUE(elm);
  std::vector<std::pair<std::wstring, std::wstring>> rows;
  std::size_t mark = 0;
  {
    ModalScript script(rig.env.boxes());
    script.OnDialog("CReceiverSettingsImportWizard")
        .SetText(static_cast<int>(tessanlib::settingsfile::IDC_SETTINGS_PATH), dir.wide("in.json"))
        .Click(qwl::ID_WIZNEXT)
        .Do([&](qwl::Window& w) {
          auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
          ASSERT_TRUE(qwl::testing::RunUntil([&] { return wizard.ParametersPage().Tree().GetRootItem() != nullptr; },
                                             20000));
          rig.Settle();
          mark = rig.sim.LogSize();
        })
        .Click(qwl::ID_WIZNEXT)
        .Do([&](qwl::Window& w) {
          auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
          ASSERT_TRUE(qwl::testing::RunUntil([&] { return ImportOffered(w, qwl::ID_WIZFINISH); }, 20000));
          qwl::ListCtrl& list = wizard.ProgressPage().List();
          for (int i = 0; i < list.GetItemCount(); ++i) rows.emplace_back(list.GetItemText(i, 0), list.GetItemText(i, 1));
          ProgramRig::Screenshot(w, "import-refused");
        })
        .Click(qwl::ID_WIZFINISH)
        .EndsByItself();
    ASSERT_TRUE(rig.Activate(L"Import Settings From File"));
    rig.Settle();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  EXPECT_EQ(rows, (std::vector<std::pair<std::wstring, std::wstring>>{
                      {L"Receiver", L""},
                      {L"Satellites and signals", L""},
                      {L"Positioning systems Galileo", L"Cannot compose a command line for the receiver."},
                      {L"Tracking and positioning", L""},
                      {L"Positioning name", L"Successfully Imported"}}));
  std::vector<std::wstring> changes;
  const auto log = rig.sim.GetLog();
  for (std::size_t i = mark; i < log.size(); ++i) {
    const std::wstring& c = log[i].text;
    if (log[i].tag.rfind("etx?", 0) != 0 && c.rfind(L"list,", 0) != 0 && c.rfind(L"print,", 0) != 0) {
      changes.push_back(c);
    }
  }
  EXPECT_EQ(changes, (std::vector<std::wstring>{L"set,pos/name,\"x\\\";set,/par/lock/elm,79;\\\"\""}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/name"), std::wstring(L"x\";set,/par/lock/elm,79;\""));
  EXPECT_EQ(rig.sim.GetValue(L"/par/lock/elm"), elm);
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/navsys/galileo"), galileo);
  for (const auto& box : rig.env.boxes().Boxes()) ADD_FAILURE() << "an error box: " << box.text.toUtf8();
}

}  // namespace
}  // namespace ferrox::testing
