// CSimBootLoader: the CC254x serial boot loader that the Bluetooth Smart module runs after
// "BOOT UPDATE" (and the Silent model all the time), on a pty.
//
// It answers handshake, write and enable frames with their command plus 0x80 and status 0, and
// assembles the flash from the writes by their addresses (4-byte units). Frames with a wrong check
// byte are dropped unanswered, bytes before a frame start skipped. It listens only at its rate
// (115200 unless told otherwise). Faults chosen by the test: garbage before each answer, answers
// in pieces, and for one command a wrong check byte, silence or a failing status for its first so
// many requests.
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimBootLoader final : public CSimPtyPeer {
 public:
  enum EFault { FAULT_NONE, FAULT_BAD_CHECK, FAULT_SILENT, FAULT_STATUS };
  struct Options {
    unsigned rate = 115200;  // 0: any
    std::string garbage{};   // sent before every answer
    std::size_t piece = 0;   // answers in pieces of this many bytes (0: whole)
    std::uint32_t pieceGapMs = 20;
    EFault fault = FAULT_NONE;
    std::uint8_t faultCommand = 0;
    unsigned faultTimes = std::numeric_limits<unsigned>::max();
    std::uint8_t status = 1;  // FAULT_STATUS's status byte
  };
  struct Request {
    std::uint8_t command;
    std::vector<std::uint8_t> data;
  };

  explicit CSimBootLoader(Options options);
  CSimBootLoader() : CSimBootLoader(Options()) {}
  ~CSimBootLoader() override;

  // The well-formed requests in the order they came (repeats included).
  std::vector<Request> Requests() const;
  // The flash from address 0 up to the last byte written.
  std::vector<std::uint8_t> Flash() const;
  bool Enabled() const;

 private:
  void OnBytes(std::string_view bytes) override;
  void Answer(const Request& request);

  const Options m_options;
  std::vector<std::uint8_t> m_buffer;
  std::vector<Request> m_requests;
  std::vector<std::uint8_t> m_flash;
  unsigned m_faulted = 0;
  bool m_enabled = false;
};

}  // namespace ferrox::sim
