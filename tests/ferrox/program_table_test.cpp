// Every row of the action table on the default simulated receiver, as a person meets them: each
// row the receiver offers is activated from the view, its window comes up with the receiver's
// answers in, is saved as a picture and closed, with no error box and no "not available" text; a
// row not offered is listed with the rule that left it out. Every command the program sent is
// kept, and none of them may be refused as unknown by the default receiver but the questions
// that tell other models apart.
//
// The fault column: every row again, on a receiver that falls silent as its window opens (before
// its first command, or once its first command was answered). The window says once that the
// receiver does not answer, or shows what it has, within one reply time-out and a second of test
// time; the UI thread waits meanwhile only painting under the wait cursor; once it is closed no
// thread of it is left.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// The rig first: the simulator's headers before Qt's.
#include "ferrox/FerroxResources.h"
#include "pellard/module.h"
#include "program_layout.h"
#include "program_rig.h"
#include "support/source_dirs.h"
#include "ferrox/ActionTable.h"
#include "ferrox/MainFrm.h"
#include "qwl/draw.h"
#include "pellard/stringtable.h"
#include "pellard/timeouts.h"
#include "qwl/caption.h"
#include "qwl/listctrl.h"
#include "qwl/modal.h"
#include "qwl/sheet.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/faults.h"
#include "support/thread_list.h"
#include "tavrin/receiver.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/tracking/TrackingResources.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include "support_windows/ui_gap_watch.h"

