#include "rcvlib/xmodem/xmodem.h"

#include <algorithm>
#include <cstring>

#include "rcvlib/portmate/portmate.h"

namespace corvel {

CXMODEM::CXMODEM(std::shared_ptr<IPort> port, pellard::CEvent* cancel, EStart start, unsigned startTimeoutMs)
    : m_port(std::move(port)), m_cancel(cancel), m_start(start), m_startTimeoutMs(startTimeoutMs) {}

CXMODEM::~CXMODEM() = default;

void CXMODEM::Reset() {
  m_block = 1;
  m_started = false;
  m_refused = false;
}

void CXMODEM::BuildFrame(std::uint8_t block, const std::uint8_t* data, unsigned length,
                         std::uint8_t (&frame)[kFrameSize]) {
  const unsigned n = std::min(length, kBlockSize);
  frame[0] = SOH;
  frame[1] = block;
  frame[2] = static_cast<std::uint8_t>(255 - block);
  std::memcpy(frame + 3, data, n);
  std::memset(frame + 3 + n, PAD, kBlockSize - n);
  unsigned sum = 0;
  for (unsigned i = 0; i < kBlockSize; ++i) sum += frame[3 + i];
  frame[kFrameSize - 1] = static_cast<std::uint8_t>(sum);
}

std::uint8_t CXMODEM::Exchange(const std::uint8_t* bytes, unsigned length) {
  CPortMate mate(m_port.get(), m_cancel);
  std::uint8_t answer = NAK;
  for (unsigned naks = 0; naks < kMaxNaks && answer == NAK; ++naks) {
    mate.Write(reinterpret_cast<const char*>(bytes), length, kWriteTimeoutMs);
    mate.Read(reinterpret_cast<char*>(&answer), 1, kAnswerTimeoutMs);
  }
  return answer;
}

bool CXMODEM::AwaitStart() {
  CPortMate mate(m_port.get(), m_cancel);
  std::uint8_t request = 0;
  mate.Read(reinterpret_cast<char*>(&request), 1, m_startTimeoutMs);
  if (request != NAK) return false;
  char stale[64];
  while (m_port->Read(stale, sizeof stale) > 0) {
  }
  return true;
}

unsigned CXMODEM::SendBlock(const void* data, unsigned length) {
  if (!m_port || length == 0 || !data) return 0;
  if (!Started()) return 0;
  std::uint8_t frame[kFrameSize];
  BuildFrame(m_block, static_cast<const std::uint8_t*>(data), length, frame);
  if (Exchange(frame, kFrameSize) != ACK) return 0;
  ++m_block;
  return std::min(length, kBlockSize);
}

bool CXMODEM::SendEndOfTransmission(bool noWait) {
  if (!m_port) return false;
  const std::uint8_t eot = EOT;
  if (noWait) {
    CPortMate(m_port.get(), m_cancel).Write(reinterpret_cast<const char*>(&eot), 1, kWriteTimeoutMs);
    return true;
  }
  if (!Started()) return false;
  return Exchange(&eot, 1) == ACK;
}

bool CXMODEM::Started() {
  if (m_start == START_IMMEDIATE || m_started) return m_refused == false;
  m_started = true;
  m_refused = !AwaitStart();
  return !m_refused;
}

}  // namespace corvel
