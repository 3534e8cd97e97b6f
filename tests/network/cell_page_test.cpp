// The cellular profiles page of the network sheet on the simulated receiver over a pty (four
// slots, com/b running its cellular driver with the profile GPRS): the rows each slot gets and the
// slot chosen at first, what the menus offer in each state of the slot, the commands and edits as
// they reach the receiver, the two views with the registry's locks and the masked secrets, and
// the view kept in the settings store.
#include <qwl/listctrl.h>
#include <qwl/menu.h>

#include <QWidget>
#include <cstdlib>
#include <map>
#include <optional>

#include "pellard/registry.h"
#include "qwl/caption.h"
#include "qwl/harness/services.h"
#include "simulator/lib/faults.h"
#include "support/clock_stepper.h"
#include "support/data_folder.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/network/NetworkCellPP.h"
#include "tessanlib/periphery.h"
#include "tessanlib/network/NetworkPS.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;
using qwl::testing::ModalScript;
using Texts = std::vector<std::wstring>;

// The Periphery registry is read once per process: from the shipped data, which describes the
// profile GPRS (dial read-only).
const bool kShippedPeriphery = [] {
  static ferrox::test::DataFolder shipped{ferrox::test::ShippedDataDir()};
  CPeripheryRegistry::Instance();
  return true;
}();

class CellPage : public SettingsPageTest {
 protected:
  CellPage() : SettingsPageTest("cellular.xml") { pellard::RegGetDefaultKeyName(nullptr, nullptr, CNetworkCellPP::kRegistrySection, key); }

  static qwl::ListCtrl& List(qwl::Window& page, qwl::UINT id) {
    return *dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(int(id)));
  }
  static Texts Row(qwl::Window& page, qwl::UINT id, int row) {
    Texts texts;
    qwl::ListCtrl& list = List(page, id);
    for (int c = 0; c < list.GetColumnCount(); ++c) texts.push_back(list.GetItemText(row, c));
    return texts;
  }
  static Texts Column(qwl::Window& page, qwl::UINT id, int column) {
    Texts texts;
    qwl::ListCtrl& list = List(page, id);
    for (int r = 0; r < list.GetItemCount(); ++r) texts.push_back(list.GetItemText(r, column));
    return texts;
  }
  static std::vector<int> Images(qwl::Window& page, qwl::UINT id) {
    std::vector<int> images;
    qwl::ListCtrl& list = List(page, id);
    for (int r = 0; r < list.GetItemCount(); ++r) images.push_back(list.GetItemImage(r, 0));
    return images;
  }
  static int Selected(qwl::Window& page, qwl::UINT id) {
    return List(page, id).GetNextItem(-1, qwl::LVNI_SELECTED);
  }
  static void Select(qwl::Window& page, qwl::UINT id, int row) {
    const qwl::UINT both = qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED;
    List(page, id).SetItemState(row, both, both);
  }

  // A menu item as the walk left it.
  struct Item {
    bool enabled = false;
    bool checked = false;
    std::wstring text;
  };
  using Items = std::map<qwl::UINT, Item>;
  // Opens the context menu over the list (the pointer at its middle), opens every pop-up in it
  // as the user would, and picks choose (0: nothing). The items the menu showed, by id.
  static Items Menu(qwl::Window& page, qwl::UINT list, qwl::UINT choose = 0) {
    Items items;
    const auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window* owner, qwl::POINT) -> qwl::UINT {
      std::function<void(qwl::MenuModel&)> walk = [&](qwl::MenuModel& menu) {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
          if (qwl::MenuModel* sub = menu.GetSubMenu(i)) {
            owner->SendMessage(qwl::WM_INITMENUPOPUP, reinterpret_cast<qwl::WPARAM>(sub), 0);
            walk(*sub);
            continue;
          }
          const qwl::MenuModel::Item* item = menu.GetItem(static_cast<qwl::UINT>(i), qwl::MF_BYPOSITION);
          if (!item || item->IsSeparator()) continue;
          items[item->id] = {(item->state & qwl::MFS_GRAYED) == 0, (item->state & qwl::MFS_CHECKED) != 0, item->text};
        }
      };
      walk(popup);
      return choose;
    });
    qwl::CRect r;
    page.GetDlgItem(int(list))->GetWindowRect(&r);
    page.SendMessage(qwl::WM_CONTEXTMENU, reinterpret_cast<qwl::WPARAM>(page.m_hWnd),
                     qwl::MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    qwl::SetPopupMenuHook(previous);
    qwl::MessageQueue::DispatchPending();
    return items;
  }

  // Runs the network sheet with the cellular page shown; act works on it once the first cycle
  // has filled the slot list (the clock steps meanwhile, for the driver's file transfer).
  void Run(const std::function<void(CNetworkCellPP&, ModalScript&)>& act) {
    CNetworkPS sheet(rig.receiver, nullptr);
    // Until the sheet has gone: the page's worker, stopped as the page goes, may be in a driver's
    // file transfer, which ends on the clock.
    ferrox::test::ClockSteppingThread stepping(rig.clock.clock());
    RunSheetPage<CNetworkCellPP>(sheet, "CNetworkPS", false, [&](CNetworkCellPP& page) {
      ASSERT_TRUE(RunUntil([&] {
        return List(page, IDC_CELL_SLOTS).GetItemCount() == 4 && !Column(page, IDC_CELL_SLOTS, 2)[1].empty();
      }, 20000));
      act(page, *runningScript);
    });
  }
  // Waits until the parameter list of the selected slot shows rows (the next variable step).
  static bool Parameters(CNetworkCellPP& page, int rows) {
    return RunUntil([&] { return List(page, IDC_CELL_PARAMETERS).GetItemCount() == rows; });
  }

  pellard::ustring key;
};

