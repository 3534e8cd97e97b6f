#include "simulator/lib/modems/simbootloader.h"

#include <algorithm>

#include "sendrel/loaders/bootloaderframe.h"

namespace ferrox::sim {

using Frame = corvel::CBootLoaderFrame;

CSimBootLoader::CSimBootLoader(Options options) : m_options(std::move(options)) {
  Begin();
}

CSimBootLoader::~CSimBootLoader() {
  End();
}

std::vector<CSimBootLoader::Request> CSimBootLoader::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

std::vector<std::uint8_t> CSimBootLoader::Flash() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_flash;
}

bool CSimBootLoader::Enabled() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_enabled;
}

void CSimBootLoader::OnBytes(std::string_view bytes) {
  // At another rate the line carries noise the loader cannot read.
  if (m_options.rate != 0 && HostRate() != m_options.rate) return;
  m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
  for (;;) {
    Request request{};
    const Frame::EParse result = Frame::Parse(m_buffer, request.command, request.data);
    if (result == Frame::PARSE_INCOMPLETE) return;
    if (result == Frame::PARSE_NO_START) {
      m_buffer.erase(m_buffer.begin());
      continue;
    }
    const std::size_t length = Frame::FrameSize(m_buffer[1]);
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length));
    if (result == Frame::PARSE_COMPLETE) Answer(request);
  }
}

void CSimBootLoader::Answer(const Request& request) {
  m_requests.push_back(request);
  EFault fault = FAULT_NONE;
  if (m_options.fault != FAULT_NONE && request.command == m_options.faultCommand && m_faulted < m_options.faultTimes) {
    ++m_faulted;
    fault = m_options.fault;
  }
  if (fault == FAULT_SILENT) return;
  std::uint8_t status = fault == FAULT_STATUS ? m_options.status : 0;
  if (fault == FAULT_NONE) {
    if (request.command == Frame::CMD_WRITE && request.data.size() >= 2) {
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
  std::vector<std::uint8_t> answer;
  Frame::Build(static_cast<std::uint8_t>(request.command | Frame::CMD_ANSWER), {status}, answer);
  if (fault == FAULT_BAD_CHECK) answer.back() ^= 0x5A;
  std::string out = m_options.garbage;
  out.append(answer.begin(), answer.end());
  Send(out, m_options.piece, m_options.pieceGapMs);
}

}  // namespace ferrox::sim