namespace ferrox::testing {
namespace {

using qwl::testing::ModalScript;

// Why a row the view leaves out is not offered: its availability rule, as a person would say it.
const std::map<AvailabilityTest, const char*> kRules = {
    {&availability::FileExplorer, "the receiver answers print,dev/blk/a/max_files"},
    {&availability::ModemDriver, "a communication slot and no application processor"},
    {&availability::Power, "a radio power switch, the second power board or power switches"},
    {&availability::VolumeControl, "the extension board (/ext/rcv/ver/hw)"},
    {&availability::Bluetooth, "a Bluetooth module the program can manage"},
    {&availability::BluetoothLE, "an LE module on a port other than the terminal's (Arvex Q3, Q5, WQ7)"},
    {&availability::Network, "a network sheet with at least one page"},
    {&availability::Ntrip, "/par/ntrip or /app/ntrip"},
    {&availability::Notifications, "/app/notif"},
    {&availability::SIMManagement, "/par/ppp/sim, or an Arvex Q5, WQ7 or Node W8"},
    {&availability::LevelCompass, "/par/ins/elc/mode"},
    {&availability::Pulses, "/par/dev/pps, /par/dev/event, /par/frq or /par/osc"},
};

// Rows that are not actions of their own, and rows of other modes.
const char* NotAnAction(const ActionRow& row) {
  switch (row.activation) {
    case Activation::None:
      return "an image only";
    case Activation::Popup:
      return "the image of the folders";
    case Activation::Back:
      return "goes back up a list";
    case Activation::ModemSettings:
      return "Modem Managing mode, on a modem";
    case Activation::Firmware:
      return "Firmware Loading mode";
    case Activation::Parent:
      return "Frequency Editing mode";
    default:
      break;
  }
  return nullptr;
}

// The settings wizards read through a dictionary whose forms apply by what the receiver lists.
bool IsSettingsWizard(const ActionRow& row) {
  return row.command == 32937 || row.command == 32938;
}

// Every text of the window's descendants (static texts, buttons, edits).
void ProgramTableTexts(qwl::Window& window, std::vector<std::wstring>& out) {
  out.push_back(window.GetWindowText());
  for (qwl::Window* child : window.GetChildren()) ProgramTableTexts(*child, out);
}

// A command the default receiver refuses as unknown, and why that is expected or known.
struct KnownRefusal {
  const wchar_t* command;
  const char* why;
};

// The questions the default receiver refuses as a receiver of its model does: each tells a model
// or a firmware the default is not apart from it. Any other refusal as unknown fails.
const KnownRefusal kModelProbes[] = {
    {L"list,/dev/icomm_loc", "the application processor of other models"},
    {L"list,/par/mc/dozer/blade/imu/pcb_revision", "a machine-control blade unit"},
    {L"list,/par/mc/dozer/body/imu/pcb_revision", "a machine-control body unit"},
    {L"list,/par/mc/dozer/frame/imu/pcb_revision", "a machine-control frame unit"},
    {L"list,/par/bt/device/addr", "the long-range Bluetooth module of other models"},
    {L"print,waas/numb", "the older firmware's SBAS channels"},
    // The connect's way out of a pass-through the receiver may have been left in: a receiver in
    // none answers the escapes as unknown commands (the filler bytes before them likewise).
    {L"#OFF#", "the escape of a module pass-through"},
    {L"#EOFF#", "the escape of a port pass-through"},
};

// Windows whose first page a person finds empty although the receiver holds its data, with what
// is known of the fault; listed in the table, not hidden. Any other empty list fails.
const std::map<int, const char*> kEmptyFirstPage = {};

// Controls that a person finds cut or covered, by (screen, row, the sheet page's title or empty,
// control id), with what is known; listed in the table, not hidden. Any other such control fails.
constexpr const char* kSbasDesign =
    "the SBAS page as designed: the iono list at 146 units in a frame that ends at 163, the list drawn 22 px high";
constexpr const char* kSqueezedDialog =
    "a dialog laid out against the screen, which does not scroll: its wide template's label column, half of it, squeezed onto "
    "320 px wraps its text to two lines in a row of one";
const std::map<std::tuple<std::string, int, std::string, int>, const char*> kLayoutFaults = {
    {{"tcp", 32930, "SBAS", 3092}, kSbasDesign},
    {{"pty", 32930, "SBAS", 3092}, kSbasDesign},
    {{"tcp_240x320", 32930, "SBAS", 3092}, kSbasDesign},
    {{"tcp_240x320", 32896, "Driver", 3295},
     "a slot's Driver page: the first button's note wraps to three lines on the handheld's page, 3 px more than its room"},
    {{"tcp_320x240", 32958, "", 3896}, kSqueezedDialog},
};
// Screens on which the pages are known not to fit, with why: their layout faults are listed in the
// table with that reason, counted, not hidden; on every other screen each one fails.
const std::map<std::string, const char*> kScreensThatDoNotFit = {};

// List columns narrower than their titles by the window's own layout, by (row, the sheet page's
// title or empty, control id, column title), with why; listed in the table, not hidden. Any other
// column that cuts its title fails.
const std::map<std::tuple<int, std::string, int, std::string>, const char*> kNarrowColumns = {};

// What the table takes from a window: its texts, the controls of each page a person finds cut or
// covered, and the empty lists of its first page (control id, columns).
struct Seen {
  std::vector<std::wstring> texts;
  std::vector<LayoutFault> layout;
  std::vector<std::pair<int, int>> emptyLists;
};

// A window as a person meets it, its first content in: its first page, then each of a sheet's
// later pages as its tab is opened and its own content let in, each saved as a picture named
// after shot.
void LookAt(ProgramRig& rig, qwl::Window& w, const std::string& shot, Seen& seen) {
  ProgramRig::Screenshot(w, shot);
  LayoutFaults(w, seen.layout);
  std::vector<qwl::ListCtrl*> lists;
  VisibleLists(w, lists);
  for (qwl::ListCtrl* list : lists)
    if (list->GetItemCount() == 0) seen.emptyLists.emplace_back(list->GetDlgCtrlID(), list->GetColumnCount());
  if (auto* sheet = dynamic_cast<qwl::PropertySheet*>(&w)) {
    for (int i = 1; i < sheet->GetPageCount(); ++i) {
      sheet->SetActivePage(i);
      if (sheet->GetActiveIndex() != i) continue;  // the page refused to be shown
      rig.LetIn();
      ProgramRig::Screenshot(w, shot + "-page" + std::to_string(i));
      LayoutFaults(w, seen.layout);
    }
  }
  // The texts of every page a person has opened by now.
  ProgramTableTexts(w, seen.texts);
}

// Windows that a row's window opens from one of its items, with the pages a person reaches only
// there: each is opened as a person opens it and looked at as the row's own window is.
struct InnerWindow {
  int row;
  const char* className;  // the window the script meets
  const char* what;       // for the table
  bool (*open)(qwl::Window& window);  // false: the row's window shows no such item
};
// The RTK page's "Advanced" button, as a person taps it.
bool OpenAdvancedRtk(qwl::Window& window) {
  auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  if (!sheet || !ShowPage(window, L"RTK") || !sheet->GetActivePage()) return false;
  sheet->GetActivePage()->SendMessage(qwl::WM_COMMAND, tessanlib::tracking::IDC_RTK_ADVANCED, 0);
  return true;
}

const InnerWindow kInnerWindows[] = {
    {32896, "CComPortPS", "a slot's Properties", &OpenSlotProperties},
    {32928, "CTrackingPositioning_AdvancedRTKDlg", "the RTK page's Advanced", &OpenAdvancedRtk},
};

// What the default receiver refuses as unknown on a sheet's later pages, with what is known; listed
// in the table, not hidden. Any other refusal fails.
const std::vector<KnownRefusal> kLaterPageRefusals = {};

// Error boxes a sheet's later page opens on the default receiver, by row, with what is known.
struct KnownBox {
  int row;
  const wchar_t* box;
  const char* why;
};
const std::vector<KnownBox> kLaterPageBoxes = {};

// How the UI thread waited while a row's window was open: a blocking wait during which test time
// moved froze the window; a beat inside a UI wait without the wait cursor left a person guessing.
// The real-time gap is shown as a figure only, it depends on the machine.
std::string UiGapColumn(const tessanlib::testing::UiGapWatch::Figures& f) {
  std::ostringstream out;
  out << "UI: " << f.blockingWaits << " blocking waits (longest " << f.longestBlockingMs << " ms), "
      << f.beatsWithoutCursor << " waits without the cursor, longest gap " << f.longestGap.count() / 1000 << " ms";
  return out.str();
}

// The connect's filler: bytes that flush a half-sent command out of the receiver's parser.
bool Filler(const std::wstring& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L'\x01' || c == L'\x02'; });
}

// The wire and the screen the program runs on: the desktop's, the handheld's 240 x 320 and its
// landscape 320 x 240, and a landscape screen whose pages take their landscape templates.
struct Setup {
  Wire wire;
  int width;
  int height;
};

std::string SetupName(const Setup& setup) {
  std::string name = WireName(setup.wire);
  if (setup.width != 480) name += "_" + std::to_string(setup.width) + "x" + std::to_string(setup.height);
  return name;
}

class ProgramTable : public ::testing::TestWithParam<Setup> {
 protected:
  ProgramTable() : rig(GetParam().wire, GetParam().width, GetParam().height) {}

  ProgramRig rig;
};

