#include "simulator/lib/modems/simsorenradio.h"

#include "pellard/clock.h"

namespace ferrox::sim {
namespace {

constexpr char kSoh = 0x01;
constexpr char kEot = 0x04;
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;
constexpr std::size_t kPacket = 132;
constexpr const char* kCommand = "XMOD IMAGE\r\n";
constexpr const char* kReady = "Starting to Download";

}  // namespace

CSimSorenRadio::CSimSorenRadio(Options options) : m_options(std::move(options)) {
  Begin();
}

CSimSorenRadio::CSimSorenRadio(std::shared_ptr<corvel::IPort> port, Options options)
    : CSimPtyPeer(std::move(port)), m_options(std::move(options)) {
  Begin();
}

CSimSorenRadio::~CSimSorenRadio() {
  End();
}

std::vector<std::string> CSimSorenRadio::Packets() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_packets;
}

std::string CSimSorenRadio::Image() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_image;
}

unsigned CSimSorenRadio::Eots() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_eots;
}

void CSimSorenRadio::OnBytes(std::string_view bytes) {
  m_buffer.append(bytes);
  if (m_state == COMMAND) {
    if (m_buffer.find(kCommand) == std::string::npos) {
      // A host that floods the command side: only the tail can still begin the command.
      const std::size_t keep = std::string_view(kCommand).size();
      if (m_buffer.size() > keep) m_buffer.erase(0, m_buffer.size() - keep);
      return;
    }
    m_buffer.clear();
    if (!m_options.answerCommand) return;
    m_state = RECEIVING;
    Send(std::string("\r\n") + kReady + "\r\n", m_options.readyPiece, m_options.readyGapMs);
    return;
  }
  if (m_state == RECEIVING) OnPacketBytes();
}

void CSimSorenRadio::OnPacketBytes() {
  while (!m_buffer.empty()) {
    if (m_buffer[0] == kEot) {
      m_buffer.erase(0, 1);
      ++m_eots;
      if (m_eots <= m_options.nakEot) {
        Send(std::string(1, kNak));
        continue;
      }
      Send(std::string(1, kAck));
      m_state = STORING;
      m_step = 0;
      m_nextStepMs = m_options.timeline.empty() ? pellard::kNeverMs : pellard::NowMs() + m_options.timeline[0].afterMs;
      return;
    }
    if (m_buffer[0] != kSoh) {
      m_buffer.erase(0, 1);  // line noise between packets
      continue;
    }
    if (m_buffer.size() < kPacket) return;
    const std::string packet = m_buffer.substr(0, kPacket);
    m_buffer.erase(0, kPacket);
    const int index = static_cast<int>(m_packets.size());
    m_packets.push_back(packet);
    const auto number = static_cast<std::uint8_t>(packet[1]);
    const auto complement = static_cast<std::uint8_t>(packet[2]);
    std::uint8_t sum = 0;
    for (std::size_t i = 3; i < 3 + 128; ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(packet[i]));
    const bool refused = m_options.nakPacket >= 0 && index >= m_options.nakPacket && m_naked < m_options.nakTimes;
    const bool good = number == static_cast<std::uint8_t>(255 - complement) && sum == static_cast<std::uint8_t>(packet[131]);
    if (refused || !good || (number != m_expected && number != static_cast<std::uint8_t>(m_expected - 1))) {
      if (refused) ++m_naked;
      Send(std::string(1, kNak));
      continue;
    }
    if (number == m_expected) {
      m_image.append(packet, 3, 128);
      ++m_expected;
    }
    Send(std::string(1, kAck));
  }
}

std::uint64_t CSimSorenRadio::NextDeadline() const {
  return m_state == STORING ? m_nextStepMs : pellard::kNeverMs;
}

void CSimSorenRadio::OnDeadline(std::uint64_t nowMs) {
  if (m_state != STORING || m_step >= m_options.timeline.size()) return;
  Send(m_options.timeline[m_step].text);
  ++m_step;
  m_nextStepMs = m_step < m_options.timeline.size() ? nowMs + m_options.timeline[m_step].afterMs : pellard::kNeverMs;
}

}  // namespace ferrox::sim
