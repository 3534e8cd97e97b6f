// The settings wizards through their launchers on a handheld's 240x320 and a 1024x768 desktop,
// over a pty to the simulated receiver, with a small dictionary as the library's data file: the
// export's tree (defaults, a setting that cannot be read, values shown) to a real file, that file
// imported back once the receiver's settings changed (what is offered, Next only while something
// is ticked, what is written, the rows, a refused setting), and stopping: a read in flight, a
// write with its question, its second Cancel and the rows of what was not written, and the
// receiver going away during the write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "pellard/module.h"
#include "qwl/harness/input.h"
#include "qwl/harness/services.h"
#include "support/temp_dir.h"
#include "support/time_runner.h"
#include "support_sim/silent_gate.h"
#include "support_windows/settings_page_rig.h"
#include "simulator/lib/faultrule.h"
#include "simulator/lib/livepump.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/ReceiverSettingsExportWizard.h"
#include "tessanlib/settingsfile/ReceiverSettingsImportWizard.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::settingsfile;
using qwl::testing::ModalScript;
using Tree = quilmet::CThreeStateTreeCtrl;

constexpr char kDictionary[] = R"(<Objects><Object Name="Receiver">
  <Object Name="Position">
    <Variable Name="Elevation" XLATE_FriendlyName="Elevation Mask" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
    <Variable Name="Mode" Type="String"><MIVO Parameter="pos/mode"/></Variable>
    <Variable Name="Missing" Type="Integer"><MIVO Parameter="pos/none"/></Variable>
  </Object>
  <Object Name="Quiet" Attr="DoNotExportByDefault;DoNotImportByDefault">
    <Variable Name="Again" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
  </Object>
  <Variable Name="Limit" Type="Integer" Attr="ReadOnly"><MIVO Parameter="pos/elev"/></Variable>
</Object></Objects>)";

// A dictionary with a group on a folder of its own, which a test may make silent.
constexpr char kNtripDictionary[] = R"(<Objects><Object Name="Receiver">
  <Object Name="Position">
    <Variable Name="Elevation" XLATE_FriendlyName="Elevation Mask" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
  </Object>
  <Object Name="NTRIP">
    <Variable Name="Mode" Type="String"><MIVO Parameter="ntrip/mode"/></Variable>
    <Variable Name="Port" Type="String"><MIVO Parameter="ntrip/data/port"/></Variable>
  </Object>
</Object></Objects>)";

// The item under parent whose text begins with name (the root items for none).
qwl::HTREEITEM Item(Tree& tree, const std::wstring& name, qwl::HTREEITEM parent = nullptr) {
  for (qwl::HTREEITEM i = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
    if (tree.GetItemText(i).rfind(name, 0) == 0) return i;
  }
  return nullptr;
}

// The screen's size as a picture's name ends ("240x320").
QString ScreenName() {
  const qwl::SIZE screen = qwl::ScreenService::Get()->ScreenSize();
  return QStringLiteral("%1x%2").arg(screen.cx).arg(screen.cy);
}

// For people to look at: the wizard as it stands, into QWL_SCREENSHOT_DIR.
void Shot(qwl::Window& wizard, const char* name) {
  const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  if (!dir.isEmpty()) {
    qwl::testing::SaveScreenshot(wizard.GetWidget(),
                                 dir + "/SettingsWizards_" + name + "_" + ScreenName() + ".png");
  }
}

// A box the wizard asked, shown again as the program shows it (the platform's box, not the
// tests' answering one), pictured and closed with its default button.
void ShotOfBox(const qwl::testing::BoxRecord& asked, const char* name) {
  const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QTimer::singleShot(0, [dir, name] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    qwl::testing::SaveScreenshot(box, dir + "/SettingsWizards_" + name + "_" + ScreenName() + ".png");
    box->defaultButton()->click();
  });
  qwl::MessageBoxRequest request;
  request.text = asked.text;
  request.caption = asked.caption;
  request.style = asked.style;
  qwl::MessageBoxService::CreateDefault()->Show(request);
}

// The tree holds only the line that says which group the read is in, with no check box to tick.
bool ReadingLine(Tree& tree, const std::wstring& text) {
  const qwl::HTREEITEM line = tree.GetRootItem();
  return line && !tree.GetNextSiblingItem(line) && !tree.GetChildItem(line) && tree.GetItemText(line) == text &&
         tree.GetItemState(line, qwl::TVIS_STATEIMAGEMASK) == 0 && tree.GetItemData(line) == 0;
}

bool Offered(qwl::Window& sheet, int id) {
  const qwl::Window* button = sheet.GetDlgItem(id);
  return button && button->IsWindowVisible() && button->IsWindowEnabled();
}

