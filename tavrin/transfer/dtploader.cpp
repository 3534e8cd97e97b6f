#include "tavrin/transfer/dtploader.h"

#include <algorithm>
#include <cstring>

#include "pellard/exception.h"
#include "pellard/keepawake.h"
#include "pellard/stopwatch.h"
#include "rcvlib/portmate/portmate.h"
#include "rcvlib/zqv/checksum.h"

namespace corvel {
namespace {

constexpr const wchar_t* kDtploaderCategory = L"DTP";

constexpr std::uint8_t kDataBlock = 0x02;
constexpr std::uint8_t kEndOfBlock = 0x03;
constexpr std::uint8_t kLastBlock = 0x04;
constexpr std::uint8_t kDtploaderAck = 0x06;
constexpr std::uint8_t kDtploaderNak = 0x15;
constexpr std::uint8_t kAbort = 0x23;  // '#'

constexpr std::uint32_t kDtploaderTimeout = 1460;
constexpr std::uint32_t kBadHandshake = 13;
constexpr std::uint32_t kAbortedWhileSending = 23;
constexpr std::uint32_t kInternal = 1359;

// Header (type and 16-bit field), CRC and end byte around the B data bytes.
constexpr unsigned kFrameOverhead = 6;

bool IsAbortByte(std::uint8_t b) {
  return b >= 0x21 && b <= 0x2F;
}

void PutLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t GetLE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A block of no data would never carry the file to its end.
void CheckBlockSize(unsigned blockSize) {
  if (blockSize == 0 || blockSize > CDTPLoader::kMaxBlockSize) THROW_WIN(kDtploaderCategory, 87);
}

}  // namespace

// The ACK and NAK runs of the answer bytes.
struct CDTPLoader::Runs {
  std::uint64_t acks = 0;
  std::uint64_t naks = 0;

  // Counts one answer byte; returns it when it is an ACK or a NAK, else 0.
  std::uint8_t Count(std::uint8_t b, FIGURES& f) {
    if (b == kDtploaderAck) {
      ++f.acks;
      ++acks;
      naks = 0;
      f.mostAcksInRow = std::max(f.mostAcksInRow, acks);
      return kDtploaderAck;
    }
    if (b == kDtploaderNak) {
      ++f.naks;
      acks = 0;
      ++naks;
      f.mostNaksInRow = std::max(f.mostNaksInRow, naks);
      return kDtploaderNak;
    }
    ++f.others;
    return 0;
  }
};

// Fastest and slowest time between two block exchanges, once an answer has been counted.
class CDTPLoader::Timing {
 public:
  void Update(FIGURES& f) {
    if (f.acks + f.naks + f.others != 0) {
      const std::int64_t ms = std::max<std::int64_t>(0, m_watch.GetElapsedMs());
      const auto t = static_cast<std::uint32_t>(std::min<std::int64_t>(ms, 0xFFFFFFFF));
      if (!m_measured || t < f.fastestBlock) f.fastestBlock = t;
      if (!m_measured || t > f.slowestBlock) f.slowestBlock = t;
      m_measured = true;
    }
    m_watch.Reset();
  }
  void Clear() { m_measured = false; }

