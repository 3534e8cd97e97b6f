// The program's frame in Receiver Managing with the simulated receiver as its chosen device: over
// TCP on the loopback, or over a pty. A pty does not hold bytes to its line rate; given a baud
// rate, the simulator does: its output and the program's input each wait out the characters' line
// time (ten bits a character), so the figures over it are what that line costs.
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

inline void LineTime(std::size_t bytes, unsigned baud) {
  if (baud) std::this_thread::sleep_for(std::chrono::microseconds(bytes * 10'000'000 / baud));
}

// The receiver's side of a pty held to a baud rate: what it sends, and what it reads.
class CPacedPtyLink final : public ferrox::sim::CSimPtyLink {
 public:
  CPacedPtyLink(ferrox::sim::CSimReceiver& receiver, unsigned baud)
      : CSimPtyLink(receiver), m_baud(baud), m_input(std::make_shared<Input>(baud)) {
    receiver.SetInputHook(m_input);
  }
  void Send(std::string_view bytes) override {
    LineTime(bytes.size(), m_baud);
    m_sent += bytes.size();
    CSimPtyLink::Send(bytes);
  }
  // The bytes that crossed the line so far, each way: what a figure over it cannot go below.
  std::size_t BytesFromReceiver() const { return m_sent; }
  std::size_t BytesToReceiver() const { return m_input->read; }
  unsigned Baud() const { return m_baud; }

 private:
  struct Input final : ferrox::sim::ISimInputHook {
    explicit Input(unsigned b) : baud(b) {}
    std::string Filter(ferrox::sim::ISimLink&, std::string_view bytes) override {
      LineTime(bytes.size(), baud);
      read += bytes.size();
      return std::string(bytes);
    }
    void Delivered(ferrox::sim::ISimLink&) override {}
    unsigned baud;
    std::atomic<std::size_t> read{0};
  };
  unsigned m_baud;
  std::shared_ptr<Input> m_input;
  std::atomic<std::size_t> m_sent{0};
};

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