// The write page's button in Finish's place, by its text: Cancel while the writing runs.
bool Offered(qwl::Window& sheet, const wchar_t* finishText) {
  const qwl::Window* button = sheet.GetDlgItem(qwl::ID_WIZFINISH);
  return Offered(sheet, qwl::ID_WIZFINISH) && button->GetWindowText() == finishText;
}
bool Finished(qwl::Window& sheet) { return Offered(sheet, L"&Finish"); }

class SettingsWizards : public SettingsPageTest {
 protected:
  SettingsWizards() {
    std::ofstream(data.native("MIVO2JSON.xml"), std::ios::binary) << kDictionary;
    pellard::SetDataFolderOverride(data.wide(""));
  }
  ~SettingsWizards() override { pellard::SetDataFolderOverride({}); }

  std::string ReadFile(const char* name) {
    std::ifstream in(data.native(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The import on in.json to its writing: the file, Next, this file's tree read, Next; the
  // step's further actions run on the progress page.
  qwl::testing::DialogStep& ToTheWriting(ModalScript& script) {
    return script.OnDialog("CReceiverSettingsImportWizard")
        .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("in.json"))
        .Click(qwl::ID_WIZNEXT)
        .Do([](qwl::Window& w) {
          auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
          ASSERT_TRUE(RunUntil([&] { return wizard.ParametersPage().IsTreeShown(); }));
        })
        .Click(qwl::ID_WIZNEXT);
  }
  // Runs the export, whose script ends with Finish, and checks the file it saved.
  void ExportSaves(ModalScript& script, const char* json) {
    EXPECT_EQ(run_ReceiverSettingsExportWizard(rig.receiver, nullptr), qwl::ID_WIZFINISH);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(ReadFile("out.json"), json);
  }
  // A fault in the program's own form ("silence@/par/ntrip at 90"), on receiver time that the
  // test steps (Step): the live pump, not started.
  void AddFault(const char* text) {
    std::string error;
    const auto rule = ferrox::sim::ParseFaultRule(text, error);
    ASSERT_TRUE(rule) << error;
    if (!pump) pump.emplace(rig.sim, ferrox::sim::Scenario{}, 0);
    pump->AddFault(*rule);
  }
  void Step(std::int64_t receiverMs) { pump->Step(receiverMs); }
  std::optional<ferrox::sim::CLivePump> pump;
  // The import, under the fault, of a file with a Position and an NTRIP group, to its
  // parameters page.
  qwl::testing::DialogStep& ImportNtripFile(ModalScript& script, const char* fault) {
    UseDictionary(kNtripDictionary);
    AddFault(fault);
    std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12},"NTRIP":{"Mode":"on","Port":"dev/ser/c"}})";
    return script.OnDialog("CReceiverSettingsImportWizard")
        .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("in.json"))
        .Click(qwl::ID_WIZNEXT);
  }
  void UseDictionary(const char* text) { std::ofstream(data.native("MIVO2JSON.xml"), std::ios::binary) << text; }
  // A gate for a TimeRunner: time runs while the receiver sits on a command below the silent
  // folder it got last, to that command's time-out, not into the accessor's check after it.
  std::function<bool()> WhileSilent(std::wstring folder) {
    return ferrox::test::WhileSilentOn(rig, std::move(folder), commandWait,
                                       commandWait / CZqvReceiverAccessor::kTimeoutFactor);
  }
  std::size_t CommandsOn(const std::wstring& folder) const {
    const auto log = ferrox::test::Commands(rig.sim);
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::wstring& c) { return c.find(folder) != std::wstring::npos; }));
  }
  static std::vector<std::pair<std::wstring, std::wstring>> Rows(qwl::ListCtrl& list) {
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) rows.emplace_back(list.GetItemText(i, 0), list.GetItemText(i, 1));
    return rows;
  }

  ferrox::test::TempDir data;
  // The accessor's wait for a command's reply, taken before any worker runs.
  const std::uint64_t commandWait =
      corvel::CZqvReceiverMate(rig.receiver, CZqvReceiverAccessor::kMateFlags, CZqvReceiverAccessor::kTimeoutFactor)
          .GetDefaultTimeout();
};

// The screens the wizards are pictured and laid out on.
struct Screen {
  int width;
  int height;
};

class SettingsWizardsOnScreen : public SettingsWizards, public ::testing::WithParamInterface<Screen> {
 protected:
  SettingsWizardsOnScreen() { env.screen().SetSize(GetParam().width, GetParam().height); }
};

