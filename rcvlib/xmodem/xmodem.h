// CXMODEM: the sending side of XMODEM in its basic form (128-byte blocks, an 8-bit arithmetic
// checksum, one answer byte per block, EOT at the end) over an open port.
//
// The sender neither reads files nor keeps the stream: its caller hands it the bytes still to go,
// block by block, and removes from its queue what each SendBlock consumed. Calling order:
// construction, Reset, SendBlock until the input ends, SendEndOfTransmission once.
//
// Frame: SOH, block number, 255 - block number, 128 data bytes (a short last block padded with
// 0x1A), the sum of the 128 data bytes modulo 256. The block number is 0 after construction and 1
// after Reset, goes up by one on each ACK and wraps from 255 to 0.
//
// Start: with START_IMMEDIATE the first frame goes out at once (a caller that knows the receiver
// is ready, as the radio loader after the radio's own start text). With START_ON_REQUEST the first
// SendBlock after Reset first waits for the receiver's start NAK, drops whatever else is already
// waiting (receivers repeat their start NAK while they wait, and a stale one must not be taken for
// the answer to block 1) and only then sends; a "C" (the CRC variant, which this sender does not
// speak) or any other byte refuses the transfer. An empty transfer waits for it before its EOT.
//
// Errors: the port mate's pellard::CWinException pass out unchanged: 1460 when a frame cannot be
// written or no answer comes within kAnswerTimeoutMs (the start bound for the start request), 1223
// when the cancel event is set or the port aborts its operations. A refusing answer is not an
// exception: SendBlock returns 0, SendEndOfTransmission false. A frame or EOT answered with NAK
// kMaxNaks times in a row counts as refused, so a receiver that keeps refusing cannot hold the
// sender for ever.
//
// Thread safety: one thread at a time uses a sender; any thread may set the cancel event, which
// ends the write or read waiting at that moment with 1223.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/IPort.h"
#include "pellard/event.h"

namespace corvel {

class CXMODEM {
 public:
  enum EStart { START_IMMEDIATE, START_ON_REQUEST };

  static constexpr std::uint8_t SOH = 0x01;
  static constexpr std::uint8_t EOT = 0x04;
  static constexpr std::uint8_t ACK = 0x06;
  static constexpr std::uint8_t NAK = 0x15;
  static constexpr std::uint8_t PAD = 0x1A;
  static constexpr unsigned kBlockSize = 128;
  static constexpr unsigned kFrameSize = kBlockSize + 4;
  static constexpr unsigned kWriteTimeoutMs = 10000;
  static constexpr unsigned kAnswerTimeoutMs = 10000;
  static constexpr unsigned kStartTimeoutMs = 60000;
  static constexpr unsigned kMaxNaks = 10;

  // The cancel event is the caller's and must outlive the sender. startTimeoutMs bounds the wait
  // for the start request (a receiver known to ask sooner gets a shorter bound).
  CXMODEM(std::shared_ptr<IPort> port, pellard::CEvent* cancel, EStart start = START_IMMEDIATE,
          unsigned startTimeoutMs = kStartTimeoutMs);
  virtual ~CXMODEM();
  CXMODEM(const CXMODEM&) = delete;
  CXMODEM& operator=(const CXMODEM&) = delete;

  void Reset();
  unsigned GetBlockSize() const { return kBlockSize; }
  std::uint8_t GetBlockNumber() const { return m_block; }

  // Sends the next block from the first min(length, 128) bytes; the number of input bytes it
  // consumed, or 0 when nothing was sent (no port, no bytes) or the receiver refused the block.
  unsigned SendBlock(const void* data, unsigned length);
  // Sends EOT; noWait: one EOT without reading an answer (true). Otherwise true when the receiver
  // acknowledged it.
  bool SendEndOfTransmission(bool noWait);

  // The frame of a block (pure): n = min(length, 128) data bytes, padded.
  static void BuildFrame(std::uint8_t block, const std::uint8_t* data, unsigned length,
                         std::uint8_t (&frame)[kFrameSize]);

 private:
  // Writes bytes and reads one answer until it is not NAK (at most kMaxNaks NAKs); the answer,
  // or NAK when the receiver kept refusing.
  std::uint8_t Exchange(const std::uint8_t* bytes, unsigned length);
  // Waits for the start request; true for NAK.
  bool AwaitStart();
  // With START_ON_REQUEST, the first exchange after Reset waits for the start request (once); false
  // when the receiver refused it.
  bool Started();

  std::shared_ptr<IPort> m_port;
  pellard::CEvent* m_cancel;
  EStart m_start;
  unsigned m_startTimeoutMs;
  bool m_started = false;
  bool m_refused = false;
  std::uint8_t m_block = 0;
};

}  // namespace corvel