TEST_P(ProgramTable, EveryRowTheReceiverOffersOpensItsWindowAndTheOthersSayWhy) {
  rig.Start();
  rig.Connect();
  // The main view's names whole, on its top list and in its sub-list, with the main window
  // covering the screen as on the handheld.
  std::vector<LayoutFault> names;
  QWidget& frame = *rig.Frame().GetWidget();
  const QSize desktop = frame.size();
  frame.resize(GetParam().width, GetParam().height);
  rig.LetIn();
  ProgramRig::Screenshot(rig.Frame(), "view-" + SetupName(GetParam()));
  IconLabelFaults(rig.View().List(), names);
  const std::vector<std::wstring> top = rig.Entries();
  ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
  rig.LetIn();
  ProgramRig::Screenshot(rig.Frame(), "view-settings-" + SetupName(GetParam()));
  IconLabelFaults(rig.View().List(), names);
  for (const LayoutFault& fault : names) ADD_FAILURE() << "the main view: " << fault.fault;
  frame.resize(desktop);
  rig.LetIn();
  const std::vector<std::wstring> settings = rig.Entries();
  ASSERT_TRUE(rig.Activate(L"Back"));
  const auto shown = [](const std::vector<std::wstring>& list, const wchar_t* text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  };

  std::ostringstream table;
  int ran = 0;
  // The refusals while a settings wizard ran: its dictionary's forms are told apart by listing.
  std::vector<std::pair<std::size_t, std::size_t>> probeRanges;
  for (const ActionRow& row : ActionRows()) {
    const std::string name = row.text ? pellard::ustring(row.text).toUtf8() : "(command " + std::to_string(row.command) + ")";
    if (const char* why = NotAnAction(row)) {
      table << row.command << " " << name << ": listed, " << why << "\n";
      continue;
    }
    const bool inTop = shown(top, row.text);
    const bool inSettings = shown(settings, row.text);
    if (!inTop && !inSettings) {
      const auto rule = kRules.find(row.test);
      ASSERT_NE(rule, kRules.end()) << name << " is always offered but the view does not show it";
      table << row.command << " " << name << ": not offered, needs " << rule->second << "\n";
      continue;
    }
    SCOPED_TRACE(name);
    const bool probesForms = IsSettingsWizard(row);
    if (probesForms) probeRanges.emplace_back(rig.sim.Refused().size(), 0);
    if (inSettings) {
      ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
    }
    Seen seen;
    std::wstring title;
    std::vector<const char*> inner;  // the inner windows opened
    tessanlib::testing::UiGapWatch::Figures gaps;
    {
      const tessanlib::testing::UiGapWatch watch([&] { return rig.env.cursor().depth > 0; });
      ModalScript script(rig.env.boxes());
      script.OnDialog("")
          .Do([&](qwl::Window& w) {
            rig.LetIn();
            const std::string shot = std::string("row-") + std::to_string(row.command) + "-" + SetupName(GetParam());
            title = w.GetWindowText();
            LookAt(rig, w, shot, seen);
            for (const InnerWindow& reach : kInnerWindows) {
              if (reach.row != row.command) continue;
              bool met = false;
              script.OnDialog(reach.className)
                  .Do([&](qwl::Window& in) {
                    met = true;
                    rig.LetIn();
                    EXPECT_FALSE(in.GetWindowText().empty()) << reach.what << ": an empty title bar";
                    LookAt(rig, in, shot + "-" + reach.className, seen);
                  })
                  .End(qwl::IDCANCEL);
              EXPECT_TRUE(reach.open(w)) << "the window shows no item for " << reach.what;
              rig.Settle();
              EXPECT_TRUE(met) << reach.what << " did not open";
              inner.push_back(reach.what);
            }
          })
          .End(qwl::IDCANCEL);
      for (const auto& known : kLaterPageBoxes)
        if (known.row == row.command) script.OnMessageBox(qwl::IDOK, known.box);
      ASSERT_TRUE(rig.Activate(row.text));
      gaps = watch.Get();
    }
    EXPECT_EQ(gaps.blockingWaits, 0) << "the window froze: " << UiGapColumn(gaps);
    EXPECT_EQ(gaps.beatsWithoutCursor, 0) << UiGapColumn(gaps);
    for (std::wstring text : seen.texts) {
      std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return pellard::ToLower(c); });
      for (const wchar_t* word : {L"not available", L"not built"})
        EXPECT_EQ(text.find(word), std::wstring::npos) << pellard::ustring(text).toUtf8();
    }
    EXPECT_FALSE(title.empty()) << "an empty title bar";
    std::vector<std::string> knownLayout;  // the known faults met, each once
    std::vector<std::string> narrow;  // the columns narrow by design met
    std::vector<std::string> unfit;   // the faults of a screen the pages do not fit
    for (const auto& [page, id, column, fault] : seen.layout) {
      if (!column.empty()) {
        if (const auto known = kNarrowColumns.find({row.command, page, id, column}); known != kNarrowColumns.end()) {
          narrow.push_back("\"" + column + "\" (" + known->second + ")");
          continue;
        }
      }
      const auto at = kLayoutFaults.find({SetupName(GetParam()), row.command, page, id});
      if (const auto screen = kScreensThatDoNotFit.find(SetupName(GetParam())); screen != kScreensThatDoNotFit.end()) {
        unfit.push_back((page.empty() ? "" : page + ": ") + fault);
      } else if (at == kLayoutFaults.end()) {
        ADD_FAILURE() << "layout" << (page.empty() ? "" : " of the page " + page) << ": " << fault;
      } else if (std::find(knownLayout.begin(), knownLayout.end(), at->second) == knownLayout.end()) {
        knownLayout.push_back(at->second);
      }
    }
    const auto known = kEmptyFirstPage.find(row.command);
    for (const auto& [id, columns] : seen.emptyLists) {
      if (known == kEmptyFirstPage.end())
        ADD_FAILURE() << "an empty list on the first page: control " << id << " with " << columns << " columns";
    }
    EXPECT_TRUE(rig.Connection().IsConnected());
    std::vector<const char*> knownBoxes;
    for (const auto& box : rig.env.boxes().Boxes()) {
      const auto known = std::find_if(std::begin(kLaterPageBoxes), std::end(kLaterPageBoxes), [&](const auto& k) {
        return k.row == row.command && box.text.find(k.box) != std::wstring::npos;
      });
      if (known == std::end(kLaterPageBoxes)) {
        ADD_FAILURE() << "an error box: " << box.text.toUtf8();
      } else {
        knownBoxes.push_back(known->why);
      }
    }
    rig.env.boxes().Clear();
    if (inSettings) {
      ASSERT_TRUE(rig.Activate(L"Back"));
    }
    if (probesForms) probeRanges.back().second = rig.sim.Refused().size();
    table << row.command << " " << name << ": ran";
    for (const char* what : inner) table << ", opened " << what;
    for (const std::string& column : narrow) table << ", narrow by design: " << column;
    if (known != kEmptyFirstPage.end() && !seen.emptyLists.empty()) table << ", FAULT: " << known->second;
    for (const std::string& fault : knownLayout) table << ", LAYOUT FAULT: " << fault;
    if (!unfit.empty()) {
      table << ", LAYOUT FAULTS (" << kScreensThatDoNotFit.at(SetupName(GetParam())) << "): " << unfit.size();
      for (const std::string& fault : unfit) table << "\n    " << fault;
    }
    for (const char* fault : knownBoxes) table << ", BOX: " << fault;
    table << "; " << UiGapColumn(gaps);
    table << "\n";
    ++ran;
  }
  std::cout << "The action table on the default receiver over " << SetupName(GetParam()) << ":\n" << table.str();

  EXPECT_GE(ran, 19);

  // Every window has registered its strings now: no id of a module holds two texts, or a window
  // would show another's (a plot titled "Save to File").
  for (const pellard::StringClash& clash : pellard::StringClashes()) {
    ADD_FAILURE() << clash.module << " string " << clash.id << " is \"" << clash.kept.toUtf8() << "\" and \""
                  << clash.refused.toUtf8() << "\"";
  }

  // No command the program sent may be refused as unknown by the default receiver, but the
  // questions that tell other models apart.
  const auto refused = rig.sim.Refused();
  for (std::size_t i = 0; i < refused.size(); ++i) {
    const auto& r = refused[i];
    if (std::any_of(probeRanges.begin(), probeRanges.end(), [&](const auto& p) { return i >= p.first && i < p.second; }) &&
        r.text.rfind(L"list,", 0) == 0)
      continue;
    if (r.error.find(L"wrong 1st parameter") == std::wstring::npos && r.error.find(L"wrong command") == std::wstring::npos)
      continue;
    if (Filler(r.text)) continue;
    const auto later = std::find_if(std::begin(kLaterPageRefusals), std::end(kLaterPageRefusals),
                                    [&](const auto& p) { return r.text == p.command; });
    if (later != std::end(kLaterPageRefusals)) {
      std::cout << "Refused on a later page: " << pellard::ustring(r.text).toUtf8() << " (" << later->why << ")\n";
      continue;
    }
    const auto probe = std::find_if(std::begin(kModelProbes), std::end(kModelProbes),
                                    [&](const auto& p) { return r.text == p.command; });
    EXPECT_NE(probe, std::end(kModelProbes)) << "the default receiver refused " << pellard::ustring(r.text + L" -> " + r.error).toUtf8();
  }
}