TEST_P(SettingsWizardsOnScreen, ExportReadsTheReceiverShowsTheTreeAndSavesTheTickedPart) {
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsExportWizard")
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsExportWizard&>(w);
        auto& page = wizard.ParametersPage();
        Tree& tree = page.Tree();
        ASSERT_TRUE(RunUntil([&] { return page.IsTreeShown(); }));
        EXPECT_TRUE(Offered(w, qwl::ID_WIZNEXT));
        EXPECT_FALSE(Offered(w, qwl::ID_WIZBACK));
        int lower = 0, upper = 0;
        wizard.ParametersPage().Bar().GetRange(lower, upper);
        EXPECT_EQ(upper, 5) << "one step per Variable of \"/Receiver\"";
        EXPECT_EQ(wizard.ParametersPage().Bar().GetPos(), 5) << "the bar ends full";
        const qwl::HTREEITEM top = tree.GetRootItem();
        const qwl::HTREEITEM position = Item(tree, L"Position", top);
        const qwl::HTREEITEM quiet = Item(tree, L"Quiet", top);
        ASSERT_TRUE(position && quiet && Item(tree, L"Limit", top));
        EXPECT_EQ(tree.GetCheckboxState(quiet), Tree::cbsUnchecked);
        EXPECT_EQ(tree.GetCheckboxState(Item(tree, L"Again", quiet)), Tree::cbsUnchecked) << "with its descendants";
        EXPECT_EQ(tree.GetCheckboxState(top), Tree::cbsPartlyChecked);
        const qwl::HTREEITEM missing = Item(tree, L"Missing", position);
        ASSERT_TRUE(missing);
        EXPECT_TRUE(tree.GetItemState(position, qwl::TVIS_EXPANDED) & qwl::TVIS_EXPANDED);
        wizard.ParametersPage().SendMessage(qwl::WM_COMMAND, ID_SHOW_VALUES, 0);
        EXPECT_EQ(tree.GetItemText(Item(tree, L"Elevation", position)), L"Elevation Mask = 10");
        EXPECT_EQ(tree.GetItemText(Item(tree, L"Mode", position)), L"Mode = rtk");
        EXPECT_EQ(tree.GetItemText(missing).rfind(L"Missing = ", 0), 0u) << "the read's error text";
        // The context menu's answers come from the tree and the form the read chose.
        tree.SelectItem(Item(tree, L"Elevation", position));
        wizard.ParametersPage().SendMessage(qwl::WM_COMMAND, ID_SHOW_ITEM_PATH, 0);
        const std::size_t before = rig.sim.LogSize();
        wizard.ParametersPage().SendMessage(qwl::WM_COMMAND, ID_SHOW_VARIABLE_INFO, 0);
        EXPECT_EQ(rig.sim.LogSize(), before) << "no receiver command on the UI thread";
        // The user leaves the mode out.
        tree.SetCheckboxState(Item(tree, L"Mode", position), Tree::cbsUnchecked);
        Shot(w, "export_tree_values");
      })
      .Click(qwl::ID_WIZNEXT)
      .Click(qwl::ID_WIZBACK)
      .Do([&](qwl::Window& w) {
        Tree& tree = dynamic_cast<CReceiverSettingsExportWizard&>(w).ParametersPage().Tree();
        EXPECT_EQ(tree.GetCheckboxState(Item(tree, L"Mode", Item(tree, L"Position", tree.GetRootItem()))),
                  Tree::cbsUnchecked)
            << "Back keeps the checks";
      })
      .Click(qwl::ID_WIZNEXT)
      .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("out.json"))
      .Do([&](qwl::Window& w) { Shot(w, "export_file"); })
      .Click(qwl::ID_WIZFINISH)
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"/Receiver/Position/Elevation");
  script.OnMessageBox(qwl::IDOK, L"\r\nMIVO Parameter = \"pos/elev\"");
  script.OnMessageBox(qwl::IDOK, L"The file has been saved.");
  ExportSaves(script, R"({"Position":{"Elevation":10},"Limit":10})");
  ASSERT_GE(env.boxes().Boxes().size(), 2u);
  EXPECT_EQ(env.boxes().Boxes()[1].text.rfind(
                L"Friendly Name = \"Elevation Mask\"\r\nName = \"Elevation\"\r\nPath = \"/Receiver/Position/Elevation\"\r\n"
                L"Type = \"",
                0),
            0u);
  EXPECT_TRUE(TakeWrites().empty()) << "an export writes nothing";
  CReceiverSettingsExport_SelectParametersPP::s_valuesShown = false;
}

