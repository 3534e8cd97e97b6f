// The windows show the default simulated receiver's own values: each row opens an action from the
// view, goes to the page, lets its content in and reads the control a person reads, and compares
// it with the value the receiver's tree holds. A settings sheet then takes one change through its
// controls and OK: the receiver's log holds exactly that one set, and the reopened sheet shows the
// new value.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

// The rig first: the simulator's headers before Qt's.
#include "program_rig.h"
#include "qwl/harness/input.h"
#include "qwl/help.h"
#include "support/env_guard.h"
#include "support_sim/capture_link.h"
#include "quilmet/ListCtrlEx2.h"
#include "qwl/listctrl.h"
#include "qwl/sheet.h"
#include "qwl/tabctrl.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/ports/ComPortResources.h"
#include "tessanlib/ports/PortsResources.h"
#include "tessanlib/satellites/SatellitesResources.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/tracking/TrackingResources.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QRadioButton>
#include <QSlider>
#include "qwl/harness/input.h"
#include "qwl/modal.h"
#include "qwl/timers.h"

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
    {L"Status", false, L"PPP", {0, L"Carrier Frequency, Hz", L"Value"}, L"/par/lband/usersat/freq"},
};

// The rows of the visible lists of the window that have a column of that title: each row's first
// cell and its cell in that column.
std::vector<std::pair<std::wstring, std::wstring>> ColumnCells(qwl::Window& window, const wchar_t* column) {
  std::vector<std::pair<std::wstring, std::wstring>> cells;
  std::vector<qwl::ListCtrl*> lists;
  VisibleLists(window, lists);
  for (qwl::ListCtrl* list : lists) {
    int col = -1;
    for (int c = 0; c < list->GetColumnCount(); ++c)
      if (list->GetColumnText(c) == column) col = c;
    if (col < 0) continue;
    // A list of drawn cells gives its texts row by row; the list control holds only stand-ins
    // as wide as them.
    const auto* drawn = dynamic_cast<const quilmet::CListCtrlEx2*>(list);
    const auto* kept = dynamic_cast<const quilmet::CListCtrlExStd*>(list);
    const auto cell = [&](int r, int c) {
      quilmet::CListCtrlEx2::ITEM item;
      if (!drawn) return std::wstring(list->GetItemText(r, c));
      if (!drawn->GetItem(r, 0, item)) return std::wstring();
      return std::wstring(quilmet::CListCtrlEx2::CellText(item, c));
    };
    const int rows = kept ? kept->GetItemCount() : list->GetItemCount();
    for (int r = 0; r < rows; ++r) cells.emplace_back(cell(r, 0), cell(r, col));
  }
  return cells;
}

std::optional<std::wstring> ListCell(qwl::Window& window, const wchar_t* row, const wchar_t* column) {
  for (const auto& [first, cell] : ColumnCells(window, column))
    if (first == row) return cell;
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

// The page a person sees of the window: a sheet's active page, the window itself otherwise.
qwl::Window* PageScope(qwl::Window& window) {
  auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  return sheet && sheet->GetActivePage() ? sheet->GetActivePage() : &window;
}

class ProgramValues : public ::testing::Test {
 protected:
  ProgramValues() : rig(Wire::Tcp) {}

  void SetUp() override {
    rig.Start();
    rig.Connect();
  }

  // Opens the action, lets its first content in, shows the page and runs look on the window;
  // then ends it with end (a script step's own ending when null: cancel). A window look opens is
  // met by inner (when given); a box the ending brings up holds the text box and is answered
  // with answer.
  void Open(const wchar_t* action, bool setting, const wchar_t* page, const std::function<void(qwl::Window&)>& look,
            const std::function<void(qwl::Window&)>& end = {}, const wchar_t* box = nullptr, int answer = qwl::IDNO,
            const std::function<void(qwl::Window&)>& inner = {}) {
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
      if (inner) script.OnDialog("").Do(inner).EndsByItself();
      if (box) script.OnMessageBox(answer, box);
      ASSERT_TRUE(rig.Activate(action));
      EXPECT_EQ(script.Remaining(), 0u);
    }
    for (const auto& shown : rig.env.boxes().Boxes())
      if (!box || shown.text.find(box) == std::wstring::npos) ADD_FAILURE() << "an error box: " << shown.text.toUtf8();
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
    Open(row.action, row.setting, row.page, [&](qwl::Window& w) {
      rig.LetIn();
      shown = ShownText(w, row.shown);
    });
    ASSERT_TRUE(shown) << "the control is there";
    EXPECT_EQ(*shown, *expected);
  }
}

