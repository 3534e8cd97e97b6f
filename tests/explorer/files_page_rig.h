// The explorer's files page inside its sheet over a pty to the simulated receiver ("explorer.xml"),
// one poll of its worker at a time on the test clock: the sheet run with its boxes, polls until a
// condition, the panes' menus, the file list's names and listings, the forwarded keys.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "explorer_rig.h"
#include "qwl/menu.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"

namespace tessanlib::testing {

using qwl::testing::ModalScript;

class ExplorerFilesPage : public SettingsPageTest {
 protected:
  ExplorerFilesPage() : SettingsPageTest("explorer.xml") {
    rig.sim.Files().Write(L"/log/site1.zqv", std::vector<std::uint8_t>(1500, 1), L"2026Y03M01D08h00m00s");
    rig.sim.Files().Write(L"/log/base \"2\".zqv", std::vector<std::uint8_t>(20, 2), L"2026Y03M01D09h00m00s");
  }

  // Opens the sheet on the files page and runs the action there; Escape closes the sheet unless
  // the action did. The boxes (answer, a part of the text) must show in that order.
  int Run(const std::function<void(CExplorerFilesPP&)>& action,
          const std::vector<std::pair<int, std::wstring>>& boxes = {}) {
    CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
    auto* page = FindPage<CExplorerFilesPP>(sheet);
    EXPECT_NE(page, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CReceiverFileExplorerPS")
        .Do([&](qwl::Window&) {
          Show(sheet, *page);
          action(*page);
          if (sheet.m_hWnd && sheet.IsWindowVisible()) Key(*page, qwl::VK_ESCAPE);
        })
        .EndsByItself();
    for (const auto& [answer, part] : boxes) script.OnMessageBox(answer, part);
    const int result = int(sheet.DoModal());
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
  // Time runs between the worker's polls (never while one waits for the receiver) until done
  // holds, at most n polls.
  bool PollUntil(CExplorerFilesPP& page, const std::function<bool()>& done, std::uint64_t n = 10) {
    bool met = false;
    {
      TimeRunner time(rig.clock.clock(), [&] { return !page.IsPolling(); });
      const std::uint64_t start = page.PollCount();
      RunUntil([&] { return (met = done()) || page.PollCount() >= start + n; });
    }
    RunUntil([&] { return !page.IsPolling(); });
    qwl::MessageQueue::DispatchPending();
    return met || done();
  }
  // At least n more polls.
  void Polls(CExplorerFilesPP& page, std::uint64_t n) {
    const std::uint64_t target = page.PollCount() + n;
    ASSERT_TRUE(PollUntil(page, [&] { return page.PollCount() >= target; }, n + 1));
  }
  static std::vector<std::wstring> Names(CExplorerFilesPP& page) {
    std::vector<std::wstring> names;
    for (const auto& f : page.FilesView()->Entries()) names.push_back(f.name);
    return names;
  }
  // A pane's context menu as it opens, its sub-menus opened too; the hook chooses answer (0:
  // none), whose command then runs. The file list's by default.
  static qwl::MenuModel OpenMenu(CExplorerFilesPP& page, qwl::UINT answer = 0) { return OpenMenu(*page.FilesView(), answer); }
  static qwl::MenuModel OpenMenu(qwl::Window& view, qwl::UINT answer = 0) {
    qwl::MenuModel seen;
    const auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window*, qwl::POINT) -> qwl::UINT {
      for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        if (qwl::MenuModel* sub = popup.GetSubMenu(i)) qwl::UpdateMenuCommands(&view, sub);
      }
      seen = *popup.Clone();
      return answer;
    });
    view.SendMessage(qwl::WM_CONTEXTMENU, qwl::ParamFromHandle(view.m_hWnd), qwl::MAKELPARAM(-1, -1));
    qwl::SetPopupMenuHook(previous);
    qwl::MessageQueue::DispatchPending();
    return seen;
  }
  static void Select(CExplorerFilesPP& page, std::initializer_list<int> rows) {
    for (const int r : rows) page.FilesView()->List().SetItemState(r, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  }
  static std::wstring EmptyText(CExplorerFilesPP& page) { return page.FilesView()->List().GetDefaultText(); }
  std::size_t Listings() {
    const auto log = ferrox::test::Commands(rig.sim);
    return std::size_t(std::count(log.begin(), log.end(), L"print,/log/&[name,size,time]:{qu}"));
  }
  // The forwarded key of a pane, as the form views hand a key-down to their page.
  static void Key(qwl::Window& page, qwl::UINT vk) {
    qwl::MSG msg;
    msg.message = qwl::WM_KEYDOWN;
    msg.wParam = vk;
    page.SendMessage(qwl::WM_ANCESTOR_PRETRANSLATE, 0, reinterpret_cast<qwl::LPARAM>(&msg));
  }
};

}  // namespace tessanlib::testing
