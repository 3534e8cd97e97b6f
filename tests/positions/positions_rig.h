// What the position and auto seed window tests share: the settings-page rig, and a dialog run
// through its launcher with the script of what the user does in it.
#pragma once

#include <qwl/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "support_windows/settings_page_rig.h"

namespace tessanlib::testing {

class PositionsTest : public SettingsPageTest {
 protected:
  // Runs launch with the script: act works on the dialog, then OK (ok) or Cancel; a dialog still
  // open after its OK (a refused field) is cancelled and stayed is set. Each box must hold the
  // next of boxes and gets the next of answers (IDOK when answers run out); more adds the steps of
  // the windows act opens (before the boxes). The launcher's result.
  int Run(const char* dialogClass, const std::function<int()>& launch, const std::function<void(qwl::Window&)>& act,
          bool ok, const std::vector<std::wstring>& boxes = {}, const std::vector<int>& answers = {},
          const std::function<void(qwl::testing::ModalScript&)>& more = {}) {
    stayed = false;
    qwl::testing::ModalScript script(env.boxes());
    auto& step = script.OnDialog(dialogClass).Do(act);
    if (ok) {
      step.Command(qwl::IDOK);
      step.Do([&](qwl::Window& w) {
        if (StillRunning(w)) {
          stayed = true;
          dynamic_cast<qwl::Dialog&>(w).EndDialog(qwl::IDCANCEL);
        }
      });
      step.EndsByItself();
    } else {
      step.End(qwl::IDCANCEL);
    }
    if (more) more(script);
    for (std::size_t i = 0; i < boxes.size(); ++i) script.OnMessageBox(i < answers.size() ? answers[i] : qwl::IDOK, boxes[i]);
    const int result = launch();
    EXPECT_EQ(script.Remaining(), 0u) << "a box did not show";
    return result;
  }

  bool stayed = false;
};

}  // namespace tessanlib::testing