TEST_F(CellPage, EverySlotGetsItsRowAndTheRunningOneIsChosenAtFirst) {
  Texts b;
  std::vector<int> images;
  Texts names;
  int selected = -2;
  Run([&](CNetworkCellPP& page, ModalScript&) {
    ASSERT_TRUE(RunUntil([&] { return Selected(page, IDC_CELL_SLOTS) == 1; }));
    names = Column(page, IDC_CELL_SLOTS, 0);
    images = Images(page, IDC_CELL_SLOTS);
    b = Row(page, IDC_CELL_SLOTS, 1);
    selected = Selected(page, IDC_CELL_SLOTS);
    Parameters(page, 5);
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) {
      qwl::testing::SaveScreenshot(page.GetParentSheet()->GetWidget(), QString(dir) + "/cell_page.png");
    }
  });
  EXPECT_EQ(names, (Texts{L"A", L"B", L"C", L"D"}));
  EXPECT_EQ(images, (std::vector<int>{0, 1, 0, 0})) << "only com/b has a profile with named variables";
  EXPECT_EQ(selected, 1);
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[1], CNetworkCellPP::Monitor::HardwareText(L"/dev/ser/b;Satel|EASy-35W@38400;Cinterion|HC25@115200"));
  EXPECT_FALSE(b[1].empty());
  EXPECT_EQ((Texts{b[2], b[4], b[5]}), (Texts{L"Running", L"GPRS", L"gprs"}));
}

TEST_F(CellPage, ASlotMissingBetweenTwoKeepsAnEmptyRow) {
  rig.sim.RemoveValue(L"/par/com/b");
  rig.sim.RemoveValue(L"/par/com/d");
  CNetworkPS sheet(rig.receiver, nullptr);
  Texts names, b;
  ferrox::test::ClockSteppingThread stepping(rig.clock.clock());
  RunSheetPage<CNetworkCellPP>(sheet, "CNetworkPS", false, [&](CNetworkCellPP& page) {
    const std::size_t cycles = CountOf(L"print,com/c/cur/state");
    ASSERT_TRUE(RunUntil([&] { return List(page, IDC_CELL_SLOTS).GetItemCount() == 3 && CountOf(L"print,com/c/cur/state") > cycles + 2; }));
    names = Column(page, IDC_CELL_SLOTS, 0);
    b = Row(page, IDC_CELL_SLOTS, 1);
  });
  EXPECT_EQ(names, (Texts{L"A", L"B", L"C"}));
  EXPECT_EQ(b, Texts({L"B", L"", L"", L"", L"", L""}));
  EXPECT_EQ(CountOf(L"print,com/b/cur/state"), 0u);
}