INSTANTIATE_TEST_SUITE_P(Wires, ProgramTable,
                         ::testing::Values(Setup{Wire::Tcp, 480, 640}, Setup{Wire::Pty, 480, 640},
                                           Setup{Wire::Tcp, 240, 320}, Setup{Wire::Tcp, 640, 480},
                                           Setup{Wire::Tcp, 320, 240}),
                         [](const auto& info) { return SetupName(info.param); });

// The layout check itself, on the program's own pages: a list column one pixel narrower than its
// title needs is found, named by its title, and the column at the width its header asks is not;
// for a header the style draws and for one the list draws itself.
struct NarrowedColumn {
  const wchar_t* action;
  bool setting;         // listed under Receiver Settings
  const wchar_t* page;  // the sheet's tab
  const wchar_t* column;
};
const NarrowedColumn kNarrowedColumns[] = {
    {L"File Explorer", false, L"Files", L"Name"},       // drawn by the style
    {L"Ports", true, L"Serial", L"Echo"},               // drawn by the list
    {L"File Explorer", false, L"Logs", L"File Name"},  // drawn by the list, titles of two lines
};

// Opens the action (from Receiver Settings when setting), shows the page (null: the window's
// own), lets its content in and runs look on the window and the page; then cancels the window.
void OnPage(ProgramRig& rig, const wchar_t* action, bool setting, const wchar_t* page,
            const std::function<void(qwl::Window& window, qwl::Window& scope)>& look) {
  if (setting) {
    ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
  }
  {
    ModalScript script(rig.env.boxes());
    script.OnDialog("")
        .Do([&](qwl::Window& w) {
          ASSERT_TRUE(ShowPage(w, page));
          rig.LetIn();
          auto* sheet = dynamic_cast<qwl::PropertySheet*>(&w);
          look(w, sheet && sheet->GetActivePage() ? *sheet->GetActivePage() : w);
        })
        .End(qwl::IDCANCEL);
    ASSERT_TRUE(rig.Activate(action));
  }
  if (setting) {
    ASSERT_TRUE(rig.Activate(L"Back"));
  }
}

