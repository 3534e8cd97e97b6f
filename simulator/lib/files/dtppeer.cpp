/*
 * Plays the device's side of a block transfer in both directions. Sending waits for the handheld's
 * first NAK, then repeats each block until it is acknowledged; receiving keeps offering its
 * pending answer until a block starts, checks the block and hands its data to the sink. Both
 * directions chain one CRC through all accepted blocks, so neither side may move it on before a
 * block is accepted. All port traffic goes through CLink, and every early end travels as a thrown
 * DtppeerEnded to the catch at the bottom of the transfer, which keeps the counts reached so far.
 */
#include "simulator/lib/files/dtppeer.h"

#include <algorithm>
#include <cstring>

#include "pellard/exception.h"
#include "pellard/stopwatch.h"
#include "rcvlib/portmate/portmate.h"
#include "rcvlib/zqv/checksum.h"

namespace ferrox::sim {
namespace {

using corvel::CPortMate;

constexpr std::uint8_t kDataBlock = 0x02;
constexpr std::uint8_t kEndOfBlock = 0x03;
constexpr std::uint8_t kLastBlock = 0x04;
constexpr std::uint8_t kDtppeerAck = 0x06;
constexpr std::uint8_t kDtppeerNak = 0x15;
constexpr std::uint8_t kNoise = 0x55;
// Type (1), field (2), CRC (2) and end mark (1): a block size of 512 makes 518 bytes on the wire.
constexpr unsigned kOverhead = 6;
constexpr char kAbortSequence[] = {'#', '\r', '\n'};

// The range holds '#', the first byte of kAbortSequence, but none of the block types, ACK, NAK or
// kNoise, so injected noise cannot pass for an abort.
bool IsAbortByte(std::uint8_t b) {
  return b >= 0x21 && b <= 0x2F;
}

// Why a transfer left its loop early.
struct DtppeerEnded {
  CDtpPeer::Outcome outcome;
};

// Clamped at 0, because an unsigned difference would wrap into a huge wait: with a limit of 500
// and 620 ms elapsed the result is 0.
unsigned Left(unsigned limitMs, const pellard::CStopWatch& watch) {
  const std::int64_t elapsed = watch.GetElapsedMs();
  return elapsed >= static_cast<std::int64_t>(limitMs) ? 0u : static_cast<unsigned>(limitMs - elapsed);
}

// The device's side of the link: every port call, with the failures turned into outcomes.
class CLink {
 public:
  CLink(corvel::IPort& port, pellard::CEvent& stop) : m_port(port), m_mate(&port, &stop) {}

  // False on time-out.
  bool ReadByte(std::uint8_t& b, unsigned timeoutMs) {
    char c = 0;
    if (!Guard([&] { return m_mate.Read(&c, 1, timeoutMs, CPortMate::FLAG_TIMEOUT_AS_FALSE); })) return false;
    b = static_cast<std::uint8_t>(c);
    return true;
  }
  bool Read(std::uint8_t* p, unsigned n, unsigned timeoutMs) {
    return Guard([&] {
      return m_mate.Read(reinterpret_cast<char*>(p), n, timeoutMs, CPortMate::FLAG_TIMEOUT_AS_FALSE);
    });
  }
  void Write(const void* p, unsigned n, unsigned timeoutMs) {
    // Unlike a read, whose time-out is reported to the caller, a write that times out ends the
    // whole transfer.
    if (!Guard([&] {
          return m_mate.Write(static_cast<const char*>(p), n, timeoutMs, CPortMate::FLAG_TIMEOUT_AS_FALSE);
        })) {
      throw DtppeerEnded{CDtpPeer::Outcome::TimedOut};
    }
  }
  void WriteByte(std::uint8_t b, unsigned timeoutMs) { Write(&b, 1, timeoutMs); }
  // One byte that has already arrived, without waiting; false when none has.
  bool TakeWaitingByte(std::uint8_t& b) {
    return Guard([&] {
      char c = 0;
      // Asks whether anything waits before reading, so the one-byte read is only tried when a byte
      // is there.
      if (m_port.Read(nullptr, 0) == 0 || m_port.Read(&c, 1) != 1) return false;
      b = static_cast<std::uint8_t>(c);
      return true;
    });
  }
  bool Waiting() {
    return Guard([&] { return m_port.Read(nullptr, 0) != 0; });
  }

 private:
  // Only CWinException is translated here; a DtppeerEnded passes through untouched. Code 1223
  // means a stop only together with the PortMate category, and any other port error counts as a
  // lost link.
  template <class F>
  bool Guard(F&& f) {
    try {
      return f();
    } catch (const pellard::CWinException& e) {
      if (e.GetErrorCode() == 1223 && e.GetCategory() == L"PortMate") throw DtppeerEnded{CDtpPeer::Outcome::Stopped};
      throw DtppeerEnded{CDtpPeer::Outcome::LinkLost};
    }
  }

