// CSimSerialBridge: the serial side of a simulated receiver.
//
// Each bound port ("dev/ser/a") is a link of the receiver together with the transport the link
// runs on. After every delivery the bridge gives each transport the frame its port's parameters
// hold ("rate", "bits", "parity", "stops", "rtscts" below /par/<port>), so the receiver answers
// only at its configured rate and format: over an in-memory port pair a host port set otherwise
// receives garbled bytes, and so does the receiver.
//
// It also models the ports' input modes: a port whose "imode" is "none" ignores its input; a port
// whose "imode" is "echo" and whose "echo" names another port passes its input on to that port
// unparsed (a two-way pass-through when both are set so); a port that is not bound (a TCP
// client's link) takes part through the receiver's links of that port, and what goes to a port
// without any link is lost. The end-of-file
// marker of the port
// ("eoff", "#EOFF#" when the port has none) in such input ends the pass-through: the port's input
// mode becomes "cmd" and what follows the marker is read as commands again.
//
// Thread safety: every member may be called from any thread; the receiver calls the hook from the
// links' reader threads.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "corvel/IPort.h"
#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

class CSimSerialBridge {
 public:
  // Installs itself as the receiver's input hook; the receiver must outlive the bridge.
  explicit CSimSerialBridge(CSimReceiver& receiver);
  ~CSimSerialBridge();
  CSimSerialBridge(const CSimSerialBridge&) = delete;
  CSimSerialBridge& operator=(const CSimSerialBridge&) = delete;

  // The link of the port and the transport it runs on (the receiver's end of the wire); the frame
  // of the port's parameters is applied at once (no transport: a pty, whose frame the program
  // that opens it sets; only the input modes apply). Unbind before the link goes.
  void Bind(ISimLink& link, std::shared_ptr<corvel::IPort> transport);
  void Unbind(ISimLink& link);
  // Applies the ports' parameters to their transports now.
  void Sync();

  // Whether the port's input passes on unparsed now.
  bool IsBridged(std::wstring_view port) const;

  struct Hook;

 private:
  struct Frame {
    std::uint32_t rate = 115200;
    std::uint8_t bits = 8;
    std::uint8_t parity = 0;
    std::uint8_t stops = 0;
    bool rtscts = false;
    bool operator==(const Frame&) const = default;
  };
  struct Bound {
    ISimLink* link = nullptr;
    std::shared_ptr<corvel::IPort> transport;
    std::optional<Frame> applied;
    std::string held;  // the start of a possible end-of-file marker
  };

  std::string Filter(ISimLink& link, std::string_view bytes);
  Frame ReadFrame(const std::wstring& port) const;
  std::wstring Value(const std::wstring& port, std::wstring_view name) const;
  // The port the input of the port goes to (empty: parse it).
  std::wstring EchoTarget(const std::wstring& port) const;

  CSimReceiver& m_receiver;
  std::shared_ptr<Hook> m_hook;
  mutable std::recursive_mutex m_mutex;  // the bound ports
  std::map<std::wstring, Bound> m_ports;
};

}  // namespace ferrox::sim
