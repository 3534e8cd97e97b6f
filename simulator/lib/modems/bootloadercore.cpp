/*
 * Collects host bytes until Frame::Parse finds a frame, then records the request, applies it and
 * builds the answer. The chosen fault decides whether the request takes effect and what is sent.
 */
#include "simulator/lib/modems/bootloadercore.h"

#include <algorithm>

#include "sendrel/loaders/bootloaderframe.h"

namespace ferrox::sim {

using Frame = corvel::CBootLoaderFrame;

void CSimBootLoaderCore::OnByte(char c, std::string& answer) {
  m_buffer.push_back(static_cast<std::uint8_t>(c));
  for (;;) {
    Request request{};
    const Frame::EParse result = Frame::Parse(m_buffer, request.command, request.data);
    if (result == Frame::PARSE_INCOMPLETE) return;
    // Dropping one byte and parsing again finds a frame that starts behind noise.
    if (result == Frame::PARSE_NO_START) {
      m_buffer.erase(m_buffer.begin());
      continue;
    }
    // A whole frame is removed whether or not its check byte was right, so a bad one cannot hold
    // up the next.
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(Frame::FrameSize(m_buffer[1])));
    if (result == Frame::PARSE_COMPLETE) Answer(request, answer);
  }
}

void CSimBootLoaderCore::Answer(const Request& request, std::string& answer) {
  m_requests.push_back(request);
  EFault fault = FAULT_NONE;
  // With times = 2 the first two requests of that command are faulted and the third is served
  // normally.
  if (m_faults.fault != FAULT_NONE && request.command == m_faults.command && m_faulted < m_faults.times) {
    ++m_faulted;
    fault = m_faults.fault;
  }
  if (fault == FAULT_SILENT) return;
  std::uint8_t status = fault == FAULT_STATUS ? m_faults.status : 0;
  // A request answered with a wrong check byte or a failing status leaves the flash untouched, so
  // the host has to send it again.
  if (fault == FAULT_NONE || fault == FAULT_LATE_REPEAT) {
    if (request.command == Frame::CMD_WRITE && request.data.size() >= 2) {
      // The address comes low byte first: 0x10, 0x00 is unit 16, byte 64. Gaps before it are
      // filled with 0xFF.
      const std::size_t at = (request.data[0] | (request.data[1] << 8)) * Frame::kAddressUnit;
      const std::size_t n = request.data.size() - 2;
      if (m_flash.size() < at + n) m_flash.resize(at + n, 0xFF);
      std::copy(request.data.begin() + 2, request.data.end(), m_flash.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (request.command == Frame::CMD_ENABLE) {
      m_enabled = true;
    } else if (request.command != Frame::CMD_HANDSHAKE) {
      status = 1;
    }
  }
  std::vector<std::uint8_t> frame;
  Frame::Build(static_cast<std::uint8_t>(request.command | Frame::CMD_ANSWER), {status}, frame);
  if (fault == FAULT_BAD_CHECK) frame.back() ^= 0x5A;
  answer += m_faults.garbage;
  // The kept answer goes out once, ahead of this one; a silenced request returns earlier and
  // leaves it waiting.
  answer += m_late;
  m_late.clear();
  answer.append(frame.begin(), frame.end());
  if (fault == FAULT_LATE_REPEAT) m_late.assign(frame.begin(), frame.end());
}

}  // namespace ferrox::sim
