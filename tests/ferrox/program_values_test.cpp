// The windows show the default simulated receiver's own values: each row opens an action from the
// view, goes to the page and reads the control a person reads, and compares it with the value the
// receiver's tree holds. A settings sheet then takes one change through its controls and OK: the
// receiver's log holds exactly that one set, and the reopened sheet shows the new value.
#include <algorithm>
#include <functional>
#include <optional>

// The rig first: the simulator's headers before Qt's.
#include "program_rig.h"
#include "qwl/harness/input.h"
#include "qwl/help.h"
#include "support/env_guard.h"
#include "quilmet/ListCtrlEx2.h"
#include "qwl/listctrl.h"
#include "qwl/sheet.h"
#include "qwl/tabctrl.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace ferrox::testing {
namespace {

using qwl::testing::FindControl;
using qwl::testing::ModalScript;

// Where a value is shown: the text of a control by its id, or the cell of a list row (found by
// its first cell) in the column of that title.
struct Shown {
  int control = 0;               // 0: a list cell
  const wchar_t* row = nullptr;  // the list row's first cell
  const wchar_t* column = nullptr;
};

struct ValueRow {
  const wchar_t* action;
  bool setting;          // listed under Receiver Settings
  const wchar_t* page;   // the sheet's tab; null: a dialog or the first page
  Shown shown;
  const wchar_t* path;   // the receiver's parameter
};

const ValueRow kValueRows[] = {
    {L"Information", false, nullptr, {0, L"Id", L"Value"}, L"/par/rcv/id"},
    {L"Ports", true, L"Serial", {0, L"Serial A", L"Baud Rate"}, L"/par/dev/ser/a/rate"},
    {L"Network", true, L"Ethernet", {int(tessanlib::network::IDC_ETH_HOST)}, L"/par/net/ip/hostname"},
    {L"Ntrip", true, L"Client", {tessanlib::ntrip::IDC_NTRIP_MOUNTPT}, L"/par/ntrip/caster/mountpt"},
    {L"Tracking & Positioning", true, L"Obs", {int(tessanlib::tracking::IDC_OBS_TRACKING_MASK)}, L"/par/lock/elm"},
    {L"Tracking & Positioning", true, L"Obs", {int(tessanlib::tracking::IDC_OBS_POSITION_MASK)}, L"/par/pos/elm"},
};

std::optional<std::wstring> ListCell(qwl::Window& window, const wchar_t* row, const wchar_t* column) {
  std::vector<qwl::ListCtrl*> lists;
  VisibleLists(window, lists);
  for (qwl::ListCtrl* list : lists) {
    int col = -1;
    for (int c = 0; c < list->GetColumnCount(); ++c)
      if (list->GetColumnText(c) == column) col = c;
    if (col < 0) continue;
    // A list of drawn cells keeps its texts itself.
    const auto* drawn = dynamic_cast<const quilmet::CListCtrlExStd*>(list);
    const auto cell = [&](int r, int c) { return std::wstring(drawn ? drawn->GetItemText(r, c) : list->GetItemText(r, c)); };
    const int rows = drawn ? drawn->GetItemCount() : list->GetItemCount();
    for (int r = 0; r < rows; ++r) {
      if (cell(r, 0) == row) return cell(r, col);
    }
  }
  return std::nullopt;
}

std::optional<std::wstring> ShownText(qwl::Window& window, const Shown& shown) {
  if (shown.control == 0) return ListCell(window, shown.row, shown.column);
  qwl::PropertySheet* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  qwl::Window* scope = sheet && sheet->GetActivePage() ? sheet->GetActivePage() : &window;
  qwl::Window* control = FindControl(*scope, shown.control);
  if (!control) return std::nullopt;
  return std::wstring(control->GetWindowText());
}

// Shows the sheet's page of that tab title; false when the sheet has none.
bool ShowPage(qwl::Window& window, const wchar_t* page) {
  if (!page) return true;
  auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  qwl::TabCtrl* tabs = sheet ? sheet->GetTabControl() : nullptr;
  if (!tabs) return false;
  for (int i = 0; i < tabs->GetItemCount(); ++i)
    if (tabs->GetItemText(i) == page) return sheet->SetActivePage(i) != qwl::FALSE && sheet->GetActiveIndex() == i;
  return false;
}

class ProgramValues : public ::testing::Test {
 protected:
  ProgramValues() : rig(Wire::Tcp) {}