TEST(ProgramLayoutCheck, AListColumnNarrowerThanItsTitleIsFound) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  for (const NarrowedColumn& c : kNarrowedColumns) {
    const std::string title = pellard::ustring(c.column).toUtf8();
    SCOPED_TRACE(title);
    std::vector<LayoutFault> narrowed, sized;
    bool found = false;
    OnPage(rig, c.action, c.setting, c.page, [&](qwl::Window& w, qwl::Window& scope) {
      std::vector<qwl::ListCtrl*> lists;
      VisibleLists(scope, lists);
      for (qwl::ListCtrl* list : lists) {
        for (int col = 0; col < list->GetColumnCount() && !found; ++col) {
          if (list->GetColumnText(col) != c.column) continue;
          found = true;
          const QHeaderView* header = list->GetWidget()->findChild<QTreeView*>()->header();
          const int needed = SectionWidthNeeded(*header, col);
          list->SetColumnWidth(col, needed - 1);
          ProgramRig::Screenshot(w, "narrowed-" + title);
          LayoutFaults(w, narrowed);
          list->SetColumnWidth(col, needed);
          LayoutFaults(w, sized);
        }
      }
    });
    ASSERT_TRUE(found) << "the page lists the column";
    const auto of = [&](const std::vector<LayoutFault>& faults) {
      return std::count_if(faults.begin(), faults.end(), [&](const LayoutFault& f) { return f.column == title; });
    };
    EXPECT_EQ(of(narrowed), 1);
    EXPECT_EQ(of(sized), 0);
  }
}

// The layout check on push buttons: a button narrower than its text and the style's margins need
// (by more than the pixel a text's rounding takes) is found, named by its id, and at that width it
// is not; a button its owner draws shows what its owner draws and is not measured by its text.
struct NarrowedButton {
  const wchar_t* action;
  const wchar_t* page;  // the sheet's tab; null: a window that is no sheet
  int id;
  bool measured;
};
const NarrowedButton kNarrowedButtons[] = {
    {L"Status", L"Logging", 3030, true},    // "Start Logging"
    {L"Status", L"Logging", 3007, true},    // "Logging Messages"
    {L"Terminal", nullptr, 1003, false},    // "Menu", drawn as an icon
};

TEST(ProgramLayoutCheck, APushButtonNarrowerThanItsTextIsFound) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  for (const NarrowedButton& b : kNarrowedButtons) {
    SCOPED_TRACE(b.id);
    std::vector<LayoutFault> narrowed, sized;
    bool found = false;
    OnPage(rig, b.action, false, b.page, [&](qwl::Window& w, qwl::Window& scope) {
      qwl::Window* button = qwl::testing::FindControl(scope, b.id);
      ASSERT_NE(button, nullptr);
      found = true;
      QWidget* widget = button->GetWidget();
      QString shown;
      const int needed = b.measured ? TextWidthNeeded(*button, shown) : widget->width() - 1;
      ASSERT_GT(needed, 0);
      widget->resize(needed - 2, widget->height());
      ProgramRig::Screenshot(w, "narrowed-button-" + std::to_string(b.id));
      LayoutFaults(w, narrowed);
      widget->resize(needed, widget->height());
      LayoutFaults(w, sized);
    });
    ASSERT_TRUE(found) << "the window has the button";
    const auto of = [&](const std::vector<LayoutFault>& faults) {
      return std::count_if(faults.begin(), faults.end(), [&](const LayoutFault& f) {
        return f.id == b.id && f.fault.find(" needs ") != std::string::npos;
      });
    };
    EXPECT_EQ(of(narrowed), b.measured ? 1 : 0);
    EXPECT_EQ(of(sized), 0);
  }
}

// The layout check on a page that scrolls (a 320 x 240 screen leaves the HTTP page less room than
// its controls need): its controls below the fold are reachable, not cut; a field moved past the
// page's whole area, or onto its neighbour, is found as on any page.
TEST(ProgramLayoutCheck, OnAPageThatScrollsAFieldPastItsAreaOrOnItsNeighbourIsFound) {
  ProgramRig rig(Wire::Tcp, 320, 240);
  rig.Start();
  rig.Connect();
  const int id = int(tessanlib::network::IDC_HTTPS_PORT);
  std::vector<LayoutFault> placed, below, covering;
  OnPage(rig, L"Network", true, L"HTTP", [&](qwl::Window& w, qwl::Window& scope) {
    auto* frame = qobject_cast<QScrollArea*>(scope.GetPlacedWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->verticalScrollBar()->isVisible()) << "the page scrolls";
    qwl::Window* field = qwl::testing::FindControl(scope, id);
    qwl::Window* label = qwl::testing::FindControl(scope, int(tessanlib::network::IDC_HTTPS_PORT_LABEL));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(label, nullptr);
    QWidget* widget = field->GetWidget();
    EXPECT_GT(widget->geometry().bottom(), frame->viewport()->height()) << "the field starts below the fold";
    const QPoint at = widget->pos();
    LayoutFaults(w, placed);
    widget->move(at.x(), scope.GetWidget()->height() - widget->height() / 2);
    LayoutFaults(w, below);
    widget->move(label->GetWidget()->pos());
    LayoutFaults(w, covering);
    widget->move(at);
  });
  const auto of = [&](const std::vector<LayoutFault>& faults, const char* what) {
    return std::count_if(faults.begin(), faults.end(), [&](const LayoutFault& f) {
      return f.fault.find(" " + std::to_string(id) + " ") != std::string::npos && f.fault.find(what) != std::string::npos;
    });
  };
  EXPECT_EQ(of(placed, "leaves the page") + of(placed, "overlaps"), 0);
  EXPECT_EQ(of(below, "leaves the page"), 1);
  EXPECT_GE(of(covering, "overlaps"), 1);
}

