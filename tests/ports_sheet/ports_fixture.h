// What the receiver ports tests share: the simulated receiver with a port of every family (the
// "ports.xml" profile) on the settings-page rig, a tab's rows once its posted fill has run, a
// cell found by its column title, and a row activated as a double tap does.
#pragma once

#include <QAbstractItemView>
#include <string>
#include <vector>

#include "support_windows/settings_page_rig.h"
#include "tessanlib/ports/PortsResources.h"
#include "tessanlib/ports/ReceiverPortsPS.h"
#include "tessanlib/ports/UniversalPortPS.h"

namespace tessanlib::testing {

class PortsTest : public SettingsPageTest {
 protected:
  PortsTest() : SettingsPageTest("ports.xml") {}

  // Shows the tab and waits until its rows are filled.
  static CReceiverPorts_BasePP& Filled(qwl::PropertySheet& sheet, CReceiverPorts_BasePP& tab) {
    Show(sheet, tab);
    EXPECT_TRUE(RunUntil([&] { return tab.List().GetItemCount() > 0; }));
    return tab;
  }
  static int Column(CReceiverPorts_BasePP& tab, const std::wstring& title) {
    for (int c = 0; c < tab.List().GetColumnCount(); ++c) {
      if (tab.List().GetColumnText(c) == title) return c;
    }
    return -1;
  }
  static std::vector<std::wstring> Columns(CReceiverPorts_BasePP& tab) {
    std::vector<std::wstring> titles;
    for (int c = 0; c < tab.List().GetColumnCount(); ++c) titles.push_back(tab.List().GetColumnText(c));
    return titles;
  }
  // The cell of the row whose Name is name; "<no row>" or "<no column>" when there is none.
  static std::wstring Cell(CReceiverPorts_BasePP& tab, const std::wstring& name, const std::wstring& title) {
    const int col = Column(tab, title);
    if (col < 0) return L"<no column>";
    for (int r = 0; r < tab.List().GetItemCount(); ++r) {
      if (tab.List().GetItemText(r, 0) == name) return tab.List().GetItemText(r, col);
    }
    return L"<no row>";
  }
  static std::vector<std::wstring> Names(CReceiverPorts_BasePP& tab) {
    std::vector<std::wstring> names;
    for (int r = 0; r < tab.List().GetItemCount(); ++r) names.push_back(tab.List().GetItemText(r, 0));
    return names;
  }
  // Selects the row and double-taps it.
  static void Activate(CReceiverPorts_BasePP& tab, const std::wstring& name) {
    for (int r = 0; r < tab.List().GetItemCount(); ++r) {
      if (tab.List().GetItemText(r, 0) != name) continue;
      tab.List().SetItemState(r, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
      QAbstractItemView* view = tab.List().view();
      ASSERT_NE(view, nullptr);
      emit view->doubleClicked(view->model()->index(r, 0));
      return;
    }
    ADD_FAILURE() << "no row " << pellard::ustring(name).toUtf8();
  }
  // The tab whose title this is; null when the sheet has none.
  static CReceiverPorts_BasePP* Tab(qwl::PropertySheet& sheet, const std::wstring& title) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      auto* p = dynamic_cast<CReceiverPorts_BasePP*>(sheet.GetPage(i));
      if (p && p->GetCaption() == title) return p;
    }
    return nullptr;
  }
  template <class P>
  static std::vector<P*> PagesOf(qwl::PropertySheet& sheet) {
    std::vector<P*> pages;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      if (auto* p = dynamic_cast<P*>(sheet.GetPage(i))) pages.push_back(p);
    }
    return pages;
  }
};

}  // namespace tessanlib::testing
