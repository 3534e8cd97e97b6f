// One connection of the simulated receiver: a transport (pty, TCP connection, in-memory port)
// attached to one of the receiver's ports.
//
// Thread safety: Send may be called from any thread; each call goes out whole, never interleaved
// with another. Drop may be called from the link's own reader thread.
#pragma once

#include <string>
#include <string_view>

namespace corvel {
class IPort;
}
namespace pellard {
class CEvent;
}

namespace ferrox::sim {

class ISimLink {
 public:
  virtual ~ISimLink() = default;
  // The receiver port the link is attached to ("dev/ser/a").
  virtual const std::wstring& PortName() const = 0;
  virtual void Send(std::string_view bytes) = 0;
  // The connection goes as if the cable was pulled.
  virtual void Drop() = 0;
  // The link's own port and stop event, for a protocol that takes the port over after a reply
  // (the link's reader thread runs it); empty for transports without a port of the system's kind.
  struct RawAccess {
    corvel::IPort* port = nullptr;
    pellard::CEvent* stop = nullptr;
  };
  virtual RawAccess Raw() { return {}; }
};

}  // namespace ferrox::sim