TEST_P(SettingsWizardsOnScreen, ImportOffersWhatTheFileHoldsAndWritesTheTickedPart) {
  std::ofstream(data.native("in.json"))
      << R"({"Position":{"Elevation":12,"Mode":"rtk","Unknown":3},"Quiet":{"Again":12},"Limit":12})";
  rig.sim.SetValue(L"/par/pos/elev", L"15");
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsImportWizard")
      .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("in.json"))
      .Do([&](qwl::Window& w) { Shot(w, "import_file"); })
      .Click(qwl::ID_WIZNEXT)
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
        auto& page = wizard.ParametersPage();
        Tree& tree = page.Tree();
        ASSERT_TRUE(RunUntil([&] { return page.IsTreeShown(); }));
        EXPECT_TRUE(Offered(w, qwl::ID_WIZNEXT) && Offered(w, qwl::ID_WIZBACK));
        const qwl::HTREEITEM top = tree.GetRootItem();
        const qwl::HTREEITEM position = Item(tree, L"Position", top);
        ASSERT_TRUE(position);
        EXPECT_FALSE(Item(tree, L"Limit", top)) << "read-only";
        EXPECT_FALSE(Item(tree, L"Unknown", position)) << "not in the dictionary";
        EXPECT_FALSE(Item(tree, L"Missing", position)) << "not in the file";
        EXPECT_EQ(tree.GetCheckboxState(Item(tree, L"Quiet", top)), Tree::cbsUnchecked);
        Shot(w, "import_tree");
        rig.Take();
      })
      .Click(qwl::ID_WIZNEXT)
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
        ASSERT_TRUE(RunUntil([&] { return Finished(w); }));
        EXPECT_FALSE(Offered(w, qwl::ID_WIZBACK));
        EXPECT_EQ(Rows(wizard.ProgressPage().List()),
                  (std::vector<std::pair<std::wstring, std::wstring>>{{L"Receiver", L""},
                                                                     {L"Position", L""},
                                                                     {L"Elevation Mask", L"Successfully Imported"},
                                                                     {L"Mode", L"Successfully Imported"}}));
      })
      .Click(qwl::ID_WIZFINISH)
      .EndsByItself();
  EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr), qwl::ID_WIZFINISH);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pos/elev,12", L"set,pos/mode,rtk"}));
}

// A slow line shows the wizard at once: its bar counts what the read has done while it runs.
TEST_P(SettingsWizardsOnScreen, TheExportShowsItsProgressWhileItReads) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/pos/mode", L"print"));
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsExportWizard")
      .Do([&](qwl::Window& w) {
        auto& page = dynamic_cast<CReceiverSettingsExportWizard&>(w).ParametersPage();
        ASSERT_TRUE(RunUntil([&] { return rig.sim.CountOf(L"print", L"/par/pos/mode") == 1; }));
        ASSERT_TRUE(RunUntil([&] { return page.Bar().GetPos() == 1; })) << "the first Variable is read";
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_TRUE(ReadingLine(page.Tree(), L"Reading Position...")) << "only the reading line until the whole read";
        Shot(w, "export_reading");
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverSettingsExportWizard(rig.receiver, nullptr), qwl::IDCANCEL);
}

TEST_F(SettingsWizards, CancelDuringTheReadEndsTheCommandInFlightAndSendsNothingMore) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/pos/mode", L"print"));
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsExportWizard")
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(RunUntil([&] { return rig.sim.CountOf(L"print", L"/par/pos/mode") == 1; }));
        EXPECT_FALSE(Offered(w, qwl::ID_WIZNEXT)) << "no buttons while reading";
        rig.Take();
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverSettingsExportWizard(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(rig.Take().empty()) << "nothing after the stop";
}

TEST_F(SettingsWizards, BackDuringTheImportsReadStopsItAndTheFilePageParsesAgain) {
  std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12,"Mode":"rtk"}})";
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/pos/mode", L"print"));
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsImportWizard")
      .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("in.json"))
      .Click(qwl::ID_WIZNEXT)
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(RunUntil([&] { return rig.sim.CountOf(L"print", L"/par/pos/mode") == 1; }));
        EXPECT_FALSE(Offered(w, qwl::ID_WIZNEXT)) << "no Next before this read ends";
        rig.Take();
      })
      .Click(qwl::ID_WIZBACK)
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
        EXPECT_EQ(wizard.GetActiveIndex(), 0);
        EXPECT_TRUE(rig.Take().empty()) << "the read stopped at once";
        std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12}})";
        rig.sim.ClearFaults();
      })
      .Click(qwl::ID_WIZNEXT)
      .Do([&](qwl::Window& w) {
        auto& page = dynamic_cast<CReceiverSettingsImportWizard&>(w).ParametersPage();
        Tree& tree = page.Tree();
        ASSERT_TRUE(RunUntil([&] { return page.IsTreeShown(); }));
        const qwl::HTREEITEM position = Item(tree, L"Position", tree.GetRootItem());
        ASSERT_TRUE(position);
        EXPECT_TRUE(Item(tree, L"Elevation", position));
        EXPECT_FALSE(Item(tree, L"Mode", position)) << "the tree of the new file";
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(TakeWrites().empty());
}

TEST_P(SettingsWizardsOnScreen, StoppingTheWriteAsksThenListsWhatWasNotWritten) {
  std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12,"Mode":"rtk"}})";
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/pos/elev", L"set"));
  ModalScript script(env.boxes());
  ToTheWriting(script)
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(RunUntil([&] { return rig.sim.CountOf(L"set", L"/par/pos/elev") == 1; }));
        Shot(w, "progress_mid_run");
      })
      .Command(qwl::IDCANCEL)  // No: the writing goes on
      .Command(qwl::IDCANCEL)  // Yes: it stops after the setting in hand
      .Do([&](qwl::Window& w) { EXPECT_FALSE(Finished(w)) << "the setting in hand is awaited"; })
      .Command(qwl::IDCANCEL)  // a second Cancel ends it
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
        ASSERT_TRUE(RunUntil([&] { return Finished(w); }));
        const auto rows = Rows(wizard.ProgressPage().List());
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[2].second,
                  L"The result of this setting is unknown: the import was stopped while it was being written.");
        EXPECT_EQ(rows[3].second, L"The import was stopped before this setting was written.");
        EXPECT_EQ(rows[4].first, L"0 of 2 settings were written.");
        Shot(w, "progress_stopped");
      })
      .Click(qwl::ID_WIZFINISH)
      .EndsByItself();
  script.OnMessageBox(qwl::IDNO, L"Stop the import? The settings written so far stay in the receiver.");
  script.OnMessageBox(qwl::IDYES, L"Stop the import?");
  EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr), qwl::ID_WIZFINISH);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pos/elev,12"})) << "the mode was not sent";
  ASSERT_GE(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(env.boxes().Boxes().front().style & pellard::MB_DEFMASK, pellard::MB_DEFBUTTON2);
  ShotOfBox(env.boxes().Boxes().front(), "stop_question");
}

