// What the communication slot window tests share: the simulated receiver with four slots over a
// pty, the modal script, and the modem detection played behind the receiver: each detection
// dialog takes the next script of a queue, and the modems it finds are scripted modems that share
// one journal, picked by the model id of the description.
//
// Thread safety: UI thread.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qwl/harness/modal_script.h"
#include "qwl/tipdlg.h"
#include "sendrel/modemseams.h"
#include "support/scripted_modem.h"
#include "support_windows/scripted_modem_detector.h"
#include "support_windows/settings_page_rig.h"

namespace tessanlib::testing {

using corvelui::testing::DetectorStep;
using ferrox::test::ScriptedModem;
using Texts = std::vector<std::wstring>;

// A modem found behind the receiver port at rate.
inline std::shared_ptr<const corvel::IDeviceDescription> FoundModem(const std::wstring& uid, unsigned rate) {
  const std::wstring info = L"Id=\"UID\",vt=VT_BSTR,Value=\"" + uid + L"\";";
  const std::wstring port = L"Id=\"rate\",vt=VT_UI4,Value=" + std::to_wstring(rate) + L";";
  return corvelui::testing::Description(info.c_str(), L"", port.c_str(), corvel::IDeviceDescription::CLASS_MODEM);
}

class ComSlotTest : public SettingsPageTest {
 protected:
  ComSlotTest() : SettingsPageTest("comslots.xml") {
    qwl::SetTipObserver([this](const pellard::ustring& text, bool shown) {
      if (shown) tips.push_back(text);
    });
    seam.emplace(corvel::test::ModemFactory{
        nullptr,
        [this](std::shared_ptr<corvel::IReceiver>, const wchar_t* path, unsigned, std::shared_ptr<const corvel::IModem> primary) {
          detections.push_back({path, primary != nullptr});
          std::vector<DetectorStep> next;
          if (!queue.empty()) {
            next = queue.front();
            queue.pop_front();
          }
          return std::make_shared<corvelui::testing::ScriptedModemDetector>(next);
        },
        [this](std::shared_ptr<corvel::IPort>, std::shared_ptr<corvel::IReceiver>,
               std::shared_ptr<const corvel::IDeviceDescription> d) -> std::shared_ptr<corvel::IModem> {
          pellard::Variant uid;
          if (!d || !d->GetDeviceInfo() || !d->GetDeviceInfo()->GetValueById(L"UID", &uid)) return nullptr;
          const auto found = modems.find(uid.bstrVal());
          return found == modems.end() ? nullptr : found->second;
        },
        nullptr});
  }
  ~ComSlotTest() override { qwl::SetTipObserver(nullptr); }

  // A modem the detection can find: manufacturer|model, of the type given (0 a radio).
  std::shared_ptr<ScriptedModem> Modem(const wchar_t* manufacturer, const wchar_t* model, int type = 0) {
    auto modem = std::make_shared<ScriptedModem>(manufacturer, model);
    modem->type = type;
    modem->journal = journal;
    modems[modem->GetId()] = modem;
    return modem;
  }
  // The next detection dialog: found (it ends by itself), cancelled (Cancel while it runs) or
  // failed (the detector's error; the dialog shows no box of its own).
  enum class Outcome { Found, Cancelled, Failed, Empty };
  void NextDetection(qwl::testing::ModalScript& script, Outcome outcome,
                     std::shared_ptr<const corvel::IDeviceDescription> found = nullptr) {
    switch (outcome) {
      case Outcome::Found:
        queue.push_back({{8, std::move(found), nullptr}});
        script.OnDialog("CDetectingModemDlg").EndsByItself();
        break;
      case Outcome::Empty:
        queue.push_back({{8, FoundModem(L"Nobody|Knows", 9600), nullptr}});
        script.OnDialog("CDetectingModemDlg").EndsByItself();
        break;
      case Outcome::Cancelled:
        queue.push_back({{1, nullptr, nullptr}});
        script.OnDialog("CDetectingModemDlg").Click(qwl::IDCANCEL).EndsByItself();
        break;
      case Outcome::Failed:
        queue.push_back({{8, nullptr, corvelui::testing::NotDetected()}});
        script.OnDialog("CDetectingModemDlg").EndsByItself();
        break;
    }
  }
  Texts Journal() const { return *journal; }
  std::wstring Stored(int slot) {
    return rig.sim.GetValue(std::wstring(L"/par/com/") + static_cast<wchar_t>(L'a' + slot) + L"/id").value_or(L"<none>");
  }

  struct Detection {
    std::wstring path;
    bool secondary;
    bool operator==(const Detection&) const = default;
  };
  std::optional<corvel::test::ScopedModemFactory> seam;
  std::deque<std::vector<DetectorStep>> queue;
  std::map<std::wstring, std::shared_ptr<ScriptedModem>> modems;
  std::shared_ptr<std::vector<std::wstring>> journal = std::make_shared<std::vector<std::wstring>>();
  std::vector<Detection> detections;
  Texts tips;
};

}  // namespace tessanlib::testing
