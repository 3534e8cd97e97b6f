// What the Bluetooth window tests share: the settings-page rig over a receiver with both modules
// in its parameters, the set commands sent, the receiver's clock reading at each command, and
// the extension board's module tree.
#pragma once

#include <QLineEdit>
#include <mutex>
#include <string>
#include <vector>

#include "pellard/clock.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

namespace tessanlib::testing {

class BluetoothWindowTest : public SettingsPageTest {
 protected:
  BluetoothWindowTest() : SettingsPageTest("bluetooth.xml") { Init(); }
  explicit BluetoothWindowTest(std::wstring simPort) : SettingsPageTest("bluetooth.xml", std::move(simPort)) {
    Init();
  }
  // The receiver outlives this part of the fixture and may still be answering: it must stop
  // calling into the times before they go.
  ~BluetoothWindowTest() override { rig.sim.SetObserver(nullptr); }

  // The set commands since the last Sent() (or Writes()) call.
  std::vector<std::wstring> Writes() {
    std::vector<std::wstring> sets;
    for (const std::wstring& c : Sent()) {
      if (c.rfind(L"set,", 0) == 0) sets.push_back(c);
    }
    return sets;
  }
  // The clock reading at which the receiver got the first command that begins with text.
  std::uint64_t TimeOf(std::wstring_view text) {
    std::lock_guard lock(m_timesMutex);
    for (const auto& [command, at] : m_times) {
      if (command.rfind(text, 0) == 0) return at;
    }
    ADD_FAILURE() << "never got " << pellard::ustring(text).toUtf8();
    return 0;
  }
  // The extension board with its module.
  void AddExtBoard() {
    rig.sim.SetValue(L"/ext/rcv/ver/hw", L"\"2\"");
    rig.sim.SetValue(L"/ext/bt/name", L"\"Velsk\"");
    rig.sim.SetValue(L"/ext/bt/pincode", L"\"1234\"");
    rig.sim.SetValue(L"/ext/bt/bdaddr", L"00:01:02:03:04:05");
    rig.sim.SetValue(L"/ext/bt/ver/main", L"\"3.1\"");
    rig.sim.SetValue(L"/ext/bt/mux", L"on");
    rig.sim.SetValue(L"/ext/bt/power", L"off");
    rig.sim.SetValue(L"/ext/bt/reset", L"no");
  }
  // Whether an edit shows its text masked, and the most characters it takes.
  static bool Masked(qwl::Window& window, int id) {
    auto* edit = qobject_cast<QLineEdit*>(window.GetDlgItem(id)->GetWidget());
    return edit && edit->echoMode() == QLineEdit::Password;
  }
  static int Limit(qwl::Window& window, int id) {
    auto* edit = qobject_cast<QLineEdit*>(window.GetDlgItem(id)->GetWidget());
    return edit ? edit->maxLength() : -1;
  }

 private:
  void Init() {
    bluetooth::EnsureBluetoothResources();
    rig.sim.SetObserver([this](const ferrox::sim::CommandRecord& record) {
      std::lock_guard lock(m_timesMutex);
      m_times.emplace_back(record.text, pellard::NowMs());
    });
  }

  std::mutex m_timesMutex;
  std::vector<std::pair<std::wstring, std::uint64_t>> m_times;
};

}  // namespace tessanlib::testing
