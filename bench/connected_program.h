// The program's frame in Receiver Managing with the simulated receiver as its chosen device: over
// TCP on the loopback, or over a pty. A pty does not hold bytes to its line rate; given a baud
// rate, the simulator does (paced_pty_link.h), so the figures over it are what that line costs.
//
// Thread safety: the benchmark's thread (the window layer's); the link's pacing on the
// simulator's threads. Include it before any Qt header.
#pragma once

#include <pellard/store.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

// The simulator's headers before Qt's, whose keywords would clash with their names.
#include "paced_pty_link.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcpserver.h"
#include "corvelui/ConnectDlg.h"
#include "ferrox/ConnectSpec.h"
#include "ferrox/TessanApp.h"
#include "ferrox/view_entries.h"
#include "offscreen_app.h"

#include <QApplication>

namespace bench {

struct ConnectedProgram {
  // pty: over a pty (held to baud when it is not 0), else over TCP.
  explicit ConnectedProgram(bool pty, unsigned baud = 0) {
    OffscreenApp();
    pellard::SetProcessSettingsStore(pellard::SettingsStore::InMemory());
    CTessanGlobalSettings::Ref().SetApplicationMode(CTessanGlobalSettings::ReceiverManaging);
    std::string spec;
    if (pty) {
      ptyLink.emplace(sim, baud);
      spec = ptyLink->SlavePath();
    } else {
      tcp.emplace(sim);
      spec = "tcp:127.0.0.1:" + std::to_string(tcp->Port());
    }
    app.InitInstance();
    CConnectSpec::Parse(spec)->Apply(L"Receiver");
  }
  ~ConnectedProgram() {
    app.GetMainWnd()->onDestroyed = nullptr;
    app.GetMainWnd()->DestroyWindow();
    ReleasePortRegistries();
    pellard::SetProcessSettingsStore(nullptr);
    sim.SetInputHook(nullptr);
  }
  CTessanConnection& Connection() { return app.GetMainWnd()->Connection(); }
  CTessanView& View() { return app.GetMainWnd()->View(); }
  bool Open(std::wstring_view text) { return ferrox::testing::Activate(View(), text); }

  ferrox::sim::CSimReceiver sim;
  std::optional<ferrox::sim::CSimTcpServer> tcp;
  std::optional<CPacedPtyLink> ptyLink;
  CTessanApp app;
};

}  // namespace bench
