// The simulated receiver's end of the block transfer protocol, with injectable faults.
//
// A peer runs one transfer on the calling thread over the device's end of a link: Send gives bytes
// to the handheld as a receiver does after "get"; Receive takes them as a receiver does after
// "put", following the receiving side's timing rules (it answers only while nothing waits at the
// port, answers again after a tenth of the time limit of silence, gives up after eleven silent
// tenths, reads a block's rest within eight tenths). Every wait is bounded by the time limit and
// ends at once when the stop event is set; time comes from pellard's Clock.
//
// Thread safety: one transfer at a time per peer, on one thread; the stop event may be set from
// any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "corvel/IPort.h"
#include "pellard/event.h"

namespace ferrox::sim {

// What goes wrong in a transfer, and where. Blocks are counted from 0 in the order the transfer
// carries them (the last block included).
struct DtpFault {
  enum class Kind {
    None,
    BadCrc,  // the block's CRC is wrong (sending) or the block is taken as damaged (receiving), `count` times
    LostAck,   // the handheld's answer to the block is lost (sending) or the device's answer is (receiving)
    Noise,     // `count` stray bytes before the block (sending) or before the answer (receiving)
    Abort,     // the device aborts instead of sending or answering the block
    Silence,   // the device falls silent at the block
    NakStorm,  // the device rejects (or damages) the block for ever
    DropLink,  // the link is cut halfway through the block (see CDtpPeer)
    LostReady,  // receiving: the device's first readiness answer is lost (the block is not read)
  };
  Kind kind = Kind::None;
  unsigned block = 0;
  unsigned count = 1;
};

class CDtpPeer {
 public:
  enum class Outcome {
    Done,
    AbortedByHandheld,  // the handheld sent its abort
    AbortedByDevice,    // the fault made the device abort
    TimedOut,
    Stopped,   // the stop event
    LinkLost,  // a port error, or the fault cut the link
    Rejected,  // the sink refused the data (no space); the device aborted
  };
  struct Result {
    Outcome outcome = Outcome::Done;
    std::uint64_t bytes = 0;  // data bytes accepted (receiving) or acknowledged (sending)
    unsigned blocks = 0;      // blocks accepted or acknowledged
  };
  // Receives accepted data in order; false refuses it (the device then aborts).
  using Sink = std::function<bool(std::span<const std::uint8_t>)>;

  static constexpr unsigned kMaxBlockSize = 32768;
  static constexpr unsigned kMaxRejects = 16;

  // The port and the stop event must outlive the peer. cutLink is what DropLink does after the
  // half block (by default nothing: the device just stops, like a pulled cable the port does
  // not notice).
  CDtpPeer(corvel::IPort& port, pellard::CEvent& stop, std::function<void()> cutLink = {});

  // Called with a block's size just before the device sends it: the time the block takes on the
  // wire, which a test lets pass on its clock (none by default).
  void SetWireTime(std::function<void(std::size_t bytes)> wireTime) { m_wireTime = std::move(wireTime); }

  Result Send(std::span<const std::uint8_t> data, unsigned blockSize, unsigned timeLimitMs,
              DtpFault fault = {});
  Result Receive(const Sink& sink, unsigned blockSize, unsigned timeLimitMs, DtpFault fault = {});

 private:
  corvel::IPort& m_port;
  pellard::CEvent& m_stop;
  std::function<void()> m_cutLink;
  std::function<void(std::size_t)> m_wireTime;
};

// One block as it travels: type, field, B data bytes (zero padded), CRC chained from `crc`, end.
// Updates crc to the block's CRC.
std::vector<std::uint8_t> BuildDtpBlock(bool last, std::uint16_t field, std::span<const std::uint8_t> data,
                                        unsigned blockSize, std::uint16_t& crc);

}  // namespace ferrox::sim