// The layout check on frames and rows: a field moved up onto its group box's frame, or a field
// moved down out of line with the field beside it in its row, is found, and in its place it is not.
struct MovedField {
  int id;
  int down;           // pixels the field is moved
  const char* fault;  // what the check says of it
};
const MovedField kMovedFields[] = {
    {int(tessanlib::network::IDC_WLAN_AP_NAME), -8, "lies on the frame"},  // the access point's SSID
    {int(tessanlib::network::IDC_WLAN_MAC), 5, "not aligned"},             // beside the mode's list
};

TEST(ProgramLayoutCheck, AFieldOnAFrameOrOutOfItsRowIsFound) {
  ProgramRig rig(Wire::Tcp);
  rig.Start();
  rig.Connect();
  for (const MovedField& m : kMovedFields) {
    SCOPED_TRACE(m.id);
    std::vector<LayoutFault> moved, placed;
    OnPage(rig, L"Network", true, L"Wi-Fi", [&](qwl::Window& w, qwl::Window& scope) {
      qwl::Window* field = qwl::testing::FindControl(scope, m.id);
      ASSERT_NE(field, nullptr);
      QWidget* widget = field->GetWidget();
      const QPoint at = widget->pos();
      LayoutFaults(w, placed);
      widget->move(at.x(), at.y() + m.down);
      ProgramRig::Screenshot(w, "moved-field-" + std::to_string(m.id));
      LayoutFaults(w, moved);
      widget->move(at);
    });
    const auto of = [&](const std::vector<LayoutFault>& faults) {
      return std::count_if(faults.begin(), faults.end(), [&](const LayoutFault& f) {
        return f.fault.find(m.fault) != std::string::npos && f.fault.find(std::to_string(m.id)) != std::string::npos;
      });
    };
    EXPECT_GE(of(moved), 1);
    EXPECT_EQ(of(placed), 0);
  }
}

// When the receiver falls silent: before the window's first command, or once that was answered.
enum class Silent { FromStart, Midway };

struct FaultCase {
  std::size_t row;  // index into the action table
  Silent when;
};

const char* WhenName(Silent when) { return when == Silent::FromStart ? "start" : "middle"; }

// Rows whose windows meet a silent receiver otherwise than by a message or their content within
// one reply time-out, with why; listed in the output, not run.
const std::map<int, const char*> kSilentOtherwise = {};

// Windows that fail the check on a silent receiver, with when and what they do; listed in the
// output with what was seen. Any other failure fails, and so does a listed one that is gone. "Reads
// on the UI thread" is a reply wait of the UI thread that is not the window layer's paint-only
// wait: the window does not repaint for the whole time-out.
struct SilentFault {
  int command;
  bool fromStart;
  bool midway;
  const char* what;
};
const std::vector<SilentFault> kSilentFaults = {};

const SilentFault* FindSilentFault(int command, Silent when) {
  for (const SilentFault& f : kSilentFaults)
    if (f.command == command && (when == Silent::FromStart ? f.fromStart : f.midway)) return &f;
  return nullptr;
}

std::vector<FaultCase> FaultCases() {
  std::vector<FaultCase> cases;
  for (std::size_t i = 0; i < ActionRows().size(); ++i)
    for (const Silent when : {Silent::FromStart, Silent::Midway}) cases.push_back({i, when});
  return cases;
}

std::string FaultCaseName(const FaultCase& c) {
  const ActionRow& row = ActionRows()[c.row];
  std::string name = row.text ? pellard::ustring(row.text).toUtf8() : "row" + std::to_string(c.row);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name + "_" + WhenName(c.when);
}

void PrintTo(const FaultCase& c, std::ostream* out) { *out << FaultCaseName(c); }

