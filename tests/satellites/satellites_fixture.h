// What the satellites sheet's tests share: the simulated receiver with a firmware profile (and a
// test's own changes over it), the sheet's tabs and pages, and running the sheet with a script.
//
// Thread safety: UI thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <qwl/combobox.h>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "simulator/lib/faults.h"
#include "simulator/lib/paramtree.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/satellites/SatellitesPS.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {

using ferrox::sim::Fault;
using qwl::testing::ModalScript;

class SatellitesTest : public ReceiverWindowTest {
 protected:
  SatellitesTest() { Profile("current.xml"); }
  void SetUp() override { qwl::testing::TestModule(); }

  // The receiver's tree: a profile of the simulated receiver's data with the elements given over
  // it (<set>, <param>, <remove>).
  void Profile(const std::string& name, const std::string& over = {}) {
    const std::string tree = ferrox::sim::CParamTree::DefaultFile();
    const std::string base = tree.substr(0, tree.rfind('/')) + "/profiles/" + name;
    const std::string file = m_dir.path() + "/profile.xml";
    ferrox::test::WriteWhole(
        file, "<?xml version=\"1.0\"?>\n<receiver base=\"" + base + "\">\n" + over + "</receiver>\n");
    rig.sim.LoadTree(file);
  }
  // A satellite set of the numbers given, flags y except those listed n.
  static std::string Set(const std::string& path, int first, int last) {
    return "<remove path=\"" + path + "\"/><set path=\"" + path + "\" first=\"" + std::to_string(first) +
           "\" last=\"" + std::to_string(last) + "\"/>\n";
  }
  void Refuse(const std::wstring& path, const std::wstring& word = {}) {
    rig.sim.AddFault(FaultOn(Fault::Kind::Error, path, word, L"RE003"));
  }

  static std::vector<std::wstring> Tabs(CSatellitesPS& sheet) {
    std::vector<std::wstring> tabs;
    for (int i = 0; i < sheet.GetPageCount(); ++i) tabs.push_back(sheet.GetPage(i)->GetTemplateCaption());
    return tabs;
  }
  // The page of the sheet whose tab is the caption; null when the sheet does not show it.
  template <class Page = qwl::PropertyPage>
  static Page* PageOf(CSatellitesPS& sheet, const std::wstring& caption) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      if (sheet.GetPage(i)->GetTemplateCaption() == caption) return dynamic_cast<Page*>(sheet.GetPage(i));
    }
    return nullptr;
  }
  // Shows the page (its first activation reads the receiver).
  static void Show(CSatellitesPS& sheet, const std::wstring& caption) {
    ASSERT_TRUE(PageOf(sheet, caption)) << pellard::ustring(caption).toUtf8();
    sheet.SetActivePage(PageOf(sheet, caption));
  }
  // The texts and checks of a list control of a page.
  static std::vector<std::pair<std::wstring, bool>> Items(qwl::Window& page, int id) {
    std::vector<std::pair<std::wstring, bool>> items;
    auto* list = dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(id));
    if (!list) return items;
    for (int i = 0; i < list->GetItemCount(); ++i) {
      items.emplace_back(list->GetItemText(i, 0), list->GetCheck(i) != qwl::FALSE);
    }
    return items;
  }
  static qwl::ListCtrl& List(qwl::Window& page, int id) {
    return *dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(id));
  }

  // Opens the sheet, shows the page of the tab and runs the action on it (which may add steps for
  // the dialogs it opens), then presses the button and answers `boxes` boxes with OK. The
  // commands the receiver got from the showing on.
  using PageAction = std::function<void(qwl::Window& page, ModalScript& script)>;
  std::vector<std::wstring> RunPage(const std::wstring& tab, const PageAction& action, int button = qwl::IDOK,
                                    int boxes = 0) {
    CSatellitesPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CSatellitesPS")
        .Do([&](qwl::Window&) {
          rig.Take();
          Show(sheet, tab);
          action(*PageOf(sheet, tab), script);
        })
        .Click(button);
    for (int i = 0; i < boxes; ++i) script.OnMessageBox(qwl::IDOK);
    EXPECT_EQ(sheet.DoModal(), button);
    return rig.Take();
  }
  // The set commands of the log below prefix, without those of the constellations page (which is
  // shown first and so writes on every OK).
  static std::vector<std::wstring> Writes(const std::vector<std::wstring>& log, const std::wstring& prefix) {
    std::vector<std::wstring> writes;
    for (const std::wstring& c : log) {
      if (c.rfind(L"set,pos/sys", 0) == 0 || c.rfind(L"set,pos/navsys", 0) == 0) continue;
      if (c.rfind(L"set," + prefix, 0) == 0) writes.push_back(c);
    }
    return writes;
  }
  static std::ptrdiff_t At(const std::vector<std::wstring>& log, const std::wstring& command) {
    return std::find(log.begin(), log.end(), command) - log.begin();
  }
  // Picks the entry of a combo whose item data is the value, as the user's tap does.
  static void Pick(qwl::Window& window, int id, int value) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(window.GetDlgItem(id));
    ASSERT_TRUE(combo);
    int index = -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
      if (static_cast<int>(combo->GetItemData(i)) == value) index = i;
    }
    ASSERT_GE(index, 0) << value;
    combo->SetCurSel(index);
    window.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(static_cast<qwl::WORD>(id), qwl::CBN_SELCHANGE),
                       reinterpret_cast<qwl::LPARAM>(combo->m_hWnd));
  }
  // A tap on a check box.
  static void Tap(qwl::Window& window, int id) {
    qwl::Window* button = window.GetDlgItem(id);
    ASSERT_TRUE(button);
    window.CheckDlgButton(id, window.IsDlgButtonChecked(id) ? 0 : 1);
    window.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(static_cast<qwl::WORD>(id), qwl::BN_CLICKED),
                       reinterpret_cast<qwl::LPARAM>(button->m_hWnd));
  }

  // The shipped data files: satellite names in the labels, the OmniSTAR satellites.
  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};

 private:
  ferrox::test::TempDir m_dir;
};

}  // namespace tessanlib::testing
