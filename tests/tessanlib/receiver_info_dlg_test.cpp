// The receiver information dialog offscreen, on a real receiver over a pty to the simulated
// receiver: its list, a value that changes while it is open, the report file it saves and what it
// proposes, the clipboard menu's state, a receiver it cannot open, a worker that fails, and a
// close during a slow reply.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <QApplication>
#include <QClipboard>

#include "pellard/registry.h"
#include "qwl/harness/fixtures.h"
#include "qwl/menu.h"
#include "qwl/tipdlg.h"
#include "support_windows/receiver_window_rig.h"
#include "simulator/lib/infotrees.h"
#include "support/temp_dir.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/receiver/ReceiverInfoDlg.h"
#include "tessanlib/receiver/ReceiverInfoReport.h"
#include "tessanlib/receiver/ReceiverInfoResources.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;
using qwl::testing::RunUntil;
namespace info = tessanlib::info;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReceiverInfoDlgTest : public ReceiverWindowTest {
 protected:
  void SetUp() override { ferrox::sim::LoadInfoTree(rig.sim, ferrox::sim::InfoTree::Full); }

  static CReceiverInfoDlg& Dlg(qwl::Window& w) { return static_cast<CReceiverInfoDlg&>(w); }
  static bool SaveEnabled(qwl::Window& w) { return w.GetDlgItem(info::IDC_SAVE_TO_FILE)->IsWindowEnabled(); }
  // The list's rows as "name|value" lines.
  static std::vector<std::wstring> Rows(qwl::Window& w) {
    std::vector<std::wstring> rows;
    auto& list = Dlg(w).GetList();
    for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, 0) + L"|" + list.GetItemText(i, 1));
    return rows;
  }
  static bool HasRow(qwl::Window& w, const std::wstring& row) {
    const auto rows = Rows(w);
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
  pellard::ustring RegKey() const {
    pellard::ustring key;
    pellard::RegGetDefaultKeyName(nullptr, nullptr, L"private\\CReceiverInfoDlg", key);
    return key;
  }
};