TEST_P(SettingsWizardsOnScreen, ASettingTheReceiverRefusesGetsTheCrossWithItsReasonAndTheRestIsWritten) {
  std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12,"Mode":"rtk"}})";
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/pos/elev", L"set", L"{3,,busy}"));
  ModalScript script(env.boxes());
  ToTheWriting(script)
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
        ASSERT_TRUE(RunUntil([&] { return Finished(w); }));
        qwl::ListCtrl& list = wizard.ProgressPage().List();
        const auto rows = Rows(list);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[2].first, L"Elevation Mask");
        EXPECT_EQ(rows[2].second, L"busy") << "the reply's reason, not the reply nor a second exception text";
        EXPECT_EQ(list.GetItemImage(2, 1), CReceiverSettingsImport_ProgressPP::IMAGE_FAILED);
        EXPECT_EQ(rows[3], (std::pair<std::wstring, std::wstring>{L"Mode", L"Successfully Imported"}));
        EXPECT_EQ(list.GetItemImage(3, 1), CReceiverSettingsImport_ProgressPP::IMAGE_WRITTEN);
        EXPECT_EQ(list.GetItemImage(0, 1), -1) << "an Object's row has no result";
        // Sized at the end to what the rows show: the deepest name is not cut.
        const int indented = QFontMetrics(list.GetWidget()->font()).horizontalAdvance(QStringLiteral("Elevation Mask")) +
                             2 * 16 + 16;
        EXPECT_GE(list.GetColumnWidth(0), indented);
        Shot(w, "progress_done_one_failure");
      })
      .Click(qwl::ID_WIZFINISH)
      .EndsByItself();
  EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr), qwl::ID_WIZFINISH);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(TakeWrites(), (std::vector<std::wstring>{L"set,pos/elev,12", L"set,pos/mode,rtk"}));
}

TEST_F(SettingsWizards, NextIsGreyedWhileNothingIsTickedAndAnyTickBringsItBack) {
  std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12,"Mode":"rtk"},"Quiet":{"Again":12}})";
  struct Tap {
    const wchar_t* item;  // a top item's child, or a Position child
    bool nextAfter;
  };
  // Quiet starts unchecked, Position checked.
  const Tap taps[] = {
      {L"Position", false},  // nothing ticked any more
      {L"Elevation", true},  // one setting
      {L"Elevation", false},
      {L"Quiet", true},      // a whole Object
      {L"Receiver", false},  // partly checked: the tap unchecks everything
      {L"Receiver", true},   // and checks everything
  };
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsImportWizard")
      .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("in.json"))
      .Click(qwl::ID_WIZNEXT)
      .Do([&](qwl::Window& w) {
        auto& page = dynamic_cast<CReceiverSettingsImportWizard&>(w).ParametersPage();
        Tree& tree = page.Tree();
        ASSERT_TRUE(RunUntil([&] { return page.IsTreeShown(); }));
        ASSERT_TRUE(Offered(w, qwl::ID_WIZNEXT));
        const qwl::HTREEITEM top = tree.GetRootItem();
        const qwl::HTREEITEM position = Item(tree, L"Position", top);
        ASSERT_TRUE(position);
        tree.ExpandRecursively(tree.GetChildItem(position));
        for (const Tap& tap : taps) {
          SCOPED_TRACE(pellard::ustring(tap.item).toUtf8());
          qwl::HTREEITEM item = std::wstring(tap.item) == L"Receiver" ? top : Item(tree, tap.item, top);
          if (!item) item = Item(tree, tap.item, position);
          ASSERT_TRUE(item);
          qwl::testing::TapTreeCheckBox(tree, item);
          EXPECT_EQ(Offered(w, qwl::ID_WIZNEXT), tap.nextAfter);
          EXPECT_TRUE(Offered(w, qwl::ID_WIZBACK));
        }
        tree.SetCheckboxState(top, Tree::cbsUnchecked);
      })
      .Command(qwl::ID_WIZNEXT)  // a Next that came before the button followed
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(dynamic_cast<CReceiverSettingsImportWizard&>(w).GetActiveIndex(), 1) << "nothing to write";
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(TakeWrites().empty());
}