  void SetUp() override {
    rig.Start();
    rig.Connect();
  }

  // Opens the action, lets its first content in, shows the page and runs look on the window;
  // then ends it with end (a script step's own ending when null: cancel).
  void Open(const wchar_t* action, bool setting, const wchar_t* page, const std::function<void(qwl::Window&)>& look,
            const std::function<void(qwl::Window&)>& end = {}) {
    if (setting) {
      ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
    }
    {
      ModalScript script(rig.env.boxes());
      auto& step = script.OnDialog("").Do([&](qwl::Window& w) {
        rig.Settle();
        ASSERT_TRUE(ShowPage(w, page)) << pellard::ustring(page ? page : L"").toUtf8();
        rig.Settle();
        look(w);
      });
      if (end) {
        step.Do(end).EndsByItself();
      } else {
        step.End(qwl::IDCANCEL);
      }
      ASSERT_TRUE(rig.Activate(action));
      EXPECT_EQ(script.Remaining(), 0u);
    }
    for (const auto& box : rig.env.boxes().Boxes()) ADD_FAILURE() << "an error box: " << box.text.toUtf8();
    rig.env.boxes().Clear();
    if (setting) {
      ASSERT_TRUE(rig.Activate(L"Back"));
    }
  }

  ProgramRig rig;
};

TEST_F(ProgramValues, EveryWindowShowsTheReceiversOwnValues) {
  for (const ValueRow& row : kValueRows) {
    SCOPED_TRACE(pellard::ustring(std::wstring(row.action) + L" " + row.path).toUtf8());
    const std::optional<std::wstring> expected = rig.sim.GetValue(row.path);
    ASSERT_TRUE(expected) << "the tree holds the value";
    std::optional<std::wstring> shown;
    Open(row.action, row.setting, row.page, [&](qwl::Window& w) { shown = ShownText(w, row.shown); });
    ASSERT_TRUE(shown) << "the control is there";
    EXPECT_EQ(*shown, *expected);
  }
}

// The receiver's parameter a set command names ("set,pos/elm,15" names /par/pos/elm) and its value.
std::pair<std::wstring, std::wstring> SetOf(const std::wstring& command) {
  const std::size_t first = command.find(L',');
  const std::size_t second = command.find(L',', first + 1);
  std::wstring path = command.substr(first + 1, second - first - 1);
  if (path.empty() || path.front() != L'/') path = L"/par/" + path;
  return {path, command.substr(second + 1)};
}

// Whether two values of the tree say the same: numbers as numbers ("10.000000" is "10"), the
// items of a list one by one.
bool SameValue(const std::wstring& a, const std::wstring& b) {
  const auto items = [](const std::wstring& text) {
    std::vector<std::wstring> out(1);
    for (wchar_t c : text) {
      if (c == L'{' || c == L'}') continue;
      if (c == L',') {
        out.emplace_back();
      } else {
        out.back() += c;
      }
    }
    return out;
  };
  const auto x = items(a), y = items(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    bool okX = false, okY = false;
    const double dx = pellard::ustring::strtod(x[i], &okX), dy = pellard::ustring::strtod(y[i], &okY);
    if (okX && okY ? dx != dy : x[i] != y[i]) return false;
  }
  return true;
}

// One change through the sheet's own controls: OK writes that value, every other set the sheet
// sends writes back what the receiver held, and the sheet opened again shows the new value.
TEST_F(ProgramValues, AChangeThroughTheControlsIsSentAndShownOnReopening) {
  const auto id = int(tessanlib::tracking::IDC_OBS_POSITION_MASK);
  const wchar_t* action = L"Tracking & Positioning";
  std::size_t before = 0;
  const ferrox::sim::CSimReceiver untouched;  // the default tree as the sheet found it
  Open(action, true, L"Obs", [&](qwl::Window& w) {
    FindControl(*dynamic_cast<qwl::PropertySheet&>(w).GetActivePage(), id)->SetWindowText(L"15");
    before = rig.sim.GetLog().size();
  }, [&](qwl::Window& w) { dynamic_cast<qwl::PropertySheet&>(w).PressButton(qwl::PSBTN_OK); });
  const auto log = rig.sim.GetLog();
  int changed = 0;
  for (std::size_t i = before; i < log.size(); ++i) {
    if (log[i].text.rfind(L"set,", 0) != 0) continue;
    const auto [path, value] = SetOf(log[i].text);
    if (path == L"/par/pos/elm") {
      EXPECT_EQ(value, L"15");
      ++changed;
      continue;
    }
    const std::optional<std::wstring> was = untouched.GetValue(path);
    EXPECT_TRUE(was && SameValue(*was, value))
        << "an untouched control changed the receiver: " << pellard::ustring(log[i].text).toUtf8() << " (it held "
        << pellard::ustring(was.value_or(L"nothing")).toUtf8() << ")";
  }
  EXPECT_EQ(changed, 1) << "the change is sent once";
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/elm"), L"15");
  std::optional<std::wstring> shown;
  Open(action, true, L"Obs", [&](qwl::Window& w) { shown = ShownText(w, Shown{id}); });
  EXPECT_EQ(shown, L"15");
}


// F1 on a window opens its own section of the help installed beside the program, and Help > Help
// the help index at the mode's section (the index itself in a mode without a help key).
struct HelpRow {
  const wchar_t* action;
  bool setting;
  const wchar_t* page;
  const wchar_t* file;
  const wchar_t* anchor;
};
const HelpRow kHelpRows[] = {
    {L"Information", false, nullptr, L"receiver.htm", L"CReceiverInfoDlg"},
    {L"Status", false, nullptr, L"status.htm", L"CStatusPositionPP"},
    {L"Tracking & Positioning", true, L"Adv", L"tracking.htm", L"CTrackingPositioning_AdvPP"},
    {L"Ports", true, L"Serial", L"ports.htm", L"CReceiverPorts_SerialPP"},
};

TEST_F(ProgramValues, F1OpensTheWindowsHelpTextAndHelpHelpTheIndex) {
  ferrox::test::EnvGuard help("FERROX_HELP_DIR", FERROX_INSTALLED_HELP_DIR);
  const pellard::ustring folder = pellard::ustring::fromUtf8(FERROX_INSTALLED_HELP_DIR "/");
  auto& opened = rig.env.help().opened;
  for (const HelpRow& row : kHelpRows) {
    SCOPED_TRACE(pellard::ustring(row.anchor).toUtf8());
    const std::size_t before = opened.size();
    Open(row.action, row.setting, row.page, [&](qwl::Window& w) {
      auto* sheet = dynamic_cast<qwl::PropertySheet*>(&w);
      qwl::Window* target = sheet ? sheet->GetActivePage() : &w;
      qwl::testing::KeyClick(target->GetWidget(), Qt::Key_F1);
    });
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back().url, qwl::HelpAddress(folder + row.file, row.anchor));
  }
  rig.Frame().SendMessage(qwl::WM_COMMAND, ID_HELP, 0);
  EXPECT_EQ(opened.back().url, qwl::HelpAddress(folder + L"index.htm", L"CMainFrame.ReceiverManaging"));
  CTessanGlobalSettings::Ref().SetApplicationMode(CTessanGlobalSettings::FrequencyEditing);
  const std::size_t before = opened.size();
  rig.Frame().SendMessage(qwl::WM_COMMAND, ID_HELP, 0);
  ASSERT_EQ(opened.size(), before + 1);
  EXPECT_EQ(opened.back().url, qwl::HelpAddress(folder + L"index.htm", L""));
  EXPECT_TRUE(rig.env.boxes().Boxes().empty());
}

}  // namespace
}  // namespace ferrox::testing
