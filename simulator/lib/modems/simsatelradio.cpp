#include "simulator/lib/modems/simsatelradio.h"

#include <numeric>

namespace ferrox::sim {

namespace {
constexpr std::size_t kTextKeep = 64;
}  // namespace
namespace {

constexpr char kAck = 0x06;
constexpr std::uint8_t kEraseError = 0xD8;
constexpr std::uint8_t kProgramError = 0xD0;
constexpr std::uint8_t kChecksum = 0x11;
constexpr std::size_t kData = 132;
constexpr std::uint8_t kEnd[] = {0x55, 0xAA, 0x55, 0xAA};

bool SumsToZero(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  return std::accumulate(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), 0u) % 256 == 0;
}

}  // namespace

CSimSatelRadio::CSimSatelRadio(Options options) : m_options(std::move(options)) {
  Begin();
}

CSimSatelRadio::CSimSatelRadio(std::shared_ptr<corvel::IPort> port, Options options)
    : CSimPtyPeer(std::move(port)), m_options(std::move(options)) {
  Begin();
}

CSimSatelRadio::~CSimSatelRadio() {
  End();
}

std::vector<std::uint8_t> CSimSatelRadio::Erased() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_erased;
}

std::vector<std::uint8_t> CSimSatelRadio::Programmed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_programmed;
}

std::size_t CSimSatelRadio::DataRecords() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_records;
}

bool CSimSatelRadio::Ended() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_ended;
}

bool CSimSatelRadio::InLoader() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_loader;
}

void CSimSatelRadio::OnBytes(std::string_view bytes) {
  if (!m_loader) {
    m_text.append(bytes);
    OnCommandText();
    // A host that floods the command side: only the tail can still begin a command.
    if (m_text.size() > kTextKeep) m_text.erase(0, m_text.size() - kTextKeep);
    return;
  }
  // The flash loader runs at its own rate only (the wire keeps anything else back).
  m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
  while (!m_buffer.empty() && OnRecord()) {
  }
}

void CSimSatelRadio::OnCommandText() {
  if (m_text.find("SL%P=1") != std::string::npos) {
    m_text.clear();
    Send(m_options.firstAnswer + m_options.prompt);
  } else if (m_text.find("SLFLOEM") != std::string::npos) {
    m_text.clear();
    m_loader = true;
    Send(m_options.id);
    SetRate(m_options.loaderRate);
  }
}

bool CSimSatelRadio::OnRecord() {
  const auto answer = [this](std::size_t length, std::string reply) {
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length));
    Send(reply);
    return true;
  };
  const auto error = [](std::uint8_t kind, std::uint8_t code) {
    return std::string{static_cast<char>(kind), static_cast<char>(code)};
  };
  switch (m_buffer[0]) {
    case 0x05:
    case 'H':
    case 'C':
      return answer(1, std::string(1, kAck));
    case 'X': {
      if (m_buffer.size() < 4) return false;
      if (!SumsToZero(m_buffer, 4) || m_buffer[1] != 0x01) return answer(4, error(kEraseError, kChecksum));
      const int index = static_cast<int>(m_erased.size());
      m_erased.push_back(m_buffer[2]);
      if (index == m_options.eraseFaultAt) return answer(4, error(kEraseError, m_options.eraseError));
      return answer(4, std::string(1, kAck));
    }
    case 'P': {
      if (m_buffer.size() >= 6 && std::equal(std::begin(kEnd), std::end(kEnd), m_buffer.begin() + 1) &&
          SumsToZero(m_buffer, 6)) {
        m_ended = true;
        return answer(6, std::string(1, kAck));
      }
      if (m_buffer.size() < kData + 2) return false;
      if (!SumsToZero(m_buffer, kData + 2)) return answer(kData + 2, error(kProgramError, kChecksum));
      const int index = static_cast<int>(m_records++);
      m_programmed.insert(m_programmed.end(), m_buffer.begin() + 1, m_buffer.begin() + 1 + kData);
      if (index == m_options.programFaultAt) return answer(kData + 2, error(kProgramError, m_options.programError));
      return answer(kData + 2, std::string(1, kAck));
    }
    default:
      // An unknown byte is dropped, as a loader resynchronising on the next record would.
      m_buffer.erase(m_buffer.begin());
      return true;
  }
}

}  // namespace ferrox::sim
