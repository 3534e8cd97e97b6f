// What the receiver ports tests share: the simulated receiver with a port of every family (the
// "ports.xml" profile) on the settings-page rig, a tab's rows once its posted fill has run, a
// cell found by its column title, a row activated as a double tap does, and a port's settings
// sheet run with one page shown, worked on and accepted.
#pragma once

#include <QAbstractItemView>
#include <functional>
#include <string>
#include <vector>

#include "qwl/modal.h"

#include "support/data_folder.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/ports/PortsResources.h"
#include "tessanlib/ports/ReceiverPortsPS.h"
#include "tessanlib/ports/UniversalPortPS.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {

class PortsTest : public SettingsPageTest {
 protected:
  PortsTest() : SettingsPageTest("ports.xml") {}

  // The shipped message sets and message registry.
  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};

  // Where the page of type P is in the sheet of a port of the ports profile: the sheet opens on
  // it, so that no other page reads or writes.
  template <class P>
  static qwl::UINT PageIndex(corvel::zqv::EDev port) {
    if constexpr (std::is_same_v<P, CReceiverPortGeneralPP>) return 0;
    if constexpr (std::is_same_v<P, CReceiverPortEchoDupPP>) return 1;
    if constexpr (std::is_same_v<P, CReceiverPortAIM_PP>) return 2;
    if constexpr (std::is_same_v<P, CReceiverPortSerialPP>) return port == corvel::zqv::DEV_SER_A ? 3 : 2;
    return 2;
  }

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
      Q_EMIT view->doubleClicked(view->model()->index(r, 0));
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
  // Runs the port's sheet opened on the page of type P; act works on it (what it sends from here
  // on is in writes), then OK; a sheet that stays open (a refused OK) is cancelled, and stayed
  // says so. Each box that shows must hold the next of boxes; more steps for the windows act
  // opens come from then, which gives the number of boxes it scripted.
  template <class P>
  int RunPage(corvel::zqv::EDev port, bool readOnly, const std::function<void(P&)>& act,
              const std::vector<std::wstring>& boxes = {},
              const std::function<std::size_t(qwl::testing::ModalScript&)>& then = {}) {
    const std::size_t boxesBefore = env.boxes().Boxes().size();
    CUniversalPortPS sheet(rig.receiver, nullptr, PageIndex<P>(port), port, readOnly);
    qwl::testing::ModalScript script(env.boxes());
    auto& step = script.OnDialog("CUniversalPortPS").Do([&](qwl::Window&) {
      P* page = FindPage<P>(sheet);
      ASSERT_NE(page, nullptr);
      ASSERT_EQ(sheet.GetActivePage(), page) << "the sheet opens on the page";
      Sent();
      act(*page);
    });
    const std::size_t thenBoxes = then ? then(script) : 0;
    stayed = true;
    step.Click(qwl::IDOK).Do([&](qwl::Window&) {
      stayed = StillRunning(sheet);
      if (stayed) sheet.EndDialog(qwl::IDCANCEL);
    });
    step.EndsByItself();
    for (const auto& box : boxes) script.OnMessageBox(qwl::IDOK, box);
    const int result = static_cast<int>(sheet.DoModal());
    if (result != qwl::IDCANCEL) stayed = false;
    writes = Sent();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(env.boxes().Boxes().size() - boxesBefore, boxes.size() + thenBoxes);
    return result;
  }
  std::vector<std::wstring> writes;
  bool stayed = false;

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
