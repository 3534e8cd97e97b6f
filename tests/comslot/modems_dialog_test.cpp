// The receiver modems dialog on the simulated receiver with four slots over a pty: which firmware
// opens it, the tree of ports and slots, the scan that detects each slot's modems (the detection
// dialogs answered by the harness) and the driver questions it asks, and the slot's sheet.
#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include "comslot_rig.h"
#include "qwl/timers.h"
#include "support/clock_stepper.h"
#include "support/data_folder.h"
#include "support_windows/stepping_clock.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/ModemsDlg.h"
#include "tessanlib/periphery.h"
#include "tessanlib/ports/ComPortResources.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::comport;
using qwl::testing::ModalScript;

// The registry is read once per process: from the shipped data, whose entry for the simulated
// receiver's model lists Serial C (and the internal modem, which slot c serves as well).
const bool kShippedPeriphery = [] {
  static ferrox::test::DataFolder shipped{ferrox::test::ShippedDataDir()};
  CPeripheryRegistry::Instance();
  return true;
}();

class ModemsDialog : public ComSlotTest {
 protected:
  ModemsDialog() {
    for (int slot = 0; slot < 4; ++slot) Modem(L"Radiant", L"R1");
    Modem(L"Cellco", L"G2", 1);
    sheetSeam.emplace(tessanlib::modems::ModemsSlotSheet{[this](std::shared_ptr<corvel::IReceiver>, qwl::Window*, int slot) {
      sheets.push_back(slot);
      return sheetResult;
    }});
  }
  void SetIds(std::initializer_list<const wchar_t*> ids) {
    int slot = 0;
    for (const wchar_t* id : ids) Set(std::wstring(L"com/") + static_cast<wchar_t>(L'a' + slot++) + L"/id", id);
  }
  // Runs the dialog; act works on it while it is up; a dialog still open afterwards is closed.
  int Run(const std::function<void(CModemsDlg&, ModalScript&)>& act) {
    ModalScript script(env.boxes());
    script.OnDialog("CModemsDlg")
        .Do([&](qwl::Window& w) {
          opened = true;
          rig.Take();
          act(dynamic_cast<CModemsDlg&>(w), script);
        })
        .Do([&](qwl::Window& w) {
          if (StillRunning(w)) qwl::testing::EndModalWindow(w, qwl::IDOK);
        })
        .EndsByItself();
    opened = false;
    const int result = run_ModemsDlg(rig.receiver, nullptr);
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
  static QTreeWidget& Widget(CModemsDlg& d) {
    return *qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_MODEMS_TREE)->GetWidget());
  }
  // The tree as "port: child, child" lines.
  static Texts Tree(CModemsDlg& d) {
    Texts lines;
    QTreeWidget& t = Widget(d);
    for (int i = 0; i < t.topLevelItemCount(); ++i) {
      QTreeWidgetItem* port = t.topLevelItem(i);
      std::wstring line = port->text(0).toStdWString() + L":";
      for (int c = 0; c < port->childCount(); ++c) line += (c ? L"," : L" ") + port->child(c)->text(0).toStdWString();
      lines.push_back(line);
    }
    return lines;
  }
  // A double tap on the item at the path (port index, child index or -1 for the port).
  static void DoubleTap(CModemsDlg& d, int port, int child) {
    QTreeWidget& t = Widget(d);
    QTreeWidgetItem* item = t.topLevelItem(port);
    if (child >= 0) item = item->child(child);
    const QPoint at = t.visualItemRect(item).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
      QMouseEvent e(type, at, t.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(t.viewport(), &e);
    }
  }
  // The scan reads each slot's driver file, whose transfer waits on the clock: time runs meanwhile.
  void Scan(CModemsDlg& d) {
    ferrox::test::ClockSteppingThread time(rig.clock.clock());
    d.SendMessage(qwl::WM_COMMAND, ID_MODEMS_SCAN, 0);
  }
  // Time runs until the start-up check is over.
  void PastStartUp() {
    const std::uint64_t start = pellard::GetClock()->NowMs();
    EXPECT_TRUE(RunSteppingUntil(rig.clock.clock(), [&] { return pellard::GetClock()->NowMs() > start + 300; }));
    qwl::WindowTimers::FireDue();
  }

  std::optional<corvel::test::ScopedFactory<tessanlib::modems::ModemsSlotSheet>> sheetSeam;
  std::vector<int> sheets;
  int sheetResult = qwl::IDOK;
  bool opened = false;
};

