// What the connect dialog tests share: the window environment with no Bluetooth adapter, the
// connection hooks recording their calls, a device remembered for a context, and a port from a
// port pair that tells when its last holder let go.
//
// Thread safety: UI thread, except PortReleased, which the port's last holder sets.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include <pellard/registry.h>

#include "corvel/AuxConnectionInfo.h"
#include "corvelport/fakelocator.h"
#include "corvelport/portpair.h"
#include "corvelport/portseams.h"
#include "corvelui/ConnectDlg.h"
#include "corvelui/CorvelUIResources.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"

namespace corvelui::testing {

// The calls of the two hooks, in order ("pre" and "post" with the address's physical name).
struct HookCalls {
  static std::vector<std::pair<std::string, pellard::ustring>>& Calls() {
    static std::vector<std::pair<std::string, pellard::ustring>> calls;
    return calls;
  }
  static bool& PreResult() {
    static bool result = true;
    return result;
  }
  static bool Pre(std::shared_ptr<const corvel::IPortAddr> addr) {
    Calls().emplace_back("pre", addr ? addr->GetPhysicalName() : pellard::ustring());
    return PreResult();
  }
  static bool Post(std::shared_ptr<const corvel::IPortAddr> addr) {
    Calls().emplace_back("post", addr ? addr->GetPhysicalName() : pellard::ustring());
    return true;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& c : Calls()) names.push_back(c.first);
    return names;
  }
};

class ConnectDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleasePortRegistries();
    HookCalls::Calls().clear();
    HookCalls::PreResult() = true;
    info.pfnPreOpenPort = &HookCalls::Pre;
    info.pfnPostClosePort = &HookCalls::Post;
  }
  void TearDown() override { ReleasePortRegistries(); }

  // Remembers addr as the context's device and transport, as an earlier run would have left it.
  static void Remember(const wchar_t* context, const std::shared_ptr<const corvel::IPortAddr>& addr) {
    pellard::RegDeleteKeyW(pellard::HKEY_CURRENT_USER, CPortRegistry(context).GetRegistryPath());
    CPortRegistry registry(context);
    if (addr) {
      registry.RegWritePortAddr(addr);
      registry.SetTransport(addr->GetType());
    }
  }

  // Every port the dialog creates is the pair's system end, seen through one handle that tells
  // the test when its last holder let go (after ports.reset(), which drops the factory's hold).
  void UsePortPair() {
    released = std::make_shared<std::promise<void>>();
    portFuture = released->get_future();
    std::shared_ptr<corvel::IPort> watched(pair.SystemPort().get(),
                                           [keep = pair.SystemPort(), done = released](corvel::IPort*) {
                                             done->set_value();
                                           });
    ports.emplace([watched](const std::shared_ptr<const corvel::IPortAddr>&, unsigned) { return watched; });
  }
  // Waits (under a guard of real time) until every holder of the dialog's port let go.
  bool PortReleased() { return portFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }

  qwl::testing::WindowTestEnv env;
  corvel::test::ScopedLocatorFactory noAdapter{[](int transport, unsigned) -> std::shared_ptr<corvel::IPortLocator> {
    return corvel::test::FakeLocator::Create(transport, false);
  }};
  AuxConnectionInfo info;
  std::shared_ptr<corvel::IPort> port;
  corvel::test::PortPair pair;
  std::shared_ptr<std::promise<void>> released;
  std::future<void> portFuture;
  std::optional<corvel::test::ScopedPortFactory> ports;
};

// Ends the dialog with result once done() holds, checking each time the UI loop comes round (a
// dialog busy in a nested wait is ended after it).
inline void EndWhen(qwl::Window& dialog, std::function<bool()> done, int result) {
  const qwl::HWND h = dialog.m_hWnd;
  QTimer::singleShot(0, [h, done, result] {
    qwl::Window* w = qwl::Window::FromHandle(h);
    if (!w) return;
    if (done()) {
      qwl::testing::EndModalWindow(*w, result);
    } else {
      EndWhen(*w, done, result);
    }
  });
}

inline pellard::ustring Text(qwl::Window& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowText(); }
inline bool Enabled(qwl::Window& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }

}  // namespace corvelui::testing