// What the slot menu offers for each state of com/b, with fourteen profiles (GPRS, CSD and
// twelve more): every profile has an item that works.
TEST_F(CellPage, TheSlotMenuFollowsTheSlotsState) {
  for (int i = 1; i <= 12; ++i) {
    rig.sim.Files().Write(L"/com/b/profile/P" + std::to_wstring(100 + i), {'x'});
  }
  const struct Case {
    const char* name;
    const wchar_t* state;
    const wchar_t* profile;
    bool start, stop, profiles;
  } cases[] = {
      {"running", L"running", L"\"GPRS\"", false, true, false},
      {"stopping", L"stopping", L"\"GPRS\"", false, false, false},
      {"off", L"off", L"\"GPRS\"", true, false, true},
      {"off without a profile", L"off", L"\"\"", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(L"com/b/cur/state", c.state);
    Set(L"com/b/profile", c.profile);
    Items items;
    Run([&](CNetworkCellPP& page, ModalScript&) {
      Select(page, IDC_CELL_SLOTS, 1);
      items = Menu(page, IDC_CELL_SLOTS);
    });
    EXPECT_FALSE(items.empty()) << "the menu showed";
    EXPECT_TRUE(items[ID_CELL_PROPERTIES].enabled);
    EXPECT_EQ(items[ID_CELL_START].enabled, c.start);
    EXPECT_EQ(items[ID_CELL_STOP].enabled, c.stop);
    EXPECT_EQ(items.count(ID_CELL_PROFILES), 0u) << "the placeholder made way for the profiles";
    int shown = 0;
    for (qwl::UINT id = ID_CELL_PROFILE_FIRST; items.count(id); ++id, ++shown) {
      EXPECT_EQ(items[id].enabled, c.profiles) << id;
    }
    EXPECT_EQ(shown, 14);
    const bool gprsChecked = std::any_of(items.begin(), items.end(), [](const auto& i) { return i.second.text == L"GPRS" && i.second.checked; });
    EXPECT_EQ(gprsChecked, std::wstring(c.profile) == L"\"GPRS\"");
  }
}

TEST_F(CellPage, StartStopAndAProfileBeyondTheEleventhReachTheReceiver) {
  for (int i = 1; i <= 12; ++i) rig.sim.Files().Write(L"/com/b/profile/P" + std::to_wstring(100 + i), {'x'});
  Texts stop, start, profile;
  Run([&](CNetworkCellPP& page, ModalScript&) {
    Sent();
    Menu(page, IDC_CELL_SLOTS, ID_CELL_STOP);
    stop = WritesOf(Sent());
    // The page shows the new state at the next cycle.
    ASSERT_TRUE(RunUntil([&] { return Column(page, IDC_CELL_SLOTS, 2)[1] == L"Off"; }));
    Items items = Menu(page, IDC_CELL_SLOTS);
    qwl::UINT last = 0;
    for (const auto& [id, item] : items) {
      if (id >= ID_CELL_PROFILE_FIRST && id <= ID_CELL_PROFILE_LAST) last = id;
    }
    ASSERT_EQ(last, ID_CELL_PROFILE_FIRST + 13);
    Sent();
    Menu(page, IDC_CELL_SLOTS, last);
    profile = WritesOf(Sent());
    Menu(page, IDC_CELL_SLOTS, ID_CELL_START);
    start = WritesOf(Sent());
    EXPECT_TRUE(StillRunning(*page.GetParentSheet()));
  });
  EXPECT_EQ(stop, (Texts{L"set,com/b/mode,off"}));
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0].rfind(L"set,com/b/profile,\"", 0), 0u) << profile[0];
  EXPECT_EQ(start, (Texts{L"set,com/b/mode,on"}));
}

TEST_F(CellPage, PropertiesOpensTheSlotsSheetAndTheSlotIsReadWholeAfterwards) {
  std::wstring caption;
  bool reread = false;
  Run([&](CNetworkCellPP& page, ModalScript& script) {
    ASSERT_TRUE(RunUntil([&] { return Selected(page, IDC_CELL_SLOTS) == 1; }));
    // The first cycle's full reads (the drivers' files among them) are over once the second
    // cycle has begun: the sheet's own requests then meet only the short polls.
    ASSERT_TRUE(RunUntil([&] { return CountOf(L"print,com/a/cur/state") >= 2; }, 20000));
    const std::size_t before = CountOf(L"print,com/b/profiles");
    script.OnDialog("CComPortPS").Do([&](qwl::Window& sheet) { caption = sheet.GetWindowText(); }).End(qwl::IDCANCEL);
    Menu(page, IDC_CELL_SLOTS, ID_CELL_PROPERTIES);
    reread = RunUntil([&] { return CountOf(L"print,com/b/profiles") > before; });
    // The whole read takes the driver's files by block transfer; the page closes only once the
    // next cycle has begun, so closing does not have to stop a transfer halfway.
    const std::size_t cycles = CountOf(L"print,com/a/cur/state");
    EXPECT_TRUE(RunUntil([&] { return CountOf(L"print,com/a/cur/state") > cycles; }, 20000));
  });
  EXPECT_EQ(caption, L"Slot 'B' : Properties");
  EXPECT_TRUE(reread) << "the sheet may have changed the driver";
}

