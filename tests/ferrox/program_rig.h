// The program as a person meets it: the real main frame and device-action view connected to the
// default simulated receiver as scripts/run.sh starts it (its tree, the logs its memory holds and
// a USB stick plugged in), over TCP or over a pty, on the test clock. The receiver's output comes
// from a live pump stepped by receiver time, never started, so every epoch the windows see is one
// the test let out.
//
// Thread safety: UI thread.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The simulator's headers before Qt's, whose keywords would clash with their names.
#include "simulator/lib/files/samples.h"
#include "simulator/lib/files/stick.h"
#include "simulator/lib/livepump.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcpserver.h"
#include "corvelui/ConnectDlg.h"
#include "ferrox/ConnectSpec.h"
#include "ferrox/FerroxResources.h"
#include "ferrox/TessanApp.h"
#include "pellard/module.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/listctrl.h"
#include "qwl/sheet.h"
#include "qwl/tabctrl.h"
#include "qwl/timers.h"
#include "qwl/treectrl.h"
#include "support/source_dirs.h"
#include "support/time_runner.h"
#include "tessanlib/ports/ComPortResources.h"
#include "view_entries.h"

#include <QAbstractItemView>

namespace ferrox::testing {

enum class Wire { Tcp, Pty };

inline const char* WireName(Wire wire) { return wire == Wire::Tcp ? "tcp" : "pty"; }

// The lists a person sees on the window's current page.
inline void VisibleLists(qwl::Window& window, std::vector<qwl::ListCtrl*>& out) {
  for (qwl::Window* child : window.GetChildren()) {
    if (!child->IsWindowVisible()) continue;
    if (auto* list = dynamic_cast<qwl::ListCtrl*>(child)) out.push_back(list);
    VisibleLists(*child, out);
  }
}

// Opens a list row (found by its first cell) as a double tap does; false when no list shows it.
inline bool ActivateRow(qwl::Window& page, const wchar_t* first) {
  std::vector<qwl::ListCtrl*> lists;
  VisibleLists(page, lists);
  for (qwl::ListCtrl* list : lists) {
    for (int r = 0; r < list->GetItemCount(); ++r) {
      if (list->GetItemText(r, 0) != first) continue;
      list->SetItemState(r, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
      for (QAbstractItemView* view : list->GetWidget()->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible()) continue;
        Q_EMIT view->doubleClicked(view->model()->index(r, 0));
        return true;
      }
    }
  }
  return false;
}

// Shows the sheet's page of that tab title (null: the page shown); false when the sheet has none.
inline bool ShowPage(qwl::Window& window, const wchar_t* page) {
  if (!page) return true;
  auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  qwl::TabCtrl* tabs = sheet ? sheet->GetTabControl() : nullptr;
  if (!tabs) return false;
  for (int i = 0; i < tabs->GetItemCount(); ++i)
    if (tabs->GetItemText(i) == page) return sheet->SetActivePage(i) != qwl::FALSE && sheet->GetActiveIndex() == i;
  return false;
}

// The Modem Driver window's communication slot, as the tree lists it under its port, opened with
// Properties of the window's menu; false when the tree lists no slot.
inline bool OpenSlotProperties(qwl::Window& window) {
  auto* tree = dynamic_cast<qwl::TreeCtrl*>(qwl::testing::FindControl(window, tessanlib::comport::IDC_MODEMS_TREE));
  if (!tree) return false;
  constexpr std::uintptr_t kNoSlot = static_cast<std::uintptr_t>(-1);  // a port or its "None"
  for (qwl::HTREEITEM port = tree->GetRootItem(); port; port = tree->GetNextSiblingItem(port)) {
    for (qwl::HTREEITEM item = tree->GetChildItem(port); item; item = tree->GetNextSiblingItem(item)) {
      if (tree->GetItemData(item) == kNoSlot) continue;
      tree->SelectItem(item);
      window.SendMessage(qwl::WM_COMMAND, tessanlib::comport::ID_MODEMS_PROPERTIES, 0);
      return true;
    }
  }
  return false;
}

class ProgramRig {
 public:
  static constexpr std::int64_t kStartUtcMs = 1'772'445'600'000;  // 2026-03-02 10:00:00 UTC