// The receiver goes away while a setting is being written: the program closes it, or its line
// hangs up (the receiver reopens the port for its reconnect time, on the test clock, then ends).
TEST_F(SettingsWizards, TheReceiverGoingAwayDuringTheWriteEndsTheWizardWithCancelAndNothingMoreIsSent) {
  struct Case {
    const char* name;
    bool hangUp;
  };
  const Case cases[] = {
      {"the receiver is closed", false},
      {"the line hangs up", true},
  };
  std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12,"Mode":"rtk"}})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a receiver of its own.
    ferrox::test::PtyRig own;
    own.sim.LoadTree(SimProfileFile("current.xml"));
    own.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/pos/elev", L"set"));
    std::optional<TimeRunner> time;
    env.boxes().Clear();
    ModalScript script(env.boxes());
    ToTheWriting(script)
        .Do([&](qwl::Window&) {
          ASSERT_TRUE(RunUntil([&] { return own.sim.CountOf(L"set", L"/par/pos/elev") == 1; }));
          own.Take();
          if (c.hangUp) {
            own.link.Drop();
            time.emplace(own.clock.clock());
          } else {
            own.receiver->Close();
          }
        })
        .EndsByItself();
    EXPECT_EQ(run_ReceiverSettingsImportWizard(own.receiver, nullptr), qwl::IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(own.Take().empty()) << "nothing after the receiver went away";
    EXPECT_TRUE(env.boxes().Boxes().empty()) << "no question and no error box";
  }
}

// The receiver does not answer for one group: the export says so once the tree is read, marks
// its settings, and saves a file without them only when the person says so, saying what it lacks.
TEST_F(SettingsWizards, AnExportNamesTheGroupsNotReadAndSavesWithoutThemOnlyWhenTold) {
  UseDictionary(kNtripDictionary);
  AddFault("silence@/par/ntrip");
  std::optional<ferrox::test::TimeRunner> time;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsExportWizard")
      .Do([&](qwl::Window& w) {
        auto& page = dynamic_cast<CReceiverSettingsExportWizard&>(w).ParametersPage();
        Tree& tree = page.Tree();
        ASSERT_TRUE(RunUntil([&] { return CommandsOn(L"/ntrip") == 1 && ReadingLine(tree, L"Reading NTRIP..."); }))
            << "the page says where the read waits";
        Shot(w, "export_reading_silent");
        time.emplace(rig.clock.clock(), WhileSilent(L"/ntrip"));
        ASSERT_TRUE(RunUntil([&] { return page.IsTreeShown() && env.boxes().Opened() > 0; }));
        time.reset();
        const qwl::HTREEITEM ntrip = Item(tree, L"NTRIP", tree.GetRootItem());
        ASSERT_TRUE(ntrip) << "kept, not dropped";
        EXPECT_EQ(tree.GetItemText(Item(tree, L"Mode", ntrip)), L"Mode (not read)");
        EXPECT_EQ(tree.GetItemText(Item(tree, L"Port", ntrip)), L"Port (not read)");
        EXPECT_TRUE(Item(tree, L"Elevation", Item(tree, L"Position", tree.GetRootItem()))) << "the walk went on";
        Shot(w, "export_not_read");
      })
      .Click(qwl::ID_WIZNEXT)
      .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("out.json"))
      .Click(qwl::ID_WIZFINISH)  // No: nothing saved
      .Do([&](qwl::Window& w) {
        EXPECT_TRUE(StillRunning(w));
        EXPECT_FALSE(std::ifstream(data.native("out.json")).good());
      })
      .Click(qwl::ID_WIZFINISH)  // Yes
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"The receiver did not answer for some settings, which were not read: NTRIP.");
  script.OnMessageBox(qwl::IDNO, L"These settings were not read: NTRIP. The file would lack them. Save it anyway?");
  script.OnMessageBox(qwl::IDYES, L"These settings were not read: NTRIP.");
  script.OnMessageBox(qwl::IDOK, L"The file has been saved without the settings that were not read: NTRIP.");
  ExportSaves(script, R"({"Position":{"Elevation":10},"NTRIP":{}})");
  EXPECT_EQ(CommandsOn(L"/ntrip"), 1u) << "one wait for the silent group";
}