 private:
  pellard::CStopWatch m_watch;
  bool m_measured = false;
};

std::uint8_t CDTPLoader::WaitAnswer(unsigned timeLimitMs, bool stopAtFirst, FIGURES& figures, Runs& runs) {
  CPortMate mate(&m_port, &m_cancel);
  pellard::CStopWatch watch;
  bool first = true;
  std::vector<std::uint8_t> waiting;
  for (;;) {
    const std::int64_t elapsed = watch.GetElapsedMs();
    if (elapsed >= static_cast<std::int64_t>(timeLimitMs)) THROW_WIN(kDtploaderCategory, kDtploaderTimeout);
    char byte = 0;
    const unsigned left = static_cast<unsigned>(static_cast<std::int64_t>(timeLimitMs) - elapsed);
    const bool got = mate.Read(&byte, 1, left, first ? 0u : unsigned{CPortMate::FLAG_TIMEOUT_AS_FALSE});
    first = false;
    if (!got) continue;
    const auto b = static_cast<std::uint8_t>(byte);
    if (IsAbortByte(b)) THROW_WIN(kDtploaderCategory, kAbortedWhileSending);
    std::uint8_t answer = runs.Count(b, figures);
    if (answer && stopAtFirst) return answer;
    // Whatever else is already waiting may carry a later answer; the last one counts.
    const unsigned n = m_port.Read(nullptr, 0);
    if (n) {
      waiting.resize(n);
      waiting.resize(m_port.Read(waiting.data(), n));
      for (std::uint8_t w : waiting) {
        if (IsAbortByte(w)) THROW_WIN(kDtploaderCategory, kAbortedWhileSending);
        if (std::uint8_t a = runs.Count(w, figures)) answer = a;
      }
    }
    if (answer) return answer;
  }
}

void CDTPLoader::SendAbort(unsigned timeLimitMs) noexcept {
  // The abort is written with an event of its own: the shared cancel event may carry the user's
  // Stop, which must survive for the callers up the stack.
  try {
    CPortMate mate(&m_port);
    static const char kAbortText[] = {static_cast<char>(kAbort)};
    static const char kLineEnd[] = {'\r', '\n'};
    mate.Write(kAbortText, sizeof kAbortText, timeLimitMs);
    mate.Write(kLineEnd, sizeof kLineEnd, timeLimitMs);
  } catch (const std::exception&) {
    // The link may be the reason of the failure; the original error is what the caller needs.
  }
}

void CDTPLoader::Send(IDataAccessor& source, unsigned timeLimitMs, unsigned blockSize,
                      const std::vector<std::uint8_t>& alreadyRead) {
  CheckBlockSize(blockSize);
  FIGURES start;
  FIGURES figures;
  Runs runs;
  try {
    const pellard::CStopWatch total;
    CPortMate mate(&m_port, &m_cancel);
    if (std::find(alreadyRead.begin(), alreadyRead.end(), kDtploaderNak) == alreadyRead.end()) {
      if (WaitAnswer(timeLimitMs, false, start, runs) != kDtploaderNak) THROW_WIN(kDtploaderCategory, kBadHandshake);
    }
    runs = Runs{};

    const unsigned B = blockSize;
    std::uint16_t next = 0;
    std::uint16_t crc = 0;
    bool finished = false;
    unsigned built = 0;
    std::vector<std::uint8_t> data(B);
    std::vector<std::uint8_t> block(B + kFrameOverhead);
    Timing timing;
    while (!finished) {
      pellard::KeepAwake();
      unsigned count = 0;
      source.Read(data.data(), B, count);
      if (count > B) THROW_WIN(kDtploaderCategory, kInternal);
      const bool exhausted = count < B || source.GetPosition() >= source.GetSize();

      std::fill(block.begin(), block.end(), 0);
      if (count < B || (exhausted && count < kMaxBlockSize)) {
        block[0] = kLastBlock;
        PutLE16(&block[1], static_cast<std::uint16_t>(count));
        finished = true;
      } else {
        block[0] = kDataBlock;
        PutLE16(&block[1], next);
        ++next;
      }
      if (count) std::memcpy(&block[3], data.data(), count);
      crc = CChecksum16::Fold(crc, block.data(), 3 + B);
      PutLE16(&block[3 + B], crc);
      block[5 + B] = kEndOfBlock;

      const unsigned index = built++;
      unsigned rejects = 0;
      for (;;) {
        mate.Write(reinterpret_cast<const char*>(block.data()), static_cast<unsigned>(block.size()),
                   timeLimitMs);
        timing.Update(figures);
        runs.acks = 0;
        if (WaitAnswer(timeLimitMs, finished, figures, runs) == kDtploaderAck) break;
        if (++rejects >= kMaxRejects) {
          throw pellard::CWinException(
              PELLARD_HERE, kDtploaderCategory, kBadHandshake,
              pellard::ustring::format(L"the receiver rejected block %u %u times in a row", index, rejects));
        }
      }
      figures.bytes += count;
      figures.elapsed = total.GetElapsedMs();
      OnProgress(figures);
    }
  } catch (const pellard::CStdException&) {
    OnProgress(figures);
    SendAbort(timeLimitMs);
    throw;
  }
}

void CDTPLoader::Receive(IDataAccessor& destination, unsigned timeLimitMs, unsigned blockSize) {
  CheckBlockSize(blockSize);
  const unsigned B = blockSize;
  const unsigned tenth = timeLimitMs / 10;
  FIGURES figures;
  Runs runs;
  try {
    const pellard::CStopWatch total;
    CPortMate mate(&m_port, &m_cancel);
    std::uint16_t expected = 0;
    constexpr std::uint16_t kWindow = 1;
    std::uint16_t crc = 0;
    bool finished = false;
    std::uint8_t answer = kDtploaderNak;
    std::uint8_t previousType = 0;
    bool started = false;
    unsigned rejects = 0;
    std::vector<std::uint8_t> block(B + kFrameOverhead);
    Timing timing;

    for (;;) {
      pellard::KeepAwake();
      // Answer, then wait for the next block start.
      const bool lastAcked = answer == kDtploaderAck && previousType == kLastBlock;
      std::uint8_t type = 0;
      for (unsigned attempt = 0; attempt < 11 && !type; ++attempt) {
        if (lastAcked || m_port.Read(nullptr, 0) == 0) {
          const char a = static_cast<char>(answer);
          mate.Write(&a, 1, tenth);
          runs.Count(answer, figures);
        }
        if (lastAcked) break;
        const pellard::CStopWatch wait;
        for (;;) {
          const std::int64_t elapsed = wait.GetElapsedMs();
          if (elapsed >= static_cast<std::int64_t>(tenth)) break;
          char byte = 0;
          if (!mate.Read(&byte, 1, static_cast<unsigned>(tenth - elapsed), CPortMate::FLAG_TIMEOUT_AS_FALSE))
            break;
          const auto b = static_cast<std::uint8_t>(byte);
          if (b == kDataBlock || b == kLastBlock) {
            type = b;
            break;
          }
          if (IsAbortByte(b)) THROW_WIN(kDtploaderCategory, static_cast<std::uint32_t>(pellard::E_ABORT));
        }
      }
      if (lastAcked) break;
      if (!type) THROW_WIN(kDtploaderCategory, kDtploaderTimeout);

      if (!started) {
        // The readiness answers before the first block are not part of the figures.
        figures = FIGURES{};
        runs = Runs{};
        timing.Clear();
        started = true;
      }

      block[0] = type;
      std::fill(block.begin() + 1, block.end(), 0);
      const bool complete = mate.Read(reinterpret_cast<char*>(&block[1]), B + kFrameOverhead - 1, tenth * 8,
                                      CPortMate::FLAG_TIMEOUT_AS_FALSE);
      timing.Update(figures);
      previousType = type;

      // Check the block against the receiving state.
      enum { kBad, kGood, kRepeated } verdict = kBad;
      unsigned valid = B;
      if (complete && !finished && block[B + kFrameOverhead - 1] == kEndOfBlock) {
        const std::uint16_t field = GetLE16(&block[1]);
        const std::uint16_t blockCrc = GetLE16(&block[3 + B]);
        if (type == kLastBlock) {
          if (field <= B) {
            const std::uint16_t c = CChecksum16::Fold(crc, block.data(), 3 + B);
            if (c == blockCrc) {
              finished = true;
              crc = c;
              valid = field;
              verdict = kGood;
            }
          }
        } else if (field == expected) {
          const std::uint16_t c = CChecksum16::Fold(crc, block.data(), 3 + B);
          if (c == blockCrc) {
            crc = c;
            ++expected;
            verdict = kGood;
          }
        } else {
          const auto behind = static_cast<std::uint16_t>(expected - field);
          if (behind >= 1 && behind <= kWindow) verdict = kRepeated;
        }
      }

      if (verdict == kBad) {
        answer = kDtploaderNak;
        if (++rejects >= kMaxRejects) {
          throw pellard::CWinException(
              PELLARD_HERE, kDtploaderCategory, kBadHandshake,
              pellard::ustring::format(L"block %u arrived damaged %u times in a row", expected, rejects));
        }
        continue;
      }
      rejects = 0;
      answer = kDtploaderAck;
      if (verdict == kGood) {
        unsigned written = 0;
        if (valid) destination.Write(&block[3], valid, written);
        figures.bytes += written;
        figures.elapsed = total.GetElapsedMs();
        OnProgress(figures);
      }
    }
    OnProgress(figures);
  } catch (const pellard::CStdException&) {
    OnProgress(figures);
    SendAbort(timeLimitMs);
    throw;
  }
}

}  // namespace corvel