TEST_F(CellPage, ARefusedStartShowsItsBoxAndThePageStays) {
  Set(L"com/b/mode", L"off");
  Set(L"com/b/cur/state", L"off");
  Set(L"com/b/mode", Answer::Error(), L"set");
  bool running = false;
  Run([&](CNetworkCellPP& page, ModalScript& script) {
    Select(page, IDC_CELL_SLOTS, 1);
    script.OnMessageBox(qwl::IDOK, L"set,com/b/mode,on");
    Menu(page, IDC_CELL_SLOTS, ID_CELL_START);
    running = StillRunning(*page.GetParentSheet());
  });
  EXPECT_TRUE(running);
}

// Detailed view: variable 1 ("dial") is read-only for GPRS in the Periphery registry, a secret's
// value is masked, and an edit sends only what changed.
TEST_F(CellPage, TheDetailedViewLocksReadOnlyVariablesMasksSecretsAndSendsOnlyTheChange) {
  Set(L"com/b/var/4/name", L"\"pin\"");
  Set(L"com/b/var/4/value", L"\"1234\"");
  std::vector<int> images;
  Texts values;
  Items onDial, onApn;
  Texts sent, unchanged;
  std::wstring shownAfter;
  Run([&](CNetworkCellPP& page, ModalScript& script) {
    ASSERT_TRUE(Parameters(page, 5));
    ASSERT_TRUE(RunUntil([&] { return Column(page, IDC_CELL_PARAMETERS, 3)[4] != L""; }));
    images = Images(page, IDC_CELL_PARAMETERS);
    images.erase(images.begin());  // row 0: no variable 0
    values = Column(page, IDC_CELL_PARAMETERS, 3);
    Select(page, IDC_CELL_PARAMETERS, 1);
    onDial = Menu(page, IDC_CELL_PARAMETERS);
    Select(page, IDC_CELL_PARAMETERS, 3);
    onApn = Menu(page, IDC_CELL_PARAMETERS);
    script.OnDialog("CComEditVariableDlg").SetText(tessanlib::driver::IDC_VAR_VALUE, L"internet").CaptionButton(pellard::CCaptionCtrl::kButtonOK).EndsByItself();
    Sent();
    Menu(page, IDC_CELL_PARAMETERS, ID_CELL_EDIT);
    sent = WritesOf(Sent());
    RunUntil([&] { return List(page, IDC_CELL_PARAMETERS).GetItemText(3, 3) == L"internet"; });
    shownAfter = List(page, IDC_CELL_PARAMETERS).GetItemText(3, 3);
    script.OnDialog("CComEditVariableDlg").CaptionButton(pellard::CCaptionCtrl::kButtonOK).EndsByItself();
    Menu(page, IDC_CELL_PARAMETERS, ID_CELL_EDIT);
    unchanged = WritesOf(Sent());
  });
  EXPECT_EQ(images, (std::vector<int>{1, 0, 0, 0})) << "dial is locked";
  EXPECT_EQ(values, (Texts{L"", L"*99#", L"crew", L"web", L"********"}));
  EXPECT_FALSE(onDial[ID_CELL_EDIT].enabled);
  EXPECT_TRUE(onApn[ID_CELL_EDIT].enabled);
  EXPECT_TRUE(onApn[ID_CELL_VIEW_DETAILED].checked);
  EXPECT_FALSE(onApn[ID_CELL_VIEW_OVERVIEW].checked);
  EXPECT_EQ(sent, (Texts{L"set,com/b/var/3/value,\"internet\""}));
  EXPECT_EQ(shownAfter, L"internet") << "the edit shows at once";
  EXPECT_TRUE(unchanged.empty());
}

TEST_F(CellPage, ARefusedWriteOfASecretShowsItsBoxWithoutTheValue) {
  Set(L"com/b/var/4/name", L"\"pin\"");
  Set(L"com/b/var/4/value", L"\"1234\"");
  Set(L"com/b/var/4/value", Answer::Error(), L"set");
  bool running = false;
  Run([&](CNetworkCellPP& page, ModalScript& script) {
    ASSERT_TRUE(Parameters(page, 5));
    Select(page, IDC_CELL_PARAMETERS, 4);
    script.OnDialog("CComEditVariableDlg").SetText(tessanlib::driver::IDC_VAR_VALUE, L"4321").CaptionButton(pellard::CCaptionCtrl::kButtonOK).EndsByItself();
    script.OnMessageBox(qwl::IDOK, L"set,com/b/var/4/value,\"********\"");
    Menu(page, IDC_CELL_PARAMETERS, ID_CELL_EDIT);
    running = StillRunning(*page.GetParentSheet());
  });
  EXPECT_TRUE(running);
  EXPECT_EQ(BoxesWith(L"4321"), 0);
  EXPECT_EQ(BoxesWith(L"1234"), 0);
}

