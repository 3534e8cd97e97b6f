#include "simulator/lib/modems/simwire.h"

#include "pellard/clock.h"
#include "pellard/variant.h"
#include "rcvlib/props/propertyset.h"

namespace ferrox::sim {

namespace {
constexpr std::uint32_t kDrainMs = 1000;
}  // namespace

CSimWireCommon::CSimWireCommon(std::shared_ptr<corvel::IPort> port, std::string errorAnswer)
    : m_startMs(pellard::NowMs()), m_commonPort(std::move(port)), m_errorAnswer(std::move(errorAnswer)) {
  m_faults.Set({}, m_errorAnswer, m_startMs);
}

CSimWireCommon::~CSimWireCommon() {
  if (m_second) m_second->Unsubscribe(m_secondData, 0);
}

void CSimWireCommon::SetSecond(std::shared_ptr<corvel::IPort> cable) {
  if (!cable) return;
  m_second = std::move(cable);
  m_secondData = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_second->Subscribe(m_secondData, corvel::IPort::EVENT_DATA);
}

void CSimWireCommon::HandOff(std::string_view bytes) {
  if (!m_second) return;
  while (!bytes.empty()) {
    const unsigned n = m_second->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    if (n == 0) return;
    bytes.remove_prefix(n);
  }
}

std::string CSimWireCommon::TakeSecond() {
  if (!m_second) return {};
  std::string bytes(m_second->Read(nullptr, 0), '\0');
  bytes.resize(m_second->Read(bytes.data(), static_cast<unsigned>(bytes.size())));
  return bytes;
}

void CSimWireCommon::SetRate(unsigned rate) {
  m_rate = rate;
  if (m_commonPort && rate != 0) {
    // What the device sent before leaves at the old rate, as from a UART that is reprogrammed
    // once its transmitter is empty.
    if (m_commonPort->IsOpen()) m_commonPort->Drain(kDrainMs);
    auto settings = m_commonPort->GetSettings();
    settings->SetValueById(L"BaudRate", pellard::Variant::UInt(rate));
    m_commonPort->SetSettings(settings);
  }
}

void CSimWireCommon::SetFaults(std::vector<ModemFault> faults) {
  m_faults.Set(std::move(faults), m_errorAnswer, m_startMs);
  Wake();
}

void CSimWireCommon::SetObserver(std::function<void(std::string_view bytes)> observer) {
  std::lock_guard<std::mutex> lock(m_observerMutex);
  m_observer = std::move(observer);
}

void CSimWireCommon::Observe(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(m_observerMutex);
  if (m_observer) m_observer(bytes);
}

unsigned CSimWireCommon::PortRate() const {
  pellard::Variant rate;
  return m_commonPort && m_commonPort->GetSettings()->GetValueById(L"BaudRate", &rate) ? rate.ulVal() : 0;
}

bool CSimWireCommon::Understood(unsigned hostRate) const {
  const unsigned rate = m_rate;
  return rate == 0 || !m_ratesApply || hostRate == rate;
}

std::string CSimWireCommon::Outgoing(std::string_view bytes, unsigned hostRate) const {
  return Understood(hostRate) ? std::string(bytes) : Garbled(bytes);
}

}  // namespace ferrox::sim