// The receiver's clock runs: a minute after the start its UTC and real-time clock, as the
// Information window shows them, have moved on with it.
TEST_F(ProgramValues, InformationShowsTheReceiversClockRunning) {
  rig.RunTo(61'000);
  std::optional<std::wstring> utc, rtc;
  Open(L"Information", false, nullptr, [&](qwl::Window& w) {
    rig.LetIn();
    ProgramRig::Screenshot(w, "information-clock");
    utc = ShownText(w, {0, L"UTC", L"Value"});
    rtc = ShownText(w, {0, L"RTC", L"Value"});
  });
  ASSERT_TRUE(utc && rtc);
  // The receiver started at 2 Mar 2026 10:00:00 UTC.
  EXPECT_EQ(utc->rfind(L"2 Mar 2026 10:01:0", 0), 0u) << pellard::ustring(*utc).toUtf8();
  EXPECT_EQ(rtc->rfind(L"2 Mar 2026 10:01:0", 0), 0u) << pellard::ustring(*rtc).toUtf8();
}

// The file lists show the files the receiver holds: the memory's logs on the Files page, the
// plugged stick's files on the UMS Files page, each by its name (the first cell of a row).
struct FilesRow {
  const wchar_t* page;
  const wchar_t* folder;  // where the receiver's file memory keeps them
};
const FilesRow kFilesRows[] = {
    {L"Files", L"/log/"},
    {L"UMS Files", L"/ms/"},
};

TEST_F(ProgramValues, TheFileListsShowTheFilesTheReceiverHolds) {
  for (const FilesRow& row : kFilesRows) {
    SCOPED_TRACE(pellard::ustring(row.page).toUtf8());
    std::vector<std::wstring> held;
    for (const std::wstring& name : rig.sim.Files().Names()) {
      const std::wstring_view folder = row.folder;
      if (name.starts_with(folder) && name.find(L'/', folder.size()) == std::wstring::npos)
        held.push_back(name.substr(folder.size()));
    }
    ASSERT_FALSE(held.empty()) << "the receiver holds files there";
    std::vector<std::wstring> shown;
    Open(L"File Explorer", false, row.page, [&](qwl::Window& w) {
      rig.LetIn();
      // The list of files has sizes; the drive's list of properties beside it has none.
      for (const auto& cell : ColumnCells(*PageScope(w), L"Size, B")) shown.push_back(cell.first);
    });
    std::sort(held.begin(), held.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, held);
  }
}

// The fields of a driver's version file as the receiver holds it: "key=value", each ended by a
// zero byte.
std::map<std::string, std::wstring> VersionFields(const std::vector<std::uint8_t>& bytes) {
  std::map<std::string, std::wstring> fields;
  std::string field;
  for (const std::uint8_t b : bytes) {
    if (b != 0) {
      field += static_cast<char>(b);
      continue;
    }
    if (const std::size_t equals = field.find('='); equals != std::string::npos)
      fields[field.substr(0, equals)] = pellard::ustring::fromUtf8(field.substr(equals + 1)).c_str();
    field.clear();
  }
  return fields;
}

// The communication slot the Modem Driver window lists, opened as a person opens it: its Driver
// tab shows the driver the receiver holds in the slot, as its version file names it.
TEST_F(ProgramValues, TheModemDriverSlotShowsTheDriverTheReceiverHolds) {
  const auto file = rig.sim.Files().Read(L"/com/a/script/version");
  ASSERT_TRUE(file) << "the tree holds the driver of slot a";
  const std::map<std::string, std::wstring> held = VersionFields(*file);
  const std::vector<std::pair<int, std::string>> fields = {{tessanlib::comport::IDC_CP_DRIVER_NAME, "name"},
                                                           {tessanlib::comport::IDC_CP_DRIVER_VERSION, "version"},
                                                           {tessanlib::comport::IDC_CP_DRIVER_DESCRIPTION, "description"}};
  std::map<std::string, std::wstring> shown;
  std::wstring caption;
  Open(L"Modem Driver", false, nullptr, [&](qwl::Window& w) { ASSERT_TRUE(OpenSlotProperties(w)); }, {}, nullptr,
       qwl::IDNO, [&](qwl::Window& sheet) {
         rig.Settle();
         caption = sheet.GetWindowText();
         EXPECT_TRUE(ShowPage(sheet, L"Driver"));
         rig.Settle();
         for (const auto& [id, key] : fields)
           if (qwl::Window* control = FindControl(*PageScope(sheet), id)) shown[key] = control->GetWindowText();
         ProgramRig::Screenshot(sheet, "modem-driver-slot");
         qwl::testing::EndModalWindow(sheet, qwl::IDCANCEL);
       });
  EXPECT_EQ(caption, L"Slot 'A' : Properties");
  for (const auto& [id, key] : fields) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(held.contains(key)) << "the version file names the driver's " << key;
    EXPECT_FALSE(held.at(key).empty());
    EXPECT_EQ(shown[key], held.at(key));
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
// items of a list one by one, a text with or without its quotes.
bool SameValue(const std::wstring& a, const std::wstring& b) {
  const auto items = [](std::wstring text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') text = text.substr(1, text.size() - 2);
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

// How a person makes the change: types a text into an edit, taps a check box or radio button, or
// moves a slider one step with the arrow key.
enum class Gesture { Type, Tap, SliderStep };

// One change through a settings window's own controls. The control is found on the page by its
// id; a slider is the first one inside the control (a list of sliders). The sets are what OK must
// send besides writing back what the receiver held: (path, value), the value as the receiver
// keeps it.
struct ChangeRow {
  const char* name;
  const wchar_t* action;
  const wchar_t* page;  // null: a dialog, or the sheet's first page
  int control;
  Gesture gesture;
  const wchar_t* typed;  // Type: the new text
  std::vector<std::pair<const wchar_t*, const wchar_t*>> sets;
  const wchar_t* shown;  // what the control shows on reopening: its text, "checked", the slider's step
  bool atOnce = false;   // the window sends the change as it is made, not at OK
  const wchar_t* box = nullptr;  // a question OK brings up, answered No
  // A list whose row (by its first cell) opens a window of its own: the change is made on that
  // window's page and confirmed there; the list shows it in the column of that title.
  const wchar_t* item = nullptr;
  const wchar_t* itemPage = nullptr;
  const wchar_t* column = nullptr;
};

const ChangeRow kChangeRows[] = {
    {"TrackingPositionMask", L"Tracking & Positioning", L"Obs", int(tessanlib::tracking::IDC_OBS_POSITION_MASK),
     Gesture::Type, L"15", {{L"/par/pos/elm", L"15"}}, L"15"},
    {"Satellites", L"Satellites", L"SBAS", int(tessanlib::satellites::IDC_SBAS_INSTEAD0), Gesture::Type, L"3",
     {{L"/par/waas/1/instead0", L"3"}}, L"3"},
    // The receiver takes the new network settings from a soft reset, which can wait.
    {"Network", L"Network", L"TCP", int(tessanlib::network::IDC_TCP_TIMEOUT), Gesture::Type, L"90",
     {{L"/par/net/tcp/idle", L"90"}}, L"90", false, L"soft reset"},
    {"Ntrip", L"Ntrip", L"Client", tessanlib::ntrip::IDC_NTRIP_ENABLE, Gesture::Tap, nullptr,
     {{L"/par/ntrip/mode", L"on"}}, L"checked"},
    {"Notifications", L"Notifications", L"Email Account", 4223, Gesture::Type, L"base",
     {{L"/app/notif/email/user", L"base"}}, L"base"},
    // The module takes its new name from a reset.
    {"Bluetooth", L"Bluetooth", nullptr, 3079, Gesture::Type, L"Velsk2",
     {{L"/ext/bt/name", L"Velsk2"}, {L"/ext/bt/reset", L"yes"}}, L"Velsk2"},
    {"Power", L"Power", nullptr, 3494, Gesture::Tap, nullptr, {{L"/par/pwr/uhf", L"off"}}, L"checked"},
    // A sound's volume is set as its slider moves, so a person hears it.
    {"Volume", L"Volume Control", nullptr, 3268, Gesture::SliderStep, nullptr, {{L"/ext/audio/vol/1", L"4"}}, L"4",
     true},
    {"Pulses", L"Input & Output Pulses", L"PPS A", 3628, Gesture::Type, L"500", {{L"/par/dev/pps/a/per/ms", L"500"}},
     L"500"},
    {"LevelCompass", L"Level & Compass", nullptr, 3565, Gesture::Type, L"20", {{L"/par/ins/elc/level/range", L"20"}},
     L"20"},
    {"SimManagement", L"SIM Management", nullptr, 3531, Gesture::Tap, nullptr, {{L"/par/ppp/sim", L"2"}}, L"checked"},
    {"Ports", L"Ports", L"Serial", int(tessanlib::ports::IDC_SER_RTSCTS), Gesture::Tap, nullptr,
     {{L"/par/dev/ser/d/rtscts", L"on"}}, L"On", false, nullptr, L"Serial D", L"Serial", L"RTS/CTS"},
};

std::string RowName(const ::testing::TestParamInfo<ChangeRow>& info) { return info.param.name; }

QSlider* SliderIn(qwl::Window& control) {
  QWidget* w = control.GetWidget();
  if (auto* slider = qobject_cast<QSlider*>(w)) return slider;
  return w ? w->findChild<QSlider*>() : nullptr;
}

// What the control shows: an edit's or a label's text, "checked" or "unchecked" for a button, a
// slider's position.
std::wstring Reading(qwl::Window& control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control.GetWidget());
      button && (button->isCheckable() || qobject_cast<QRadioButton*>(button)))
    return button->isChecked() ? L"checked" : L"unchecked";
  if (QSlider* slider = SliderIn(control)) return std::to_wstring(slider->value());
  return control.GetWindowText();
}

void Make(qwl::Window& control, const ChangeRow& row) {
  switch (row.gesture) {
    case Gesture::Type: {
      QWidget* w = control.GetWidget();
      w->setFocus();
      qwl::testing::KeyClick(w, Qt::Key_A, Qt::ControlModifier);
      qwl::testing::KeyClicks(w, QString::fromStdWString(row.typed));
      break;
    }
    case Gesture::Tap:
      qobject_cast<QAbstractButton*>(control.GetWidget())->click();
      break;
    case Gesture::SliderStep: {
      QSlider* slider = SliderIn(control);
      slider->setFocus();
      qwl::testing::KeyClick(slider, Qt::Key_Left);
      break;
    }
  }
}

// The window confirmed as a person does: a sheet's OK, a dialog's OK in its caption.
void Confirm(qwl::Window& window) {
  if (auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window)) {
    sheet->PressButton(qwl::PSBTN_OK);
  } else {
    window.SendMessage(qwl::WM_COMMAND, qwl::IDOK, 0);
  }
}

// What the receiver holds at the path: the parameter's value, or its answer to "print" for the
// lists of satellites the tree keeps per satellite.
std::optional<std::wstring> Held(ferrox::sim::CSimReceiver& receiver, const std::wstring& path) {
  if (auto value = receiver.GetValue(path)) return value;
  ferrox::test::CaptureLink link;  // asks as the window asked
  receiver.Attach(link);
  receiver.OnBytes(link, "print," + pellard::ustring(path).toUtf8() + "\r\n");
  receiver.Detach(link);
  if (link.sent.rfind("RE", 0) != 0 || link.sent.size() < 5) return std::nullopt;
  const std::size_t size = std::stoul(link.sent.substr(2, 3), nullptr, 16);
  return pellard::ustring::fromUtf8(link.sent.substr(5, size)).c_str();
}

// The window confirmed, and time let run (on the test clock) while it finishes what OK began.
void ConfirmAndWait(ProgramRig& rig, qwl::Window& window) {
  Confirm(window);
  const auto running = [&] {
    for (qwl::ModalLoop* loop : qwl::ModalLoop::Stack())
      if (loop->Owner() == &window) return !loop->Ended();
    return false;
  };
  for (int step = 0; step < 100 && running(); ++step) {
    rig.RunTo(rig.Now() + 100);
    qwl::WindowTimers::FireDue();
    rig.Settle();
  }
}

class ProgramChanges : public ProgramValues, public ::testing::WithParamInterface<ChangeRow> {};

// One change through each settings window's own controls: OK writes that value, every other set
// the window sends writes back what the receiver held, and the window opened again shows the
// new value.
TEST_P(ProgramChanges, AChangeThroughTheControlsIsSentAndShownOnReopening) {
  const ChangeRow& row = GetParam();
  std::size_t before = 0;
  ferrox::sim::CSimReceiver untouched;  // the default tree as the window found it
  const auto sets = [&] {
    const auto log = rig.sim.GetLog();
    return std::count_if(log.begin() + std::ptrdiff_t(std::min(before, log.size())), log.end(),
                         [](const auto& c) { return c.text.rfind(L"set,", 0) == 0; });
  };
  // The gesture on the window holding the control, checked before it is confirmed.
  const auto change = [&](qwl::Window& w) {
    qwl::Window* control = FindControl(*PageScope(w), row.control);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsWindowEnabled()) << "a person cannot change a greyed control";
    const std::wstring was = Reading(*control);
    Make(*control, row);
    EXPECT_NE(Reading(*control), was) << "the gesture changed nothing";
    rig.Settle();
    if (!row.atOnce) {
      EXPECT_EQ(sets(), 0) << "a set before OK";
    }
  };
  const auto inner = [&](qwl::Window& w) {
    rig.Settle();
    ASSERT_TRUE(ShowPage(w, row.itemPage));
    rig.Settle();
    change(w);
    ConfirmAndWait(rig, w);
  };
  Open(row.action, true, row.page, [&](qwl::Window& w) {
    before = rig.sim.GetLog().size();
    if (row.item) {
      ASSERT_TRUE(ActivateRow(*PageScope(w), row.item)) << pellard::ustring(row.item).toUtf8();
      rig.Settle();
    } else {
      change(w);
    }
  }, [&](qwl::Window& w) { ConfirmAndWait(rig, w); }, row.box, qwl::IDNO,
  row.item ? std::function<void(qwl::Window&)>(inner) : nullptr);
  const auto log = rig.sim.GetLog();
  std::map<std::wstring, int> changed;
  for (std::size_t i = before; i < log.size(); ++i) {
    if (log[i].text.rfind(L"set,", 0) != 0) continue;
    const auto [path, value] = SetOf(log[i].text);
    const auto expected = std::find_if(row.sets.begin(), row.sets.end(), [&](const auto& set) { return path == set.first; });
    if (expected != row.sets.end()) {
      EXPECT_TRUE(SameValue(value, expected->second)) << pellard::ustring(log[i].text).toUtf8();
      ++changed[path];
      continue;
    }
    const std::optional<std::wstring> held = Held(untouched, path);
    EXPECT_TRUE(held && SameValue(*held, value))
        << "an untouched control changed the receiver: " << pellard::ustring(log[i].text).toUtf8() << " (it held "
        << pellard::ustring(held.value_or(L"nothing")).toUtf8() << ")";
  }
  for (const auto& [path, value] : row.sets) {
    EXPECT_EQ(changed[path], 1) << pellard::ustring(path).toUtf8() << " is sent once";
    const std::optional<std::wstring> now = rig.sim.GetValue(path);
    EXPECT_TRUE(now && SameValue(*now, value)) << pellard::ustring(path).toUtf8() << " holds "
                                               << pellard::ustring(now.value_or(L"nothing")).toUtf8();
  }
  std::optional<std::wstring> shown;
  Open(row.action, true, row.page, [&](qwl::Window& w) {
    if (row.item) {
      shown = ListCell(w, row.item, row.column);
    } else if (qwl::Window* control = FindControl(*PageScope(w), row.control)) {
      shown = Reading(*control);
    }
    ProgramRig::Screenshot(w, std::string("change-") + row.name);
  });
  EXPECT_EQ(shown, row.shown);
}

INSTANTIATE_TEST_SUITE_P(Sheets, ProgramChanges, ::testing::ValuesIn(kChangeRows), RowName);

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