  // The program reads its data files (satellite names and states, the settings dictionary) from
  // beside it, as shipped.
  explicit ProgramRig(Wire wire, int width = 480, int height = 640) : env(width, height, 1.0), m_wire(wire) {
    pellard::SetDataFolderOverride(pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/"));
    scenario.startUtcMs = kStartUtcMs;
    ferrox::sim::FillFileStore(sim.Files(), scenario);
    ferrox::sim::PlugStick(sim, ferrox::sim::StartStickFiles());
    if (wire == Wire::Tcp) {
      m_server.emplace(sim);
    } else {
      m_pty.emplace(sim);
    }
    pump.emplace(sim, scenario, kStartUtcMs);
  }
  ~ProgramRig() {
    if (app.GetMainWnd() && app.GetMainWnd()->m_hWnd) {
      if (Connection().IsConnected()) Connection().Disconnect(false);
      app.GetMainWnd()->DestroyWindow();
    }
    ReleasePortRegistries();
    pellard::SetDataFolderOverride(L"");
  }
  ProgramRig(const ProgramRig&) = delete;
  ProgramRig& operator=(const ProgramRig&) = delete;

  // The program started in Receiver Managing mode and connected as its dialog connects at once.
  void Start(CTessanGlobalSettings::EApplicationMode mode = CTessanGlobalSettings::ReceiverManaging) {
    CTessanGlobalSettings::Ref().SetApplicationMode(mode);
    ASSERT_TRUE(app.InitInstance());
    const std::string device = m_wire == Wire::Tcp ? "tcp:127.0.0.1:" + std::to_string(m_server->Port())
                                                     : m_pty->SlavePath();
    const auto spec = CConnectSpec::Parse(device);
    ASSERT_TRUE(spec);
    if (const wchar_t* context = ModeOf(mode).connectContext) spec->Apply(context);
  }
  void Connect() {
    bool connected = false;
    WhileTimePasses([&] { connected = Connection().Connect(true); });
    ASSERT_TRUE(connected);
  }
  // Runs work (a connect) while the test clock moves on by small steps, as a person's time would
  // pass: the connect dialog's opening and the detection poll the clock.
  template <class F>
  void WhileTimePasses(F&& work) {
    std::atomic<bool> done{false};
    std::thread ticks([&] {
      while (!done) {
        env.clock().Advance(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    work();
    done = true;
    ticks.join();
  }

  CMainFrame& Frame() { return *app.GetMainWnd(); }
  CTessanView& View() { return Frame().View(); }
  CTessanConnection& Connection() { return Frame().Connection(); }
  std::vector<std::wstring> Entries() { return ferrox::testing::Entries(View()); }
  bool Activate(std::wstring_view text) { return ferrox::testing::Activate(View(), text); }

  // Lets the receiver's output run to receiver time t (ms after the start) with the test clock
  // moved along, the windows' timers due by then fired, and the window's notices handled.
  void RunTo(std::int64_t t) {
    // What the window's commands switched on since the last step starts at the present, as the
    // live pump, woken by each command, starts it; not at the end of the run.
    pump->Step(kStartUtcMs + m_now);
    if (t > m_now) env.clock().Advance(static_cast<std::uint64_t>(t - m_now));
    m_now = t;
    pump->Step(kStartUtcMs + t);
    qwl::WindowTimers::FireDue();
  }
  std::int64_t Now() const { return m_now; }

  // Posted work to live windows done and no command waiting for its reply, three rounds running.
  // The bound is a hang guard: the settings wizards read the whole receiver as they open, which
  // takes seconds under a sanitizer on a loaded machine.
  void Settle() {
    int quiet = 0;
    ASSERT_TRUE(qwl::testing::RunUntil([&] {
      QCoreApplication::processEvents();
      const std::size_t now = sim.LogSize();
      const auto pending = qwl::MessageQueue::Pending();
      const bool posted = std::any_of(pending.begin(), pending.end(),
                                      [](const qwl::PendingMessage& m) { return qwl::Window::FromHandle(m.hwnd); });
      quiet = now == m_settledLog && !posted ? quiet + 1 : 0;
      m_settledLog = now;
      return quiet >= 3;
    }, 20000));
  }

  // Lets a window's first content in: its replies, then two seconds of the receiver's output with
  // the timers due by then.
  void LetIn() {
    Settle();
    RunTo(m_now + 2000);
    Settle();
  }

  // Saves a picture of the window in QWL_SCREENSHOT_DIR (when set) as program-<name>.png.
  static void Screenshot(qwl::Window& window, const std::string& name) {
    const QString shots = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
    if (shots.isEmpty()) return;
    qwl::testing::SaveScreenshot(window.GetWidget(), shots + QStringLiteral("/program-%1.png").arg(QString::fromStdString(name)));
  }

  qwl::testing::WindowTestEnv env;
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::Scenario scenario;
  std::optional<ferrox::sim::CLivePump> pump;
  CTessanApp app;

 private:
  Wire m_wire;
  std::optional<ferrox::sim::CSimTcpServer> m_server;
  std::optional<ferrox::sim::CSimPtyLink> m_pty;
  std::int64_t m_now = 0;
  std::size_t m_settledLog = 0;
};

}  // namespace ferrox::testing
