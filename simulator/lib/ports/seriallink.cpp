#include "simulator/lib/ports/seriallink.h"

#include "simulator/lib/portlink.h"

#include <vector>

#include "pellard/exception.h"
#include "pellard/variant.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/threadname.h"

namespace ferrox::sim {

namespace {

std::optional<unsigned> SeriallinkNumber(const std::optional<std::wstring>& text) {
  if (!text || text->empty() || text->size() > 9) return std::nullopt;
  unsigned v = 0;
  for (wchar_t c : *text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - L'0');
  }
  return v;
}

std::optional<std::uint8_t> ParityCode(const std::optional<std::wstring>& text) {
  static constexpr std::wstring_view kCodes = L"NOEMS";
  if (!text || text->size() != 1) return std::nullopt;
  const std::size_t code = kCodes.find((*text)[0]);
  if (code == std::wstring_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(code);
}

template <class T>
T Setting(const corvel::IPropertySet& settings, const wchar_t* id) {
  pellard::Variant v;
  settings.GetValueById(id, &v);
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0);
  return v.vt() == pellard::VT_UI4 ? static_cast<T>(v.ulVal()) : T{};
}

}  // namespace

// Switches the frame when the port's output has left it. Thread safety: Signal runs on the
// port's I/O thread with no port lock held.
class CSimSerialLink::CFrameSwitch : public corvel::INotice {
 public:
  explicit CFrameSwitch(CSimSerialLink& link) : m_link(link) {}
  void Signal(unsigned, std::uint32_t) override { m_link.SwitchPendingFrame(); }

 private:
  CSimSerialLink& m_link;
};

CSimSerialLink::CSimSerialLink(CSimReceiver& receiver, std::shared_ptr<corvel::IPort> port,
                               std::wstring receiverPort)
    : m_receiver(receiver),
      m_link(std::move(port)),
      m_port(std::move(receiverPort)),
      m_data(corvel::INoticeOverlapped::CreateInstance()),
      m_output(corvel::INoticeOverlapped::CreateInstance()),
      m_switch(std::make_shared<CFrameSwitch>(*this)) {
  if (!m_link->IsOpen()) m_link->Open();
  ApplyLines();
  ApplyFrame(ReadFrame());
  m_link->Subscribe(m_data, corvel::IPort::EVENT_DATA);
  m_link->Subscribe(m_switch, corvel::IPort::EVENT_OUTPUT);
  m_link->Subscribe(m_output, corvel::IPort::EVENT_OUTPUT);
  m_receiver.Attach(*this);
  m_thread = std::thread([this] {
    NameThisThread("sim-serial");
    Run();
  });
}

CSimSerialLink::~CSimSerialLink() {
  m_stop.Set();
  if (m_thread.joinable()) m_thread.join();
  m_receiver.Detach(*this);
  m_link->Unsubscribe(m_data, 0);
  m_link->Unsubscribe(m_output, 0);
  m_link->Unsubscribe(m_switch, 0);
}

CSimSerialLink::Frame CSimSerialLink::ReadFrame() const {
  const std::wstring base = L"/par/" + m_port + L"/";
  Frame frame;
  if (const auto settings = m_link->GetSettings()) {
    frame.baud = Setting<std::uint32_t>(*settings, L"BaudRate");
    frame.bits = Setting<std::uint8_t>(*settings, L"ByteSize");
    frame.parity = Setting<std::uint8_t>(*settings, L"Parity");
    frame.stops = Setting<std::uint8_t>(*settings, L"StopBits");
  }
  if (const auto rate = SeriallinkNumber(m_receiver.GetValue(base + L"rate"))) frame.baud = *rate;
  if (const auto bits = SeriallinkNumber(m_receiver.GetValue(base + L"bits")))
    frame.bits = static_cast<std::uint8_t>(*bits);
  if (const auto parity = ParityCode(m_receiver.GetValue(base + L"parity"))) frame.parity = *parity;
  if (const auto stops = SeriallinkNumber(m_receiver.GetValue(base + L"stops"))) {
    frame.stops = *stops == 2 ? pellard::TWOSTOPBITS : pellard::ONESTOPBIT;
  }
  return frame;
}

void CSimSerialLink::ApplyFrame(const Frame& frame) {
  const std::shared_ptr<corvel::IPropertySet> settings = m_link->GetSettings();
  if (!settings) return;
  settings->SetValueById(L"BaudRate", pellard::Variant(frame.baud));
  settings->SetValueById(L"ByteSize", pellard::Variant(frame.bits));
  settings->SetValueById(L"Parity", pellard::Variant(frame.parity));
  settings->SetValueById(L"StopBits", pellard::Variant(frame.stops));
  try {
    m_link->SetSettings(settings);
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_frame = frame;
  } catch (const pellard::CStdException&) {
    // A frame the link cannot take (an odd rate): the port keeps what it had, as a UART would.
  }
}

void CSimSerialLink::ApplyLines() {
  const std::wstring base = L"/par/" + m_port + L"/";
  const std::shared_ptr<corvel::IPropertySet> settings = m_link->GetSettings();
  if (!settings) return;
  const bool rtscts = m_receiver.GetValue(base + L"rtscts").value_or(L"off") == L"on";
  const bool rts = m_receiver.GetValue(base + L"rts").value_or(L"on") != L"off";
  settings->SetValueById(L"fOutxCtsFlow", pellard::Variant(rtscts));
  const std::uint32_t control = rtscts ? pellard::RTS_CONTROL_HANDSHAKE
                                       : (rts ? pellard::RTS_CONTROL_ENABLE : pellard::RTS_CONTROL_DISABLE);
  settings->SetValueById(L"fRtsControl", pellard::Variant(static_cast<std::uint8_t>(control)));
  try {
    m_link->SetSettings(settings);
  } catch (const pellard::CStdException&) {
    // The link keeps its lines.
  }
}

void CSimSerialLink::SwitchPendingFrame() {
  std::optional<Frame> pending;
  {
    std::lock_guard<std::mutex> lock(m_frameMutex);
    pending.swap(m_pending);
  }
  if (pending) ApplyFrame(*pending);
}

void CSimSerialLink::Send(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  ApplyLines();
  const Frame frame = ReadFrame();
  bool switchNow = false;
  {
    std::lock_guard<std::mutex> frameLock(m_frameMutex);
    if (!(frame == m_frame)) {
      if (bytes.empty()) {
        switchNow = true;
      } else {
        m_pending = frame;
      }
    }
  }
  if (switchNow) ApplyFrame(frame);
  try {
    m_output->Reset();
    bool written = false;
    while (!bytes.empty()) {
      const unsigned taken = m_link->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
      bytes.remove_prefix(taken);
      written = written || taken > 0;
      if (!bytes.empty() &&
          pellard::WaitAny({m_output.get(), &m_stop}, pellard::INFINITE) != pellard::WAIT_OBJECT_0) {
        return;
      }
    }
    // The next reply starts on an empty line, so its frame switch belongs to its own bytes.
    if (written) pellard::WaitAny({m_output.get(), &m_stop}, pellard::INFINITE);
  } catch (const pellard::CStdException&) {
    // The port is closed or failed: what it did not take is lost as on a cable.
  }
}

void CSimSerialLink::Run() {
  PumpPortIntoReceiver(m_receiver, *this, *m_link, m_stop, *m_data);
}

}  // namespace ferrox::sim