  corvel::IPort& m_port;
  CPortMate m_mate;
};

// Waits for the handheld's abort after the device fell silent.
CDtpPeer::Outcome AwaitAbort(CLink& link, unsigned limitMs) {
  const pellard::CStopWatch watch;
  std::uint8_t b = 0;
  // One watch covers the whole wait, so bytes that are not an abort are dropped without extending
  // the limit.
  while (link.ReadByte(b, Left(limitMs, watch))) {
    if (IsAbortByte(b)) return CDtpPeer::Outcome::AbortedByHandheld;
  }
  return CDtpPeer::Outcome::TimedOut;
}

std::uint16_t GetLE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// With a block size of 4 the data sits at 3 to 6, the CRC at 7 and 8 (low byte first) and the end
// mark at 9. Every block has full length, even a short last one.
std::vector<std::uint8_t> BuildDtpBlock(bool last, std::uint16_t field, std::span<const std::uint8_t> data,
                                        unsigned blockSize, std::uint16_t& crc) {
  std::vector<std::uint8_t> block(blockSize + kOverhead, 0);
  block[0] = last ? kLastBlock : kDataBlock;
  block[1] = static_cast<std::uint8_t>(field & 0xFF);
  block[2] = static_cast<std::uint8_t>(field >> 8);
  // Data beyond blockSize is cut off; an empty span is skipped because its pointer may be null.
  if (!data.empty()) std::memcpy(&block[3], data.data(), std::min<std::size_t>(data.size(), blockSize));
  // The CRC covers type, field and the padding too, so the receiver must fold the same 3 +
  // blockSize bytes.
  crc = corvel::CChecksum16::Fold(crc, block.data(), 3 + blockSize);
  block[3 + blockSize] = static_cast<std::uint8_t>(crc & 0xFF);
  block[4 + blockSize] = static_cast<std::uint8_t>(crc >> 8);
  block[5 + blockSize] = kEndOfBlock;
  return block;
}

CDtpPeer::CDtpPeer(corvel::IPort& port, pellard::CEvent& stop, std::function<void()> cutLink)
    : m_port(port), m_stop(stop), m_cutLink(std::move(cutLink)) {
  // Calling an empty std::function throws, so a do-nothing one lets the DropLink cases call it
  // unchecked.
  if (!m_cutLink) m_cutLink = [] {};
}

CDtpPeer::Result CDtpPeer::Send(std::span<const std::uint8_t> data, unsigned blockSize, unsigned timeLimitMs,
                                DtpFault fault) {
  using Kind = DtpFault::Kind;
  Result result;
  // A block size of 0 would never advance the offset and so never reach the last block.
  if (blockSize == 0 || blockSize > kMaxBlockSize) {
    result.outcome = Outcome::AbortedByDevice;
    return result;
  }
  CLink link(m_port, m_stop);
  try {
    // The answer of the handheld: the last ACK or NAK among what arrives together. Taken one byte
    // at a time and never past what belongs to the transfer, since the handheld's next command may
    // follow at once and is for the command reader: not past an abort (the ping that puts the line
    // back follows it), nor past the ACK of the last block.
    bool dropNextAck = false;
    auto waitAnswer = [&](std::uint8_t& answer, bool last) {
      // Started once per answer: stray bytes use up the time limit instead of renewing it.
      const pellard::CStopWatch watch;
      for (;;) {
        std::uint8_t b = 0;
        if (!link.ReadByte(b, Left(timeLimitMs, watch))) throw DtppeerEnded{Outcome::TimedOut};
        // Cleared for each burst, so a later byte wins: a NAK and an ACK arriving together count
        // as ACK.
        answer = 0;
        do {
          if (IsAbortByte(b)) throw DtppeerEnded{Outcome::AbortedByHandheld};
          // The swallowed ACK leaves answer unset, so the wait goes on as if nothing had come.
          if (b == kDtppeerAck && dropNextAck) {
            dropNextAck = false;
          } else if (b == kDtppeerAck || b == kDtppeerNak) {
            answer = b;
            if (last && b == kDtppeerAck) return;
          }
        } while (link.TakeWaitingByte(b));
        if (answer) return;
      }
    };

    std::uint8_t answer = 0;
    // The handheld opens the transfer with a NAK; an ACK before it is ignored and starts a new
    // wait.
    do {
      waitAnswer(answer, false);
    } while (answer != kDtppeerNak);

    std::uint16_t crc = 0;
    std::size_t offset = 0;
    for (unsigned index = 0;; ++index) {
      const std::size_t left = data.size() - offset;
      // 1000 bytes in blocks of 512 go as 512 and 488. 1024 bytes make two full blocks, the second
      // one marked last, and empty data still sends one last block of length 0.
      const bool last = left <= blockSize;
      const std::size_t n = last ? left : blockSize;
      const std::span<const std::uint8_t> piece = data.subspan(offset, n);
      const bool here = fault.kind != Kind::None && fault.block == index;
      // A trial copy: the chain itself moves on only after the block's ACK, and resends reuse the
      // CRC computed here.
      std::uint16_t next = crc;
      const std::vector<std::uint8_t> good =
          BuildDtpBlock(last, last ? static_cast<std::uint16_t>(n) : static_cast<std::uint16_t>(index), piece,
                        blockSize, next);
      if (here) {
        switch (fault.kind) {
          case Kind::Abort:
            link.Write(kAbortSequence, sizeof kAbortSequence, timeLimitMs);
            throw DtppeerEnded{Outcome::AbortedByDevice};
          case Kind::Silence:
            // Long enough for the handheld to run out of patience: a limit of 10000 ms waits up to
            // 30000 ms for its abort.
            throw DtppeerEnded{AwaitAbort(link, 3 * timeLimitMs)};
          case Kind::DropLink:
            link.Write(good.data(), static_cast<unsigned>(good.size() / 2), timeLimitMs);
            m_cutLink();
            throw DtppeerEnded{Outcome::LinkLost};
          case Kind::Noise: {
            const std::vector<std::uint8_t> noise(fault.count, kNoise);
            link.Write(noise.data(), static_cast<unsigned>(noise.size()), timeLimitMs);
            break;
          }
          case Kind::LostAck:
            dropNextAck = true;
            break;
          default:
            break;
        }
      }
      unsigned sends = 0;
      for (;;) {
        // Each send starts from the intact block; damaging the same copy twice would restore the
        // CRC.
        std::vector<std::uint8_t> block = good;
        // sends still counts the earlier attempts here, so BadCrc with a count of 2 spoils the
        // first two sends and lets the third through.
        const bool damaged =
            here && ((fault.kind == Kind::BadCrc && sends < fault.count) || fault.kind == Kind::NakStorm);
        if (damaged) block[3 + blockSize] ^= 0x5A;
        ++sends;
        if (m_wireTime) m_wireTime(block.size());
        link.Write(block.data(), static_cast<unsigned>(block.size()), timeLimitMs);
        waitAnswer(answer, last);
        if (answer == kDtppeerAck) break;
        // Sixteen rejections are tolerated; the 17th send, if refused as well, makes the device
        // abort.
        if (sends > kMaxRejects) {
          link.Write(kAbortSequence, sizeof kAbortSequence, timeLimitMs);
          throw DtppeerEnded{Outcome::AbortedByDevice};
        }
      }
      crc = next;
      offset += n;
      result.bytes += n;
      ++result.blocks;
      if (last) break;
    }
  } catch (const DtppeerEnded& e) {
    result.outcome = e.outcome;
  }
  return result;
}

CDtpPeer::Result CDtpPeer::Receive(const Sink& sink, unsigned blockSize, unsigned timeLimitMs,
                                   DtpFault fault) {
  using Kind = DtpFault::Kind;
  Result result;
  if (blockSize == 0 || blockSize > kMaxBlockSize) {
    result.outcome = Outcome::AbortedByDevice;
    return result;
  }
  const unsigned tenth = timeLimitMs / 10;
  CLink link(m_port, m_stop);
  try {
    // The first NAK tells the handheld that the device is ready; from then on this holds the
    // answer to the latest block.
    std::uint8_t answer = kDtppeerNak;
    bool lastAccepted = false;
    std::uint16_t expected = 0;
    std::uint16_t crc = 0;
    unsigned index = 0;  // blocks accepted so far: the index of the block awaited
    int answerFor = -1;  // the block the pending answer is for (-1: readiness)
    unsigned damagedCount = 0;
    bool ackDropped = false;
    bool readyDropped = false;
    bool noiseSent = false;
    std::vector<std::uint8_t> block(blockSize + kOverhead);

    for (;;) {
      // Matched against the block just answered, not the one awaited: an Abort at block 0 strikes
      // after block 0 has been taken, in place of its ACK.
      const bool here = fault.kind != Kind::None && answerFor == static_cast<int>(fault.block);
      if (here && fault.kind == Kind::Abort) {
        link.Write(kAbortSequence, sizeof kAbortSequence, timeLimitMs);
        throw DtppeerEnded{Outcome::AbortedByDevice};
      }
      if (here && fault.kind == Kind::Silence) throw DtppeerEnded{AwaitAbort(link, 3 * timeLimitMs)};

      std::uint8_t type = 0;
      for (unsigned attempt = 0; attempt < 11 && !type; ++attempt) {
        // An answer sent while bytes wait could be taken as the reply to a block already on its
        // way. The ACK of the last block goes out regardless, as nothing more is read after it.
        if (lastAccepted || !link.Waiting()) {
          if (here && fault.kind == Kind::Noise && !noiseSent) {
            const std::vector<std::uint8_t> noise(fault.count, kNoise);
            link.Write(noise.data(), static_cast<unsigned>(noise.size()), tenth);
            noiseSent = true;
          }
          if (here && fault.kind == Kind::LostAck && answer == kDtppeerAck && !ackDropped) {
            ackDropped = true;  // written into the void
          } else if (answerFor < 0 && fault.kind == Kind::LostReady && !readyDropped) {
            readyDropped = true;
          } else {
            link.WriteByte(answer, tenth);
          }
        }
        if (lastAccepted) return result;
        const pellard::CStopWatch watch;
        std::uint8_t b = 0;
        // Skips to a type byte within this tenth; other bytes are dropped, but an abort ends the
        // transfer.
        while (link.ReadByte(b, Left(tenth, watch))) {
          if (b == kDataBlock || b == kLastBlock) {
            type = b;
            break;
          }
          if (IsAbortByte(b)) throw DtppeerEnded{Outcome::AbortedByHandheld};
        }
      }
      if (!type) throw DtppeerEnded{Outcome::TimedOut};

      // Saved now because index moves on when the block is accepted, while the answer belongs to
      // this one.
      const unsigned arriving = index;
      block[0] = type;
      std::fill(block.begin() + 1, block.end(), 0);
      const unsigned rest = blockSize + kOverhead - 1;
      bool complete = false;
      // Compared with the arriving block, since the cut falls inside the block itself and not at
      // its answer.
      if (fault.kind == Kind::DropLink && fault.block == arriving) {
        link.Read(&block[1], rest / 2, tenth * 8);
        m_cutLink();
        throw DtppeerEnded{Outcome::LinkLost};
      }
      complete = link.Read(&block[1], rest, tenth * 8);

      bool good = false;
      bool repeated = false;
      unsigned valid = blockSize;
      if (complete && !lastAccepted && block[blockSize + kOverhead - 1] == kEndOfBlock) {
        const std::uint16_t field = GetLE16(&block[1]);
        const std::uint16_t blockCrc = GetLE16(&block[3 + blockSize]);
        // Kept apart from crc until the sink has taken the data, so a rejected block can be
        // checked again from the same start.
        const std::uint16_t c = corvel::CChecksum16::Fold(crc, block.data(), 3 + blockSize);
        if (type == kLastBlock) {
          // The length must be checked before it is used, or the span given to the sink could run
          // past the data.
          good = field <= blockSize && c == blockCrc;
          valid = field;
        } else if (field == expected) {
          good = c == blockCrc;
        } else {
          // The block before the awaited one means that its ACK got lost: it is acknowledged again
          // without reaching the sink. Its CRC is not compared, because the chain has moved past
          // it. The cast keeps this right over the wrap: expected 0 and field 65535 give 1.
          repeated = static_cast<std::uint16_t>(expected - field) == 1;
        }
        const bool forced =
            fault.block == arriving &&
            ((fault.kind == Kind::BadCrc && damagedCount < fault.count) || fault.kind == Kind::NakStorm);
        // Only blocks that arrived intact use up the fault's count.
        if (good && forced) {
          good = false;
          ++damagedCount;
        }
        if (good) {
          // The sink is asked before anything is counted, so refused data shows neither in bytes
          // nor in blocks.
          if (!sink(std::span<const std::uint8_t>(&block[3], valid))) {
            link.Write(kAbortSequence, sizeof kAbortSequence, timeLimitMs);
            throw DtppeerEnded{Outcome::Rejected};
          }
          crc = c;
          result.bytes += valid;
          ++result.blocks;
          ++index;
          if (type == kLastBlock) {
            lastAccepted = true;
          } else {
            ++expected;
          }
        }
      }
      answer = good || repeated ? kDtppeerAck : kDtppeerNak;
      answerFor = static_cast<int>(arriving);
    }
  } catch (const DtppeerEnded& e) {
    result.outcome = e.outcome;
  }
  return result;
}

}  // namespace ferrox::sim