TEST_F(ReceiverInfoDlgTest, ShowsTheRowsAndRefreshesAChangedValueInPlace) {
  std::size_t rows = 0;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(RunUntil([&] { return SaveEnabled(w); }));
        EXPECT_EQ(Rows(w).front(), L"Receiver|");
        EXPECT_TRUE(HasRow(w, L"Uptime|1d 01:01:01"));
        EXPECT_TRUE(HasRow(w, L"Original Value|PLC6"));
        EXPECT_TRUE(HasRow(w, L"Free Size, GB|5.00"));
        EXPECT_TRUE(HasRow(w, L"Battery A, V|3.85 (84%)"));
        rows = Rows(w).size();
        rig.sim.SetValue(L"/par/pwr/ext", L"11.5");
        rig.clock->Advance(CReceiverInfoWorker::kPassPauseMs);
        EXPECT_TRUE(RunUntil([&] { return HasRow(w, L"Power Supply, V|11.50"); }));
        EXPECT_EQ(Rows(w).size(), rows) << "the rows stay";
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_ReceiverInfoDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(rows, 84u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// A pass of rows puts one notice in the window's queue, not one a row: with the queue held for a
// whole first pass, the notices that wait are the rows' one and the pass's end. A notice a row
// would leave every other window's posted work behind a hundred of them.
TEST_F(ReceiverInfoDlgTest, APassOfRowsWaitsInTheQueueAsOneNotice) {
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) {
        qwl::MessageQueue::Hold();
        const auto waiting = [&](qwl::WPARAM notice) {
          const auto pending = qwl::MessageQueue::Pending();
          return std::count_if(pending.begin(), pending.end(), [&](const qwl::PendingMessage& m) {
            return m.hwnd == w.m_hWnd && m.message == CReceiverInfoDlg::WM_RECEIVER_INFO_NOTICE && m.wParam == notice;
          });
        };
        const bool passEnded = RunUntil([&] { return waiting(CReceiverInfoDlg::NOTICE_FIRST_PASS) == 1; });
        const auto rowNotices = waiting(CReceiverInfoDlg::NOTICE_ROWS);
        qwl::MessageQueue::Release();
        ASSERT_TRUE(passEnded);
        EXPECT_EQ(rowNotices, 1);
        ASSERT_TRUE(RunUntil([&] { return SaveEnabled(w); }));
        EXPECT_EQ(Rows(w).size(), 84u) << "the one notice brought every row";
      })
      .End(qwl::IDCANCEL);
  run_ReceiverInfoDlg(rig.receiver, nullptr);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(ReceiverInfoDlgTest, SavesTheReportWholeAndProposesTheLastFolderWithTheReceiverId) {
  ferrox::test::TempDir dir;
  const pellard::ustring first = dir.wide("first.txt");
  env.files().answers.push_back(first);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) { ASSERT_TRUE(RunUntil([&] { return SaveEnabled(w); })); })
      .Click(info::IDC_SAVE_TO_FILE)
      .End(qwl::IDCANCEL);
  run_ReceiverInfoDlg(rig.receiver, nullptr);
  ASSERT_EQ(env.files().requests.size(), 1u);
  EXPECT_EQ(env.files().requests[0].initialName, L"SIM0000042.txt");
  EXPECT_FALSE(env.files().requests[0].open);
  EXPECT_EQ(env.files().requests[0].flags, 6u);

  pellard::ustring report = info::ReportHeader(pellard::CSystemTime::GetLocalTime());
  report += rig.mate->DumpDiagnostics();
  const std::string expected = report.toUtf8();
  const std::string written = ReadFile(dir / "first.txt");
  EXPECT_EQ(written, expected);
  EXPECT_EQ(written.rfind("// Created by Kestrival, Version 3.6.2, build 170189\r\n// ", 0), 0u);
  EXPECT_EQ(written.find("s3cret"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "first.txt.tmp"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
  EXPECT_TRUE(env.boxes().Boxes().empty());

  // The next proposal: the stored folder with the receiver's id, which is made a safe name.
  rig.sim.SetValue(L"/par/rcv/id", L"../evil\x01id");
  ModalScript again(env.boxes());
  again.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) { ASSERT_TRUE(RunUntil([&] { return SaveEnabled(w); })); })
      .Click(info::IDC_SAVE_TO_FILE)
      .End(qwl::IDCANCEL);
  run_ReceiverInfoDlg(rig.receiver, nullptr);
  ASSERT_EQ(env.files().requests.size(), 2u);
  EXPECT_EQ(env.files().requests[1].initialName, dir.wide("___evil_id.txt"));
}

// Cancel on the saving tip while the receiver holds the first report query back: the dump ends
// with its cancel and no file is written.
TEST_F(ReceiverInfoDlgTest, ACancelledSaveLeavesNoFile) {
  ferrox::test::TempDir dir;
  env.files().answers.push_back(dir.wide("report.txt"));
  std::thread canceller;
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(RunUntil([&] { return SaveEnabled(w); }));
        // The list waits for the clock now, so the next command on /par is the report's.
        ferrox::sim::Fault slow = FaultOn(ferrox::sim::Fault::Kind::Delay, L"/par");
        slow.delayMs = 60000;
        slow.count = 1;
        rig.sim.AddFault(slow);
        canceller = std::thread([this, hwnd = w.m_hWnd] {
          if (rig.sim.WaitForHeld(1)) qwl::MessageQueue::PostInvoke(hwnd, [] { pellard::CTipDlg::CancelActive(); });
        });
      })
      .Click(info::IDC_SAVE_TO_FILE)
      .End(qwl::IDCANCEL);
  run_ReceiverInfoDlg(rig.receiver, nullptr);
  canceller.join();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0) << "no file, no temporary";
  EXPECT_TRUE(env.boxes().Boxes().empty());
  EXPECT_NE(std::find(env.tips.begin(), env.tips.end(), L"+Saving Receiver Settings"), env.tips.end());
}