// A variable list that does not parse and a driver id without modems: empty values, no box.
TEST_F(CellPage, AnUnparsableVariableListOrDriverIdShowsEmptyValuesAndNoBox) {
  const std::string version("name=GPRS\0version=1.0\0description=Cellular\0id=garbage\0", 54);
  rig.sim.Files().Write(L"/com/b/script/version", std::vector<std::uint8_t>(version.begin(), version.end()));
  ferrox::sim::Fault fault;
  fault.kind = ferrox::sim::Fault::Kind::Rewrite;
  fault.rewrite = ferrox::sim::Fault::Rewrite::Malformed;
  fault.path = L"/par/com/b/var";
  fault.word = L"print";
  rig.sim.AddFault(fault);
  Texts b;
  int parameters = -1;
  Run([&](CNetworkCellPP& page, ModalScript&) {
    Select(page, IDC_CELL_SLOTS, 1);
    const std::size_t reads = CountOf(L"print,com/b/var:on");
    ASSERT_TRUE(RunUntil([&] { return CountOf(L"print,com/b/var:on") >= reads + 2; }));
    qwl::MessageQueue::DispatchPending();
    b = Row(page, IDC_CELL_SLOTS, 1);
    parameters = List(page, IDC_CELL_PARAMETERS).GetItemCount();
  });
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[1], L"") << "no cellular modem named";
  EXPECT_EQ(b[2], L"Running");
  EXPECT_EQ(parameters, 0);
  EXPECT_EQ(env.boxes().Opened(), 0u);
}

// The view comes from the settings store (Detailed by default) and goes back there
// when the page closes.
TEST_F(CellPage, TheViewIsReadFromTheStoreAndWrittenBackOnClose) {
  const struct Case {
    const char* name;
    std::optional<std::uint32_t> stored;
    Texts headers;
    bool overviewChecked, detailedChecked;
    std::uint32_t written;
  } cases[] = {
      {"detailed", std::nullopt, {L"Id", L"Name", L"Description", L"Value"}, false, true, ID_CELL_VIEW_DETAILED},
      {"overview", ID_CELL_VIEW_OVERVIEW, {L"Description", L"Value"}, true, false, ID_CELL_VIEW_OVERVIEW},
      {"a value of neither", 5u, {L"Description", L"Value"}, false, false, 5u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) {
      pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, CNetworkCellPP::kViewModeValue, *c.stored);
    } else {
      pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, CNetworkCellPP::kViewModeValue, std::uint32_t(ID_CELL_VIEW_DETAILED));
    }
    Texts headers, overview, overviewValues;
    Items items;
    Run([&](CNetworkCellPP& page, ModalScript&) {
      qwl::ListCtrl& list = List(page, IDC_CELL_PARAMETERS);
      for (int i = 0; i < list.GetColumnCount(); ++i) headers.push_back(list.GetColumnText(i));
      ASSERT_TRUE(RunUntil([&] { return list.GetItemCount() > 0; }));
      items = Menu(page, IDC_CELL_PARAMETERS);
      if (!c.detailedChecked) {
        overview = Column(page, IDC_CELL_PARAMETERS, 0);
        overviewValues = Column(page, IDC_CELL_PARAMETERS, 1);
      }
    });
    EXPECT_EQ(headers, c.headers);
    EXPECT_EQ(items[ID_CELL_VIEW_OVERVIEW].checked, c.overviewChecked);
    EXPECT_EQ(items[ID_CELL_VIEW_DETAILED].checked, c.detailedChecked);
    if (!c.detailedChecked) {
      EXPECT_EQ(overview, (Texts{L"Access point name", L"User name", L"Password", L"Dial number"}));
      EXPECT_EQ(overviewValues, (Texts{L"web", L"crew", L"********", L"*99#"})) << "the password by its label";
    }
    std::uint32_t written = 0;
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, CNetworkCellPP::kViewModeValue, written, 0u);
    EXPECT_EQ(written, c.written);
  }
}

}  // namespace
}  // namespace tessanlib::testing
