// What the pulse, event and frequency sheet's tests share: the sheet on the settings-page rig over
// a timing receiver (two pulse outputs, two event inputs, frequency input and oscillator), one of
// its pages opened as the user opens it, and the writes of a step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support_windows/settings_page_rig.h"
#include "tessanlib/sensors/PPSEventFrqPS.h"
#include "tessanlib/sensors/SensorsResources.h"

namespace tessanlib::testing {

class TimingSheetTest : public SettingsPageTest {
 protected:
  TimingSheetTest() : SettingsPageTest("timing.xml") {}

  template <class P>
  int RunPage(bool ok, const std::function<void(P& page)>& act, const std::vector<std::wstring>& boxes = {}) {
    CPPSEventFrqPS sheet(rig.receiver, nullptr);
    return RunSheetPage<P>(sheet, "CPPSEventFrqPS", ok, act, boxes);
  }
  std::vector<std::wstring> Writes() { return TakeWrites(); }
  // The writes to the tree below the path ("dev/event/a"): the sheet's first page, shown when the
  // sheet opens, writes its own too.
  std::vector<std::wstring> WritesTo(std::initializer_list<const wchar_t*> paths) {
    std::vector<std::wstring> sets;
    for (const std::wstring& c : TakeWrites()) {
      for (const wchar_t* path : paths) {
        if (c.rfind(L"set," + std::wstring(path), 0) == 0) sets.push_back(c);
      }
    }
    return sets;
  }
  // The entry of the list with the text picked as the user picks it (the page hears of the change).
  static void Pick(qwl::Window& page, int id, const std::wstring& text) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    ASSERT_NE(combo, nullptr) << "no list " << id;
    const int index = combo->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << "no entry " << pellard::ustring(text).toUtf8();
    combo->SetCurSel(index);
    page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(unsigned(id), qwl::CBN_SELCHANGE),
                     reinterpret_cast<qwl::LPARAM>(combo->m_hWnd));
  }
  static std::vector<std::wstring> Entries(qwl::Window& page, int id) {
    std::vector<std::wstring> entries;
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    if (!combo) return entries;
    for (int i = 0; i < combo->GetCount(); ++i) entries.push_back(combo->GetLBText(i));
    return entries;
  }
  static std::wstring Selected(qwl::Window& page, int id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    if (!combo || combo->GetCurSel() < 0) return {};
    return combo->GetLBText(combo->GetCurSel());
  }
};

}  // namespace tessanlib::testing