// A receiver that answers nothing costs one wait and a short check; the export then says it
// stopped answering and names every group, which stay in the tree as not read.
TEST_F(SettingsWizards, AnExportOfASilentReceiverSaysItStoppedAnsweringAfterOneWait) {
  UseDictionary(kNtripDictionary);
  AddFault("silence");
  rig.Take();
  std::optional<ferrox::test::TimeRunner> time;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverSettingsExportWizard")
      .Do([&](qwl::Window& w) {
        auto& page = dynamic_cast<CReceiverSettingsExportWizard&>(w).ParametersPage();
        Tree& tree = page.Tree();
        time.emplace(rig.clock.clock());
        ASSERT_TRUE(RunUntil([&] { return page.IsTreeShown() && env.boxes().Opened() > 0; }));
        time.reset();
        const qwl::HTREEITEM position = Item(tree, L"Position", tree.GetRootItem());
        ASSERT_TRUE(position);
        EXPECT_EQ(tree.GetItemText(Item(tree, L"Elevation", position)), L"Elevation Mask (not read)");
      })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"The receiver stopped answering. These settings were not read: Position, NTRIP.");
  EXPECT_EQ(run_ReceiverSettingsExportWizard(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"print,/par/rcv/ver/main", L"print,/par/rcv/model"}));
}

// The receiver falls silent on one group after the import's read, by the program's own fault
// "silence@/par/ntrip at 90" on receiver time (the live pump stepped, not started): the
// answering settings are written and each silent one gets its row.
TEST_F(SettingsWizards, AnImportWritesWhatIsAnsweredAndNamesEachSilentSettingRowByRow) {
  rig.sim.SetValue(L"/par/ntrip/mode", L"off");
  rig.sim.SetValue(L"/par/ntrip/data/port", L"dev/ser/b");
  std::optional<ferrox::test::TimeRunner> time;
  ModalScript script(env.boxes());
  ImportNtripFile(script, "silence@/par/ntrip at 90")
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
        ASSERT_TRUE(RunUntil([&] { return wizard.ParametersPage().IsTreeShown(); }));
        ASSERT_TRUE(Item(wizard.ParametersPage().Tree(), L"NTRIP", wizard.ParametersPage().Tree().GetRootItem()))
            << "read before the silence";
        Step(90'000);
        rig.Take();
      })
      .Click(qwl::ID_WIZNEXT)
      .Do([&](qwl::Window& w) {
        auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
        time.emplace(rig.clock.clock(), WhileSilent(L"ntrip/"));
        ASSERT_TRUE(RunUntil([&] { return Finished(w); }));
        time.reset();
        EXPECT_EQ(Rows(wizard.ProgressPage().List()),
                  (std::vector<std::pair<std::wstring, std::wstring>>{
                      {L"Receiver", L""},
                      {L"Position", L""},
                      {L"Elevation Mask", L"Successfully Imported"},
                      {L"NTRIP", L""},
                      {L"Mode", L"Not written: the receiver did not answer."},
                      {L"Port", L"Not written: the receiver did not answer."}}));
        Shot(w, "progress_silent_group");
      })
      .Click(qwl::ID_WIZFINISH)
      .EndsByItself();
  EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr), qwl::ID_WIZFINISH);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(TakeWrites(),
            (std::vector<std::wstring>{L"set,pos/elev,12", L"set,ntrip/mode,on", L"set,ntrip/data/port,dev/ser/c"}))
      << "the write chose its forms from the read: no list, and no setting asked twice";
}

// Silent on one group from the start: the parameters page shows while the read waits, then
// offers the group as not read (kept with the file's values) and says so.
TEST_F(SettingsWizards, AnImportOfAGroupSilentFromTheStartShowsItAsNotRead) {
  std::optional<ferrox::test::TimeRunner> time;
  ModalScript script(env.boxes());
  ImportNtripFile(script, "silence@/par/ntrip")
      .Do([&](qwl::Window& w) {
        auto& page = dynamic_cast<CReceiverSettingsImportWizard&>(w).ParametersPage();
        ASSERT_TRUE(RunUntil([&] { return CommandsOn(L"/ntrip") == 1; }));
        int lower = 0, upper = 0;
        page.Bar().GetRange(lower, upper);
        EXPECT_EQ(upper, 3) << "the page is up, its bar set, while the read waits";
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_TRUE(RunUntil([&] { return ReadingLine(page.Tree(), L"Reading NTRIP..."); }))
            << "the page says where the read waits";
        Shot(w, "import_reading_silent");
        time.emplace(rig.clock.clock(), WhileSilent(L"/ntrip"));
        ASSERT_TRUE(RunUntil([&] { return page.IsTreeShown() && env.boxes().Opened() > 0; }));
        time.reset();
        Tree& tree = page.Tree();
        const qwl::HTREEITEM ntrip = Item(tree, L"NTRIP", tree.GetRootItem());
        ASSERT_TRUE(ntrip) << "shown, not dropped";
        EXPECT_EQ(tree.GetItemText(Item(tree, L"Mode", ntrip)), L"Mode (not read)");
        EXPECT_TRUE(Item(tree, L"Elevation", Item(tree, L"Position", tree.GetRootItem())));
        EXPECT_TRUE(Offered(w, qwl::ID_WIZNEXT));
        Shot(w, "import_not_read");
      })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"The receiver did not answer for some settings, which were not read: NTRIP.");
  EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(CommandsOn(L"/ntrip"), 1u) << "one wait for the silent group";
  EXPECT_TRUE(TakeWrites().empty());
}

