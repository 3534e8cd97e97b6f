// What the terminal tests share: the window environment, the dialog behind a running script
// step, its view text, a pump that lets received bytes reach the view (the refresh timer is fired
// by hand, the clock is the test's), and a serial port on a pty whose master the test holds.
//
// Thread safety: UI thread.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <pellard/registry.h>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvelport/pty.h"
#include "corvelui/CorvelUIResources.h"
#include "corvelui/Launchers.h"
#include "corvelui/TerminalDlg.h"
#include "corvelui/TerminalResources.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"

namespace corvelui::testing {

inline CTerminalDlg& Term(qwl::Window& w) { return dynamic_cast<CTerminalDlg&>(w); }

inline pellard::ustring ViewText(qwl::Window& w) { return w.GetDlgItem(IDC_TERMINAL_VIEW)->GetWindowText(); }

// Runs the UI loop, firing the view's refresh timer, until done() (under a guard of real time).
inline bool Pump(qwl::Window& w, const std::function<bool()>& done, int guardMs = 20000) {
  return qwl::testing::RunUntil(
      [&] {
        qwl::testing::FireTimerForTest(w, CTerminalDlg::kRefreshTimer);
        return done();
      },
      guardMs);
}

// An open serial port on the slave of a pty.
inline std::shared_ptr<corvel::IPort> OpenSerial(const std::string& path) {
  auto port = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(path), L"Serial Cable"));
  port->Open();
  return port;
}

inline std::uintmax_t FileSize(const std::filesystem::path& p) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(p, ec);
  return ec ? 0 : n;
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  // Each test starts from the stored defaults.
  static void ResetSettings() {
    pellard::ustring key;
    pellard::RegGetDefaultKeyName(nullptr, nullptr, L"private\\CTerminalDlg", key);
    pellard::RegDeleteKeyW(pellard::HKEY_CURRENT_USER, key);
  }
  static void Store(const wchar_t* name, std::int32_t value) {
    pellard::ustring key;
    pellard::RegGetDefaultKeyName(nullptr, nullptr, L"private\\CTerminalDlg", key);
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, name, value);
  }
  static void Command(qwl::Window& w, qwl::UINT id) { w.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(id, 0), 0); }

  qwl::testing::WindowTestEnv env;
};

}  // namespace corvelui::testing