TEST_F(ModemsDialog, OpensFromFirmware35ComparedNumberByNumber) {
  const struct {
    const wchar_t* version;
    bool opens;
  } cases[] = {{L"3.5", true},  {L"3.10", true},  {L"4.2.1 Jan,15,2024", true}, {L"3.49", true},
               {L"3.4", false}, {L"3.4.9", false}, {L"", false},                {L"x", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Set(L"rcv/ver/main", c.version);
    env.boxes().Clear();
    ModalScript script(env.boxes());
    if (c.opens) {
      script.OnDialog("CModemsDlg").End(qwl::IDOK);
    } else {
      script.OnMessageBox(qwl::IDOK, L"does not support this functionality");
    }
    EXPECT_EQ(run_ModemsDlg(rig.receiver, nullptr), c.opens ? qwl::IDOK : qwl::IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
  }
}

TEST_F(ModemsDialog, AReceiverWhoseSlotsCannotBeReadIsNotSupported) {
  Set(L"com", Answer::Error(), L"list");
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"The functionality is not supported by the connected hardware.");
  EXPECT_EQ(run_ModemsDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
}

// A slot whose identity names no modem yet reads "None" too, and stays a slot that opens.
TEST_F(ModemsDialog, EachPortShowsTheSlotsItServesOrNone) {
  SetIds({L"\"/dev/ser/a;Satel|EASy-35W@38400\"", L"\"/dev/ser/a;Foo|Bar@9600;Cellco|G2@115200\"", L"\"/dev/ser/c\"",
          L"\"/dev/ser/c\""});
  Texts tree;
  Run([&](CModemsDlg& d, ModalScript&) { tree = Tree(d); });
  EXPECT_EQ(tree, (Texts{L"Serial A: Satel EASy Pro 35,Foo|Bar & Cellco|G2", L"Serial B: None", L"Serial C: None,None",
                         L"Serial D: None"}));
}

TEST_F(ModemsDialog, EmptyIdentitiesAreScannedOnceByThemselvesAnAssignedSlotIsNot) {
  for (const bool assigned : {false, true}) {
    SCOPED_TRACE(assigned);
    detections.clear();
    queue.clear();
    SetIds({assigned ? L"\"/dev/ser/a\"" : L"\"\"", L"\"\"", L"\"\"", L"\"\""});
    Run([&](CModemsDlg&, ModalScript& script) {
      // Slot c alone is probed (the shipped entry of this model); its detection is cancelled.
      if (!assigned) NextDetection(script, Outcome::Cancelled);
      PastStartUp();
    });
    EXPECT_EQ(detections.size(), assigned ? 0u : 1u);
  }
}

TEST_F(ModemsDialog, AModelWithAnEntryProbesTheSlotsOfItsPortsOthersProbeAllAndNoQuestionAfterTheLast) {
  const struct {
    const char* name;
    const wchar_t* model;
    std::vector<int> answers;  // to "continue the search?"
    std::size_t probed;
  } cases[] = {
      {"entry lists Serial C", L"ARVEX_Q4", {}, 1},
      {"no entry, all continued", L"NOBODY", {pellard::IDYES, pellard::IDYES, pellard::IDYES}, 4},
      {"no entry, stopped after the first", L"NOBODY", {pellard::IDNO}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set(L"rcv/model", c.model);
    SetIds({L"\"\"", L"\"\"", L"\"\"", L"\"\""});
    detections.clear();
    queue.clear();
    env.boxes().Clear();
    Run([&](CModemsDlg& d, ModalScript& script) {
      NextDetection(script, Outcome::Cancelled);  // the start-up scan, stopped at its first slot
      PastStartUp();
      detections.clear();
      for (std::size_t i = 0; i < c.probed; ++i) {
        NextDetection(script, Outcome::Found, FoundModem(L"Radiant|R1", 38400));
        if (i < c.answers.size()) script.OnMessageBox(c.answers[i], L"continue the search");
      }
      Scan(d);
    });
    ASSERT_EQ(detections.size(), c.probed);
    // The scan's reads show their wait.
    EXPECT_NE(std::find(tips.begin(), tips.end(), L"Scanning for hardware changes..."), tips.end());
    if (c.probed == 1 && c.answers.empty()) {
      EXPECT_EQ(detections[0].path, L"dev/ser/c");
    }
  }
}

TEST_F(ModemsDialog, TheDriverQuestionFollowsWhatChangedAndCancelStopsTheScan) {
  const wchar_t* found = L"\"/dev/ser/c;Radiant|R1@38400;Cellco|G2@115200\"";
  const struct {
    const char* name;
    const wchar_t* before;
    bool secondary;
    const wchar_t* driverId;
    const wchar_t* question;  // null: none asked
    int answer;
  } cases[] = {
      {"a new second model", L"\"/dev/ser/c;Radiant|R1@38400\"", true, nullptr, L"A new modem has been found", pellard::IDNO},
      {"a changed second model", L"\"/dev/ser/c;Radiant|R1@38400;Old|Cell@9600\"", true, nullptr,
       L"have been changed", pellard::IDYES},
      {"cancelled", L"\"/dev/ser/c;Radiant|R1@38400;Old|Cell@9600\"", true, nullptr, L"have been changed",
       pellard::IDCANCEL},
      {"the second model gone", L"\"/dev/ser/c;Radiant|R1@38400;Old|Cell@9600\"", false, nullptr, nullptr, 0},
      {"the driver fits", L"\"/dev/ser/c;Radiant|R1@38400;Old|Cell@9600\"", true,
       L"/dev/ser/c;Radiant|R1@38400;Cellco|G2@115200", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetIds({L"\"\"", L"\"\"", c.before, L"\"\""});
    std::string version;
    if (c.driverId) {
      for (const std::string& field : {std::string("name=N"), std::string("version=1"), std::string("description=D"),
                                       "id=" + pellard::ustring(c.driverId).toUtf8()}) {
        version += field;
        version += '\0';
      }
    }
    if (c.driverId) {
      rig.sim.Files().Write(L"/com/c/script/version", std::vector<std::uint8_t>(version.begin(), version.end()));
    } else {
      rig.sim.Files().Remove(L"/com/c/script/version");
    }
    modems[L"Radiant|R1"]->hasSecondary = c.secondary;
    queue.clear();
    env.boxes().Clear();
    Texts tree;
    Run([&](CModemsDlg& d, ModalScript& script) {
      PastStartUp();
      NextDetection(script, Outcome::Found, FoundModem(L"Radiant|R1", 38400));
      if (c.secondary) NextDetection(script, Outcome::Found, FoundModem(L"Cellco|G2", 115200));
      if (c.question) script.OnMessageBox(c.answer, c.question);
      if (c.answer == pellard::IDYES) script.OnDialog("CComUpdateDriverWizard").End(qwl::IDCANCEL);
      Scan(d);
      tree = Tree(d);
    });
    EXPECT_EQ(Stored(2), c.secondary ? found : L"\"/dev/ser/c;Radiant|R1@38400\"");
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[2], c.secondary ? L"Serial C: Radiant|R1 & Cellco|G2" : L"Serial C: Radiant|R1")
        << "the tree is rebuilt after the scan, also after Cancel";
  }
}

TEST_F(ModemsDialog, ADoubleTapOpensASlotsSheetOnlyOnASlotAndASheetAskingToReconnectEndsWithFour) {
  SetIds({L"\"/dev/ser/a;Foo|Bar@9600\"", L"\"/dev/ser/c\"", L"\"/dev/ser/c\"", L"\"/dev/ser/d\""});
  Texts afterSheet;
  EXPECT_EQ(Run([&](CModemsDlg& d, ModalScript&) {
              PastStartUp();
              DoubleTap(d, 0, -1);  // Serial A, which the tap folds
              Widget(d).expandAll();
              DoubleTap(d, 1, 0);   // Serial B's "None"
              EXPECT_TRUE(sheets.empty());
              DoubleTap(d, 0, 0);
              EXPECT_EQ(sheets, (std::vector<int>{0}));
              rig.Take();
              sheetResult = 4;
              DoubleTap(d, 2, 1);
              qwl::MessageQueue::DispatchPending();
              afterSheet = rig.Take();
            }),
            4);
  EXPECT_EQ(sheets, (std::vector<int>{0, 2}));
  EXPECT_TRUE(afterSheet.empty()) << "no refresh after a sheet that asks to reconnect";
}

}  // namespace
}  // namespace tessanlib::testing