// The write page's own Cancel button asks while the writing runs; Yes stops it after the command
// in flight, and the settings written so far stay; once the writing is over Cancel asks nothing.
TEST_F(SettingsWizards, TheWritePagesCancelButtonStopsWithinOneCommandAndAsksNothingOnceItIsOver) {
  std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12,"Mode":"rtk"}})";
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Silence, L"/par/pos/elev", L"set"));
  for (const bool whileWriting : {true, false}) {
    SCOPED_TRACE(whileWriting ? "while writing" : "after the writing");
    env.boxes().Clear();
    std::optional<ferrox::test::TimeRunner> time;
    const std::size_t sets = rig.sim.CountOf(L"set", L"/par/pos/elev");
    ModalScript script(env.boxes());
    auto& step = ToTheWriting(script).Do([&](qwl::Window& w) {
      ASSERT_TRUE(RunUntil([&] { return rig.sim.CountOf(L"set", L"/par/pos/elev") == sets + 1; }));
      EXPECT_TRUE(Offered(w, L"Cancel")) << "a working Cancel during the write";
      EXPECT_FALSE(Offered(w, qwl::ID_WIZBACK));
      rig.Take();
      if (whileWriting) return;
      time.emplace(rig.clock.clock(), WhileSilent(L"pos/elev"));
      ASSERT_TRUE(RunUntil([&] { return Finished(w); }));
      time.reset();
    });
    // Cancel while writing; after it, the caption bar's close box, which is a wizard's Cancel.
    if (whileWriting) {
      step.Click(qwl::ID_WIZFINISH);
    } else {
      step.Command(qwl::IDCANCEL);
    }
    if (whileWriting) {
      script.OnMessageBox(qwl::IDYES, L"Stop the import? The settings written so far stay in the receiver.");
      step.Do([&](qwl::Window& w) {
            auto& wizard = dynamic_cast<CReceiverSettingsImportWizard&>(w);
            time.emplace(rig.clock.clock(), WhileSilent(L"pos/elev"));
            ASSERT_TRUE(RunUntil([&] { return Finished(w); }));
            time.reset();
            const auto rows = Rows(wizard.ProgressPage().List());
            ASSERT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows[3].second, L"The import was stopped before this setting was written.");
            EXPECT_EQ(rows[4].first, L"0 of 2 settings were written.");
          })
          .Click(qwl::ID_WIZFINISH);
    }
    step.EndsByItself();
    EXPECT_EQ(run_ReceiverSettingsImportWizard(rig.receiver, nullptr),
              whileWriting ? qwl::ID_WIZFINISH : qwl::IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(env.boxes().Boxes().size(), whileWriting ? 1u : 0u) << "a question only while writing";
    // Stopped: nothing after the command in flight; else the writing ran to its end.
    EXPECT_EQ(TakeWrites(), whileWriting ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"set,pos/mode,rtk"});
  }
}

TEST_F(SettingsWizards, ADictionaryThatDoesNotLoadIsReportedAndEndsEitherWizard) {
  std::ofstream(data.native("MIVO2JSON.xml"), std::ios::binary) << "<Objects>";
  for (const auto& run : {&run_ReceiverSettingsExportWizard, &run_ReceiverSettingsImportWizard}) {
    env.boxes().Clear();
    ModalScript script(env.boxes());
    if (run == &run_ReceiverSettingsImportWizard) {
      // The import reads its dictionary when the parameters page first shows.
      std::ofstream(data.native("in.json")) << R"({"Position":{"Elevation":12}})";
      script.OnDialog("CReceiverSettingsImportWizard")
          .SetText(static_cast<int>(IDC_SETTINGS_PATH), data.wide("in.json"))
          .Click(qwl::ID_WIZNEXT)
          .EndsByItself();
      script.OnMessageBox(qwl::IDOK, L"Invalid file format");
    } else {
      // The export reads it as the wizard opens.
      script.OnMessageBox(qwl::IDOK, L"Invalid file format");
    }
    EXPECT_EQ(run(rig.receiver, nullptr), qwl::IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(TakeWrites().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsWizardsOnScreen, ::testing::Values(Screen{240, 320}, Screen{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tessanlib::testing
