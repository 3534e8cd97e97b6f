// What the tests of the modules behind a receiver share: a simulated receiver with the handheld on
// its serial B and a simulated module cabled to another of its ports (a classic module, or a
// Bluetooth LE module on a "PLC6" or an "Arvex Q7"), virtual time that moves whenever every thread
// waits, the window environment, and the settings of both receiver ports as the test found them.
//
// Thread safety: the test's thread; the windows run on it inside Idle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "simulator/lib/modems/classicbtmodule.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/bluetooth/ModuleResources.h"

namespace tessanlib::testing {

using ferrox::test::BehindReceiver;

// The settings of a receiver port that a module session changes and must give back.
inline std::vector<std::wstring> PortSettings(BehindReceiver& rig, const std::wstring& port) {
  std::vector<std::wstring> values;
  for (const wchar_t* leaf : {L"rate", L"rtscts", L"bits", L"parity", L"stops", L"imode", L"echo", L"dup", L"ewrap",
                              L"eoff"}) {
    values.push_back(rig.Value((L"/par/" + port + L"/" + leaf).c_str()));
  }
  values.push_back(rig.Value((L"/par/out/" + port).c_str()));
  return values;
}

class BluetoothModuleTest : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kTerminal = L"dev/ser/b";

  BluetoothModuleTest() {
    qwl::testing::TestModule();
    bluetooth::EnsureModuleResources();
  }
  ~BluetoothModuleTest() override {
    if (rig) rig->clock->Idle([&] { classic.reset(); });
  }

  // A classic module on serial D of a "WQ4" (which carries it there), the port at 9600 before.
  void Classic(ferrox::sim::ClassicBtModuleState state = {}) {
    modulePort = L"dev/ser/d";
    rig = std::make_unique<BehindReceiver>(
        modulePort.c_str(),
        [&](const std::shared_ptr<corvel::IPort>& peer) {
          classic = std::make_unique<ferrox::sim::CSimClassicBtModule>(peer, state);
        },
        [](ferrox::sim::CSimReceiver& sim) {
          sim.SetValue(L"/par/rcv/model", L"WQ4");
          sim.SetValue(L"/par/dev/ser/d/rate", L"9600");
        });
    Remember();
  }
  // The Bluetooth LE module on a "PLC6" (serial D, at 9600 without RTS/CTS before) or an
  // "Arvex Q7" ("dev/ble/a").
  void Ble(bool arvexQ7, ferrox::sim::BleModuleState state = {}) {
    if (arvexQ7) {
      modulePort = L"dev/ble/a";
      rig = std::make_unique<BehindReceiver>(BehindReceiver::ArvexQ7{}, std::move(state));
    } else {
      modulePort = L"dev/ser/d";
      rig = std::make_unique<BehindReceiver>(BehindReceiver::Plc6{}, std::move(state));
      rig->sim.SetValue(L"/par/dev/ser/d/rate", L"9600");
    }
    rig->sim.SetValue(L"/par/rcv/vendor", L"\"Orvanta\"");
    Remember();
  }
  void Remember() {
    terminalBefore = PortSettings(*rig, kTerminal);
    moduleBefore = PortSettings(*rig, modulePort);
  }
  void ExpectTerminalRestored() { EXPECT_EQ(PortSettings(*rig, kTerminal), terminalBefore); }
  void ExpectModulePortRestored() { EXPECT_EQ(PortSettings(*rig, modulePort), moduleBefore); }

  // Runs fn on the test's thread, time moving while it waits off the clock (a window's loop).
  template <class F>
  void Idle(F&& fn) {
    rig->clock->Idle(std::forward<F>(fn));
  }
  // Whether done holds once what is on its way has arrived (a hang guard of real time only).
  static bool Eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::yield();
    }
    return true;
  }
  // How many times the handheld wrote the text onto its line.
  std::size_t Wrote(const std::string& text) {
    const auto bytes = rig->handheld.pair().Sent(corvel::test::PortPair::A);
    return ferrox::test::Count(std::string(bytes.begin(), bytes.end()), text);
  }

  qwl::testing::WindowTestEnv env;
  std::unique_ptr<BehindReceiver> rig;
  std::unique_ptr<ferrox::sim::CSimClassicBtModule> classic;
  std::wstring modulePort;
  std::vector<std::wstring> terminalBefore;
  std::vector<std::wstring> moduleBefore;
};

}  // namespace tessanlib::testing
