// The simulated receiver on the peer end of an in-memory serial pair, with its serial port
// following its own settings: what the receiver's parameters say of the port's rate, data bits,
// parity, stop bits, RTS/CTS and RTS is applied to the link's port, so the pair garbles while the
// two ends disagree and the modem lines show what the receiver drives.
//
// Line settings (rtscts, rts) take effect before the reply to the command that changed them goes
// out; frame settings (rate, bits, parity, stops) the moment the reply has left the port and
// before it reaches the other end, as a receiver answers a rate command at the old rate and
// switches at once (so the other end, switching when it has the reply, never sends into the old
// rate).
//
// Thread safety: as ISimLink; one reader thread per link.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/event.h"
#include "simulator/lib/link.h"

namespace ferrox::sim {

class CSimReceiver;

class CSimSerialLink : public ISimLink {
 public:
  // Opens the port when it is not open and applies the receiver port's settings to it.
  CSimSerialLink(CSimReceiver& receiver, std::shared_ptr<corvel::IPort> port,
                 std::wstring receiverPort = L"dev/ser/a");
  ~CSimSerialLink() override;
  CSimSerialLink(const CSimSerialLink&) = delete;
  CSimSerialLink& operator=(const CSimSerialLink&) = delete;

  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override;
  void Drop() override { m_link->Close(); }

 private:
  struct Frame {
    std::uint32_t baud = 0;
    std::uint8_t bits = 0;
    std::uint8_t parity = 0;
    std::uint8_t stops = 0;
    bool operator==(const Frame&) const = default;
  };
  class CFrameSwitch;

  void Run();
  // The receiver's frame settings of the port (the port's current values where it has none).
  Frame ReadFrame() const;
  void ApplyFrame(const Frame& frame);
  // Applies the receiver's rtscts and rts of the port.
  void ApplyLines();
  // Runs on the thread that moved the port's output (event 5), before the bytes arrive.
  void SwitchPendingFrame();

  CSimReceiver& m_receiver;
  const std::shared_ptr<corvel::IPort> m_link;
  const std::wstring m_port;
  corvel::INoticeOverlappedPtr m_data;
  corvel::INoticeOverlappedPtr m_output;
  corvel::INoticePtr m_switch;
  pellard::CEvent m_stop;
  std::mutex m_sendMutex;   // one reply at a time
  std::mutex m_frameMutex;  // m_frame, m_pending
  Frame m_frame;
  std::optional<Frame> m_pending;
  std::thread m_thread;
};

}  // namespace ferrox::sim
