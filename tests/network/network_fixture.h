// What the network sheet's tests share: the sheet on the settings-page rig over a receiver that
// serves every page, the templates of the sheet's tabs, and one page of it opened the way the
// user opens it, then OK or Cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qwl/combobox.h"
#include "qwl/edit.h"
#include "qwl/modal.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/network/NetworkPS.h"
#include "tessanlib/network/NetworkResources.h"

namespace tessanlib::testing {

class NetworkPageTest : public SettingsPageTest {
 protected:
  NetworkPageTest() : SettingsPageTest("network.xml") {}

  // The template ids of the pages, in tab order.
  static std::vector<qwl::UINT> Templates(const std::vector<qwl::PropertyPage*>& pages) {
    std::vector<qwl::UINT> ids;
    for (const qwl::PropertyPage* p : pages) ids.push_back(p->m_psp.templateId);
    return ids;
  }
  static std::vector<qwl::UINT> Templates(qwl::PropertySheet& sheet) {
    std::vector<qwl::PropertyPage*> pages;
    for (int i = 0; i < sheet.GetPageCount(); ++i) pages.push_back(sheet.GetPage(i));
    return Templates(pages);
  }
  // The writes sent since the last call, without the one the Ethernet page (always the first
  // page, so always shown) makes on every OK and without the polls of the live pages, whose
  // worker asks on its own time.
  std::vector<std::wstring> Writes() {
    std::vector<std::wstring> sent = Sent();
    std::erase_if(sent, [](const std::wstring& c) { return c.rfind(L"set,net/ip/mode,", 0) == 0 || IsPoll(c); });
    return sent;
  }
  static bool IsPoll(const std::wstring& command) {
    return command == L"print,wlan/client/addr" || command == L"print,ppp/state";
  }
  // Runs the sheet: the page of type P is shown, act works on it (what it sends is in the log
  // from here on, what came before in reads), then OK (ok); a sheet still open after that is
  // cancelled (stayed). Each box that shows must hold the next of boxes and is answered with its
  // button. The sheet's result.
  struct Box {
    std::wstring text;
    int answer = qwl::IDOK;
  };
  template <class P>
  int RunPage(bool ok, const std::function<void(P& page)>& act, const std::vector<Box>& boxes = {}) {
    stayed = false;
    CNetworkPS sheet(rig.receiver, nullptr);
    qwl::testing::ModalScript script(env.boxes());
    auto& step = script.OnDialog("CNetworkPS").Do([&](qwl::Window&) {
      cacheDuringRun = rig.receiver->IsCacheEnabled();
      P* page = FindPage<P>(sheet);
      ASSERT_NE(page, nullptr);
      if (sheet.GetActivePage() != page) Show(sheet, *page);
      reads = Sent();
      act(*page);
    });
    if (ok) step.Click(qwl::IDOK);
    step.Do([&](qwl::Window&) {
      if (StillRunning(sheet)) {
        stayed = true;
        sheet.EndDialog(qwl::IDCANCEL);
      }
    });
    step.EndsByItself();
    for (const Box& box : boxes) script.OnMessageBox(box.answer, box.text);
    const int result = static_cast<int>(sheet.DoModal());
    EXPECT_EQ(script.Remaining(), 0u) << "a box did not show";
    return result;
  }

 public:
  // The control helpers, also for the act of a table's row.
  using SettingsPageTest::Enabled;
  // The list's entry picked as the user picks it (the page hears of the change).
  static void Pick(qwl::Window& page, int id, int index) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    ASSERT_NE(combo, nullptr) << "no list " << id;
    combo->SetCurSel(index);
    page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(unsigned(id), qwl::CBN_SELCHANGE),
                     reinterpret_cast<qwl::LPARAM>(combo->m_hWnd));
  }
  static int Selected(qwl::Window& page, int id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    return combo ? combo->GetCurSel() : -2;
  }
  static bool ReadOnly(qwl::Window& page, int id) {
    qwl::Window* c = page.GetDlgItem(id);
    return c && (c->GetStyle() & qwl::ES_READONLY) != 0;
  }
  static bool Focused(qwl::Window& page, int id) { return qwl::Window::GetFocus() == page.GetDlgItem(id); }

 protected:

  bool stayed = false;
  bool cacheDuringRun = false;
  std::vector<std::wstring> reads;
};

}  // namespace tessanlib::testing