class ProgramFaults : public ::testing::TestWithParam<FaultCase> {
 protected:
  ProgramFaults() : rig(Wire::Tcp) {
    pellard::SetDataFolderOverride(pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/"));
  }
  ~ProgramFaults() override {
    qwl::SetModalHook(nullptr);
    rig.env.boxes().decider = nullptr;
    // The program's own disconnect finds the receiver answering again.
    rig.sim.ClearFaults();
    pellard::SetDataFolderOverride(L"");
  }

  ProgramRig rig;
};

TEST_P(ProgramFaults, OnASilentReceiverTheWindowSaysSoOrShowsWhatItHasWithinOneTimeOut) {
  const ActionRow& row = ActionRows()[GetParam().row];
  const Silent when = GetParam().when;
  const std::string name = row.text ? pellard::ustring(row.text).toUtf8() : "(command " + std::to_string(row.command) + ")";
  const std::string label = std::to_string(row.command) + " " + name + ", silent from the " +
                            (when == Silent::FromStart ? "start" : "middle") + ": ";
  if (const char* why = NotAnAction(row)) {
    std::cout << label << "listed, " << why << "\n";
    return;
  }
  if (const auto other = kSilentOtherwise.find(row.command); other != kSilentOtherwise.end()) {
    std::cout << label << "listed, " << other->second << "\n";
    return;
  }
  rig.Start();
  rig.Connect();
  const auto shown = [&](const wchar_t* text) {
    const std::vector<std::wstring> list = rig.Entries();
    return std::find(list.begin(), list.end(), text) != list.end();
  };
  if (!shown(row.text)) {
    ASSERT_TRUE(rig.Activate(L"Receiver Settings"));
    if (!shown(row.text)) {
      const auto rule = kRules.find(row.test);
      ASSERT_NE(rule, kRules.end()) << name << " is always offered but the view does not show it";
      std::cout << label << "not offered, needs " << rule->second << "\n";
      return;
    }
  }
  rig.Settle();

  const std::uint32_t replyMs = corvel::CZqvReceiverMate(rig.Connection().Receiver()).GetDefaultTimeout();
  auto* zqv = dynamic_cast<corvel::CZqvReceiver*>(rig.Connection().Receiver().get());
  ASSERT_NE(zqv, nullptr);
  const auto threadsBefore = ferrox::test::Threads();
  const std::size_t before = rig.sim.LogSize();
  if (when == Silent::Midway) {
    // The first command goes through as it would (a delay of nothing), the rest find silence.
    ferrox::sim::Fault first;
    first.kind = ferrox::sim::Fault::Kind::Delay;
    first.count = 1;
    rig.sim.AddFault(first);
  }
  rig.sim.AddFault(ferrox::sim::Fault{});  // silence on every path

  // What came first, the window's content or a message, and when on the test clock. Every window
  // is closed as soon as it runs: what it has by then is what a person sees.
  const std::uint64_t start = rig.env.clock().NowMs();
  std::optional<std::uint64_t> reachedAt;
  std::string reached;
  const auto reach = [&](std::string what) {
    if (reachedAt) return;
    reachedAt = rig.env.clock().NowMs() - start;
    reached = std::move(what);
  };
  qwl::SetModalHook([&](qwl::Window& w) {
    reach("its window " + w.GetRuntimeClassName().toUtf8());
    ProgramRig::Screenshot(w, "silent-" + FaultCaseName(GetParam()));
    QTimer::singleShot(0, [h = w.m_hWnd] {
      if (qwl::Window* open = qwl::Window::FromHandle(h)) qwl::testing::EndModalWindow(*open, qwl::IDCANCEL);
    });
  });
  std::vector<std::string> boxes;
  rig.env.boxes().decider = [&](const qwl::MessageBoxRequest& r) -> std::optional<int> {
    reach("the box \"" + r.text.toUtf8() + "\"");
    boxes.push_back(r.text.toUtf8());
    return std::nullopt;
  };
  tessanlib::testing::UiGapWatch::Figures gaps;
  {
    const tessanlib::testing::UiGapWatch watch([&] { return rig.env.cursor().depth > 0; });
    {
      // Time runs whenever nothing but time can end a wait; in the middle case not while the
      // first command's answer may still be on its way.
      // Time stands while the UI thread works too: a window slow to build on a loaded machine
      // must not see time run past its bounds meanwhile.
      ferrox::test::TimeRunner time(
          rig.env.clock(),
          [&] {
            return when == Silent::FromStart || rig.sim.LogSize() >= before + 2 ||
                   zqv->GetSessionManager().MsToNextTimeout() == pellard::kNeverMs;
          },
          pellard::kNeverMs, true);
      ASSERT_TRUE(rig.Activate(row.text));
    }
    gaps = watch.Get();
  }
  qwl::SetModalHook(nullptr);
  rig.env.boxes().decider = nullptr;
  const std::size_t sent = rig.sim.LogSize() - before;

  std::vector<std::string> problems;
  if (!reachedAt) {
    problems.push_back("neither a window nor a message");
  } else if (*reachedAt > replyMs + 1000) {
    problems.push_back(reached + " came after " + std::to_string(*reachedAt) + " ms, the reply time-out is " +
                       std::to_string(replyMs) + " ms");
  }
  // A person is told once that the receiver does not answer.
  if (boxes.size() > 1) {
    std::string all;
    for (const std::string& b : boxes) all += " \"" + b + "\"";
    problems.push_back(std::to_string(boxes.size()) + " boxes:" + all);
  }
  // A join of a thread told to stop may see the test clock pass a little before that thread gets
  // to run, which a person never feels (under the 50 ms a window may go unpainted); a reply wait
  // that freezes the window lasts a time-out.
  if (gaps.longestBlockingMs > pellard::Timeouts::kIoPollMs || gaps.beatsWithoutCursor > 0)
    problems.push_back("the UI thread " + UiGapColumn(gaps));
  // The connection's own threads (the watchdog, which the terminal restarts) end with it; what
  // is left then is the window's.
  rig.sim.ClearFaults();
  rig.Connection().Disconnect(false);
  std::string left;
  if (!qwl::testing::RunUntil([&] { return (left = ferrox::test::NewThreads(threadsBefore)).empty(); }, 5000))
    problems.push_back("threads left behind:" + left);

  const SilentFault* known = FindSilentFault(row.command, when);
  std::ostringstream line;
  line << label << (reachedAt ? reached + " after " + std::to_string(*reachedAt) + " ms" : "nothing") << " (reply time-out "
       << replyMs << " ms, " << sent << " commands sent); " << UiGapColumn(gaps);
  if (known) {
    EXPECT_FALSE(problems.empty()) << "the listed fault is gone: " << known->what;
    line << "; FAULT: " << known->what;
  }
  for (const std::string& problem : problems) {
    if (!known) ADD_FAILURE() << problem;
    line << "; " << problem;
  }
  std::cout << line.str() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramFaults, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return FaultCaseName(info.param); });

