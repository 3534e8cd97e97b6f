// CSimBootLoaderCore: the CC254x serial boot loader's side of the protocol, byte by byte, for
// whatever carries its line (a pty of its own, or the Bluetooth module peer after "BOOT UPDATE").
//
// It answers handshake, write and enable frames with their command plus 0x80 and status 0, and
// assembles the flash from the writes by their addresses (4-byte units). Frames with a wrong check
// byte are dropped unanswered, bytes before a frame start skipped. Faults chosen by the test:
// garbage before each answer, and for one command a wrong check byte, silence, a failing status
// or its answer repeated late (sent again ahead of the next request's answer, as from a try that
// timed out) for its first so many requests.
//
// Thread safety: none; its owner serialises the calls.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "simulator/lib/modems/bootloaderpeer.h"

namespace ferrox::sim {

class CSimBootLoaderCore : public IBootLoaderPeer {
 public:
  enum EFault { FAULT_NONE, FAULT_BAD_CHECK, FAULT_SILENT, FAULT_STATUS, FAULT_LATE_REPEAT };
  struct Faults {
    std::string garbage{};  // sent before every answer
    EFault fault = FAULT_NONE;
    std::uint8_t command = 0;
    unsigned times = std::numeric_limits<unsigned>::max();
    std::uint8_t status = 1;  // FAULT_STATUS's status byte
  };
  struct Request {
    std::uint8_t command;
    std::vector<std::uint8_t> data;
  };

  explicit CSimBootLoaderCore(Faults faults) : m_faults(std::move(faults)) {}

  // One byte from the host; what the loader sends back is appended to answer.
  void OnByte(char c, std::string& answer) override;

  // The well-formed requests in the order they came (repeats included).
  const std::vector<Request>& Requests() const { return m_requests; }
  // The flash from address 0 up to the last byte written.
  const std::vector<std::uint8_t>& Flash() const { return m_flash; }
  bool Enabled() const { return m_enabled; }

 private:
  void Answer(const Request& request, std::string& answer);

  const Faults m_faults;
  std::vector<std::uint8_t> m_buffer;
  std::vector<Request> m_requests;
  std::vector<std::uint8_t> m_flash;
  std::string m_late;  // a repeated answer waiting for the next request
  unsigned m_faulted = 0;
  bool m_enabled = false;
};

}  // namespace ferrox::sim
