// What the device-list tests share: the window environment, locators the test scripts per
// transport (through the locator seam), waiting for the dialog to take what a locator posted, and
// reading a list as it shows.
//
// Thread safety: UI thread, except the locators' own threads, which only post to the dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <pellard/registry.h>

#include "corvelport/fakelocator.h"
#include "corvelport/portseams.h"
#include "corvelui/DeviceResources.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/caption.h"
#include "qwl/listctrl.h"
#include "qwl/menu.h"

namespace corvelui::testing {

using Addr = std::shared_ptr<const corvel::IPortAddr>;
using Result = corvel::test::FakeLocator::Result;

class DeviceDlgTest : public ::testing::Test {
 protected:
  // The locator CreateInstance gives for (transport, driver); made on first use, available.
  std::shared_ptr<corvel::test::FakeLocator> Locator(int transport, unsigned driver = 1) {
    auto& slot = locators[{transport, driver}];
    if (!slot) slot = corvel::test::FakeLocator::Create(transport, true);
    return slot;
  }

  // Runs posted work until done() holds (under a guard of real time, not a pause).
  static bool WaitFor(const std::function<bool()>& done) { return qwl::testing::RunUntil(done); }
  // Handles what is already posted, without waiting for more.
  static void Drain() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // Runs then(dialog) once ready() holds, checking each time the UI loop comes round, so a dialog
  // may wait for what its nested dialogs do without blocking them.
  static void When(qwl::Window& dialog, std::function<bool()> ready, std::function<void(qwl::Window&)> then) {
    const qwl::HWND h = dialog.m_hWnd;
    QTimer::singleShot(0, [h, ready, then] {
      qwl::Window* w = qwl::Window::FromHandle(h);
      if (!w) return;
      if (ready()) {
        then(*w);
      } else {
        When(*w, ready, then);
      }
    });
  }

  // The texts of a list as it shows them, row by row.
  static std::vector<std::vector<pellard::ustring>> Rows(qwl::ListCtrl& list) {
    std::vector<std::vector<pellard::ustring>> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
      std::vector<pellard::ustring> cells;
      for (int c = 0; c < list.GetColumnCount(); ++c) cells.push_back(list.GetItemText(r, c));
      rows.push_back(cells);
    }
    return rows;
  }
  static qwl::ListCtrl& ListOf(qwl::Window& dialog) {
    return *dynamic_cast<qwl::ListCtrl*>(dialog.GetDlgItem(IDC_DEVICE_LIST));
  }
  static int Selected(qwl::Window& dialog) {
    return ListOf(dialog).GetNextItem(-1, qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED);
  }

  // A tap on a column title of the dialog's list.
  static void ClickColumn(qwl::Window& dialog, int column) {
    auto* view = qobject_cast<QTreeView*>(ListOf(dialog).view());
    ASSERT_NE(view, nullptr);
    Q_EMIT view->header()->sectionClicked(column);
  }
  // One column's texts, top to bottom.
  static std::vector<pellard::ustring> Column(qwl::Window& dialog, int column) {
    std::vector<pellard::ustring> texts;
    for (const auto& row : Rows(ListOf(dialog))) texts.push_back(row[static_cast<std::size_t>(column)]);
    return texts;
  }
  static void SelectRow(qwl::Window& dialog, int row) {
    ListOf(dialog).SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  }
  static bool OkEnabled(qwl::Window& dialog) {
    auto* caption = dynamic_cast<pellard::CCaptionEnabledWindow*>(&dialog);
    return caption && caption->GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK);
  }
  // The full path of a key below the program's key.
  static pellard::ustring ProgramKey(const wchar_t* section) {
    pellard::ustring key;
    pellard::RegGetDefaultKeyName(nullptr, nullptr, section, key);
    return key;
  }

  // The ids of the popup menu the dialog shows now.
  static std::vector<unsigned> PopupIds(qwl::Window& dialog) {
    std::vector<unsigned> ids;
    auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window*, qwl::POINT) -> qwl::UINT {
      for (const auto& item : popup.Items()) {
        if (!item.IsSeparator()) ids.push_back(item.id);
      }
      return 0;
    });
    dialog.SendMessage(qwl::WM_CONTEXTMENU, reinterpret_cast<qwl::WPARAM>(dialog.m_hWnd), qwl::MAKELPARAM(-1, -1));
    qwl::SetPopupMenuHook(previous);
    return ids;
  }

  qwl::testing::WindowTestEnv env;
  std::map<std::pair<int, unsigned>, std::shared_ptr<corvel::test::FakeLocator>> locators;
  corvel::test::ScopedLocatorFactory factory{
      [this](int transport, unsigned driver) -> std::shared_ptr<corvel::IPortLocator> {
        return Locator(transport, driver);
      }};
};

template <class Dialog>
Dialog& As(qwl::Window& w) {
  return *dynamic_cast<Dialog*>(&w);
}

}  // namespace corvelui::testing