// The About box from Help > About on every screen: its text whole inside the box, and a way to
// close it a person can see (the caption's OK).
class ProgramAbout : public ::testing::TestWithParam<Setup> {};

TEST_P(ProgramAbout, TheBoxShowsItsTextWholeAndAnOk) {
  ProgramRig rig(GetParam().wire, GetParam().width, GetParam().height);
  rig.Start();
  bool met = false;
  ModalScript script(rig.env.boxes());
  script.OnDialog("CAboutDlg")
      .Do([&](qwl::Window& box) {
        met = true;
        rig.LetIn();
        ProgramRig::Screenshot(box, "about-" + SetupName(GetParam()));
        std::vector<LayoutFault> faults;
        LayoutFaults(box, faults);
        for (const LayoutFault& f : faults) ADD_FAILURE() << f.fault;
        // Every line of the text within the edit's room, no scrolling needed.
        auto* edit = qobject_cast<QAbstractScrollArea*>(qwl::testing::FindControl(box, ferrox::IDC_ABOUT_TEXT)->GetWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->verticalScrollBar()->isVisible() && edit->verticalScrollBar()->maximum() > 0);
        EXPECT_FALSE(edit->horizontalScrollBar()->isVisible() && edit->horizontalScrollBar()->maximum() > 0);
        const QRect inside = box.GetWidget()->rect();
        const QRect text(edit->mapTo(box.GetWidget(), QPoint(0, 0)), edit->size());
        EXPECT_TRUE(inside.contains(text)) << "the text at " << text.x() << "," << text.y() << " " << text.width() << "x"
                                           << text.height() << " in a box of " << inside.width() << "x" << inside.height();
        auto* about = dynamic_cast<pellard::CCaptionEnabledWindow*>(&box);
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->GetCaptionCtrl().HasButton(pellard::CCaptionCtrl::kButtonOK)) << "the caption offers no OK";
      })
      .End(qwl::IDOK);
  rig.Frame().SendMessage(qwl::WM_COMMAND, ferrox::ID_APP_ABOUT, 0);
  EXPECT_TRUE(met);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramAbout,
                         ::testing::Values(Setup{Wire::Tcp, 480, 640}, Setup{Wire::Tcp, 240, 320},
                                           Setup{Wire::Tcp, 640, 480}, Setup{Wire::Tcp, 320, 240}),
                         [](const auto& info) { return SetupName(info.param); });

// The status bar on every screen, the main window covering it: each mode's text whole in its pane
// as the bar lays it out (no ellipsis), beside a connected port whose icon keeps its place.
class ProgramStatusBar : public ::testing::TestWithParam<Setup> {};

TEST_P(ProgramStatusBar, EachModesTextIsWholeBesideThePort) {
  ProgramRig rig(GetParam().wire, GetParam().width, GetParam().height);
  rig.Start();
  rig.Connect();
  rig.Frame().GetWidget()->resize(GetParam().width, GetParam().height);
  rig.LetIn();
  CMainStatusBar& bar = rig.Frame().StatusBar();
  const std::shared_ptr<const corvel::IPortAddr> port = bar.GetPortAddress();
  ASSERT_TRUE(port) << "connected";
  const int icon = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  const qwl::TextMeasure measure = qwl::MeasureOf(bar.GetWidget()->font());
  // The connected mode first; another mode ends the connection, and its own connect would show
  // its port as this one does.
  std::vector<const ModeRow*> rows{&ModeOf(CTessanGlobalSettings::ReceiverManaging)};
  for (const ModeRow& row : Modes())
    if (row.mode != CTessanGlobalSettings::ReceiverManaging) rows.push_back(&row);
  for (const ModeRow* each : rows) {
    const ModeRow& row = *each;
    if (row.mode != CTessanGlobalSettings::ReceiverManaging) {
      rig.Frame().SendMessage(qwl::WM_COMMAND, CommandOf(row.mode), 0);
      rig.Frame().SetPortAddress(port);
    }
    const pellard::ustring text = EnsureFerroxResources()->XLoadString(row.text);
    SCOPED_TRACE(text.toUtf8());
    ASSERT_EQ(CTessanGlobalSettings::Ref().GetApplicationMode(), row.mode);
    qwl::CRect mode, ports;
    bar.GetRect(0, &mode);
    bar.GetRect(1, &ports);
    // The text's room as the bar draws it: after a margin of 2, the icon and 2 more.
    const qwl::CRect room(mode.left + 2 + icon + 2, mode.top, mode.right, mode.bottom);
    const qwl::DrawTextLayout shown =
        qwl::LayoutDrawText(text, room, qwl::DT_SINGLELINE | qwl::DT_VCENTER | qwl::DT_END_ELLIPSIS, measure);
    ASSERT_EQ(shown.lines.size(), 1u);
    EXPECT_EQ(shown.lines[0].text, text) << "cut in a pane of " << mode.Width() << " px";
    EXPECT_GE(ports.Width(), 2 + icon + 2) << "the port's icon keeps its place";
    if (each == rows.front()) ProgramRig::Screenshot(rig.Frame(), "status-bar-" + SetupName(GetParam()));
  }
  rig.Frame().SendMessage(qwl::WM_COMMAND, CommandOf(CTessanGlobalSettings::ReceiverManaging), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramStatusBar,
                         ::testing::Values(Setup{Wire::Tcp, 480, 640}, Setup{Wire::Tcp, 240, 320},
                                           Setup{Wire::Tcp, 640, 480}, Setup{Wire::Tcp, 320, 240}),
                         [](const auto& info) { return SetupName(info.param); });

}  // namespace
}  // namespace ferrox::testing
