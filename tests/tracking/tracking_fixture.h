// What the tracking sheet's page tests share: the sheet on the settings-page rig, one page of it
// opened the way the user opens it (the antenna page, shown first, has had its first poll
// answered, so nothing of it is on the way), and what the antenna page writes on every OK.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qwl/modal.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/tracking/TrackingPositioningPS.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace tessanlib::testing {

// The antenna page's writes with the simulated receiver's tree: first of every OK.
inline const std::vector<std::wstring> kAntennaWrites = {
    L"set,lock/hd,on", L"set,ant/inp,auto", L"set,ref/ant/arpoffs,{0.000000,0.000000,1.500000}"};

inline std::vector<std::wstring> AfterAntenna(std::vector<std::wstring> writes) {
  writes.insert(writes.begin(), kAntennaWrites.begin(), kAntennaWrites.end());
  return writes;
}

class TrackingPageTest : public SettingsPageTest {
 protected:
  void AntennaPolled(CTrackingPositioningPS& sheet) {
    auto* antenna = FindPage<CTrackingPositioning_AntPP>(sheet);
    ASSERT_NE(antenna, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !antenna->GetDlgItemText(tracking::IDC_ANT_CURRENT).empty(); }));
  }
  // Runs the sheet: the page of type P is shown, act works on it (what it sends is in the log
  // from here on, what came before in reads), then OK (ok); Cancel ends a sheet that is still
  // open (also after an OK that a page refused). Each box that shows must hold the next of
  // boxes; more adds the steps of windows the page opens (before the boxes). The sheet's result.
  template <class P>
  int RunPage(bool ok, const std::function<void(P& page)>& act, const std::vector<std::wstring>& boxes = {},
              const std::function<void(qwl::testing::ModalScript&)>& more = {}) {
    stayed = false;
    P* page = nullptr;
    CTrackingPositioningPS sheet(rig.receiver, nullptr);
    qwl::testing::ModalScript script(env.boxes());
    auto& step = script.OnDialog("CTrackingPositioningPS").Do([&](qwl::Window&) {
      AntennaPolled(sheet);
      page = FindPage<P>(sheet);
      ASSERT_NE(page, nullptr);
      Show(sheet, *page);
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
    if (more) more(script);
    for (const std::wstring& box : boxes) script.OnMessageBox(qwl::IDOK, box);
    const int result = static_cast<int>(sheet.DoModal());
    EXPECT_EQ(script.Remaining(), 0u) << "a box did not show";
    return result;
  }
  // The last RunPage's sheet was still open after its OK (a page kept the user).
  bool stayed = false;
  // What the last RunPage sent until its page was shown (the probes and the page's reads).
  std::vector<std::wstring> reads;
};

}  // namespace tessanlib::testing