TEST_F(ReceiverInfoDlgTest, IncludeHeaderSurvivesTheDialogAndSelectedItemsIsGreyedWithoutASelection) {
  const auto menuState = [](qwl::Window& w, qwl::UINT id) {
    auto menu = qwl::LoadMenu(g_TessanLibApp.GetModuleState(), info::IDR_INFO_MENU);
    qwl::MenuModel* popup = menu->GetSubMenu(0);
    qwl::UpdateMenuCommands(&w, popup);
    return popup->GetMenuState(id, qwl::MF_BYCOMMAND);
  };
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(RunUntil([&] { return SaveEnabled(w); }));
        EXPECT_TRUE(menuState(w, info::ID_COPY_SELECTED_ITEMS) & qwl::MF_GRAYED);
        EXPECT_TRUE(menuState(w, info::ID_INCLUDE_HEADER) & qwl::MF_CHECKED);
        Dlg(w).GetList().SetItemState(1, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
        EXPECT_FALSE(menuState(w, info::ID_COPY_SELECTED_ITEMS) & qwl::MF_GRAYED);
        w.SendMessage(qwl::WM_COMMAND, info::ID_COPY_SELECTED_ITEMS, 0);
        const QString copied = QApplication::clipboard()->text();
        EXPECT_TRUE(copied.startsWith(QStringLiteral("Name\tValue\r\n"))) << copied.toStdString();
        EXPECT_TRUE(copied.contains(QStringLiteral("PLC6"))) << copied.toStdString();
        EXPECT_FALSE(copied.contains(QStringLiteral("Firmware"))) << "the selected row only";
      })
      .Command(info::ID_INCLUDE_HEADER)
      .Do([&](qwl::Window& w) {
        w.SendMessage(qwl::WM_COMMAND, info::ID_COPY_ALL_ITEMS, 0);
        const QString copied = QApplication::clipboard()->text();
        EXPECT_FALSE(copied.startsWith(QStringLiteral("Name\tValue"))) << copied.toStdString();
        EXPECT_TRUE(copied.contains(QStringLiteral("Firmware Version\t4.2.1 Jan,15,2024"))) << copied.toStdString();
      })
      .End(qwl::IDCANCEL);
  run_ReceiverInfoDlg(rig.receiver, nullptr);
  std::uint32_t stored = 7;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, RegKey(), L"ClipboardIncludeHeader", stored, 7);
  EXPECT_EQ(stored, 0u);
  ModalScript again(env.boxes());
  again.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) { EXPECT_FALSE(menuState(w, info::ID_INCLUDE_HEADER) & qwl::MF_CHECKED); })
      .End(qwl::IDCANCEL);
  run_ReceiverInfoDlg(rig.receiver, nullptr);
}

TEST_F(ReceiverInfoDlgTest, AReceiverWithoutASessionEndsTheDialogWithThreeAndNoBox) {
  rig.receiver->Close();
  EXPECT_EQ(run_ReceiverInfoDlg(rig.receiver, nullptr), 3);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ReceiverInfoDlgTest, AWorkerErrorShowsOneBoxFreezesTheListAndKeepsSaveDisabled) {
  rig.sim.RemoveValue(L"/par/rcv/ver/board");  // the reader cannot tell the model
  ModalScript script(env.boxes());
  // The box may come before the dialog's step runs: answered and recorded, not scripted.
  env.boxes().decider = [](const qwl::MessageBoxRequest&) { return std::optional<int>(qwl::IDOK); };
  script.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(RunUntil([&] { return !env.boxes().Boxes().empty(); }));
        rig.clock->Advance(5 * CReceiverInfoWorker::kPassPauseMs);
        qwl::MessageQueue::DispatchPending();
        EXPECT_TRUE(Rows(w).empty());
        EXPECT_FALSE(SaveEnabled(w));
      })
      .End(qwl::IDCANCEL);
  run_ReceiverInfoDlg(rig.receiver, nullptr);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

// The worker's commands end with the window's stop: a close during a reply that takes 17 s
// returns without the clock moving, and the cancel is no error to show.
TEST_F(ReceiverInfoDlgTest, ACloseDuringASlowReplyReturnsAtOnce) {
  ferrox::sim::Fault slow = FaultOn(ferrox::sim::Fault::Kind::Delay, L"/par/rcv/uptime");
  slow.delayMs = 17000;
  rig.sim.AddFault(slow);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverInfoDlg")
      .Do([&](qwl::Window&) { ASSERT_TRUE(rig.sim.WaitForHeld(1)); })
      .End(qwl::IDCANCEL);
  const std::uint64_t before = rig.clock->NowMs();
  EXPECT_EQ(run_ReceiverInfoDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(rig.clock->NowMs(), before);
  EXPECT_TRUE(env.boxes().Boxes().empty()) << "the cancel (1223) is not shown";
}

}  // namespace
}  // namespace tessanlib::testing
