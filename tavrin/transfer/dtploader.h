// CDTPLoader: the block protocol that moves a file between the handheld and the receiver's memory
// over a raw port.
//
// On the wire a transfer is any number of data blocks followed by one last block:
//   data block: 0x02, block number (16 bit), B data bytes, CRC-16, 0x03
//   last block: 0x04, valid byte count (16 bit), B bytes (zero padded), CRC-16, 0x03
// (multi-byte fields little-endian; B is the transfer's block size, at most kMaxBlockSize). The
// CRC (CChecksum16) covers the block up to its CRC field and runs on from the CRC of the previous
// accepted block, so a block only checks at its place in the file. The receiving end answers
// each block with ACK (0x06) or NAK (0x15); a NAK before the first block says it is ready; a byte
// from 0x21 to 0x2F ('#' and CR LF from this side) aborts the transfer.
//
// Errors (pellard::CWinException, category "DTP"): 87 block size 0 or too large; 13 the receiving end
// did not start with NAK, or one block was rejected kMaxRejects times in a row; 1460 no answer or
// no block within the time limit; 23 the receiver aborted while receiving our blocks; E_ABORT
// (0x80004004) the receiver aborted while sending; 1223 the cancel event was set; 997 a failed
// local read or write. After the exchange began every failure writes the abort sequence and
// reports the last figures through OnProgress before it leaves.
//
// Thread safety: Send and Receive run on the calling thread to the end; only the cancel event may
// be touched by other threads meanwhile. The caller must have stopped every other reader of the
// port. OnProgress runs on the transfer thread.
#pragma once

#include <cstdint>
#include <vector>

#include "corvel/IPort.h"
#include "pellard/event.h"
#include "tavrin/transfer/IDataAccessor.h"

namespace corvel {

class CDTPLoader {
 public:
  static constexpr unsigned kMaxBlockSize = 32768;
  // How often one block may be rejected in a row before the transfer gives up.
  static constexpr unsigned kMaxRejects = 16;

  // The figures the engine keeps while it runs (handed to OnProgress).
  struct FIGURES {
    std::uint64_t bytes = 0;          // data bytes moved
    std::int64_t elapsed = 0;         // ms since the transfer began
    std::uint32_t fastestBlock = 0;   // shortest time between two consecutive block exchanges, ms
    std::uint32_t slowestBlock = 0;   // longest such time, ms
    std::uint64_t acks = 0;           // ACK bytes counted (received when sending, written when receiving)
    std::uint64_t naks = 0;           // NAK bytes counted
    std::uint64_t others = 0;         // other answer bytes counted
    std::uint64_t mostAcksInRow = 0;  // the longest run of ACKs within one answer wait
    std::uint64_t mostNaksInRow = 0;  // the longest run of NAKs without an ACK between
  };
  // The figures of a whole copy: the first six are filled by the file copier.
  struct STATISTICS {
    std::uint64_t sourceOffset = 0;
    std::uint64_t sourceSize = ~std::uint64_t{0};
    std::uint64_t sourceSizeAfter = ~std::uint64_t{0};
    std::uint64_t destinationOffset = 0;
    std::uint64_t destinationSizeBefore = ~std::uint64_t{0};
    std::uint64_t destinationSizeAfter = ~std::uint64_t{0};
    FIGURES transfer;
  };

  static_assert(sizeof(FIGURES) == 64 && sizeof(STATISTICS) == 112, "the figures are a fixed-size record");

  // Neither the port nor the cancel event is owned.
  CDTPLoader(IPort& port, pellard::CEvent& cancel) : m_port(port), m_cancel(cancel) {}
  virtual ~CDTPLoader() = default;
  CDTPLoader(const CDTPLoader&) = delete;
  CDTPLoader& operator=(const CDTPLoader&) = delete;

  // Takes a file from the receiver into the destination at its position.
  void Receive(IDataAccessor& destination, unsigned timeLimitMs, unsigned blockSize);
  // Gives the source from its position to its end to the receiver. alreadyRead: what the
  // caller's session had read from the port after the starting command (a NAK in it means the
  // receiving end is ready).
  void Send(IDataAccessor& source, unsigned timeLimitMs, unsigned blockSize,
            const std::vector<std::uint8_t>& alreadyRead = {});

 protected:
  virtual void OnProgress(const FIGURES& figures) = 0;

 private:
  struct Runs;
  class Timing;

  std::uint8_t WaitAnswer(unsigned timeLimitMs, bool stopAtFirst, FIGURES& figures, Runs& runs);
  void SendAbort(unsigned timeLimitMs) noexcept;

  IPort& m_port;
  pellard::CEvent& m_cancel;
};

}  // namespace corvel
