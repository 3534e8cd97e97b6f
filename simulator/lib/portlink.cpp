#include "simulator/lib/portlink.h"

#include <vector>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "pellard/wait.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/threadname.h"

namespace ferrox::sim {

namespace {

struct PowerRow {
  std::wstring_view port;
  const wchar_t* path;
};
constexpr PowerRow kPowerSwitches[] = {{L"dev/modem/a", L"/par/pwr/pb/vq/mode"}};

}  // namespace

const wchar_t* PowerSwitchOf(std::wstring_view port) {
  for (const PowerRow& row : kPowerSwitches) {
    if (row.port == port) return row.path;
  }
  return nullptr;
}

CSimPortLink::CSimPortLink(CSimReceiver& receiver, std::shared_ptr<corvel::IPort> port,
                           std::wstring receiverPort, std::function<void()> dropAction)
    : m_receiver(receiver),
      m_link(std::move(port)),
      m_port(std::move(receiverPort)),
      m_power(PowerSwitchOf(m_port)),
      m_dropAction(std::move(dropAction)),
      m_data(corvel::INoticeOverlapped::CreateInstance()),
      m_output(corvel::INoticeOverlapped::CreateInstance()) {
  if (!m_link->IsOpen()) m_link->Open();
  m_link->Subscribe(m_data, corvel::IPort::EVENT_DATA);
  m_link->Subscribe(m_output, corvel::IPort::EVENT_OUTPUT);
  m_receiver.Attach(*this);
  m_thread = std::thread([this] {
    NameThisThread("sim-portlink");
    Run();
  });
}

CSimPortLink::~CSimPortLink() {
  m_stop.Set();
  if (m_thread.joinable()) m_thread.join();
  m_receiver.Detach(*this);
  m_link->Unsubscribe(m_data, 0);
  m_link->Unsubscribe(m_output, 0);
}

bool CSimPortLink::Powered() const {
  if (!m_power) return true;
  pellard::ustring value(m_receiver.GetValue(m_power).value_or(std::wstring()));
  value.trim();
  return pellard::CompareNoCase(value, L"on") == 0;
}

void CSimPortLink::Send(std::string_view bytes) {
  if (!Powered()) return;
  std::lock_guard<std::mutex> lock(m_sendMutex);
  try {
    while (!bytes.empty()) {
      const unsigned taken = m_link->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
      bytes.remove_prefix(taken);
      if (!bytes.empty() &&
          pellard::WaitAny({m_output.get(), &m_stop}, pellard::INFINITE) != pellard::WAIT_OBJECT_0) {
        return;
      }
    }
  } catch (const pellard::CStdException&) {
    // The port is closed or failed: what it did not take is lost as on a cable.
  }
}

void CSimPortLink::Drop() {
  if (m_dropAction) {
    m_dropAction();
  } else {
    m_link->Close();
  }
}

void PumpPortIntoReceiver(CSimReceiver& receiver, ISimLink& from, corvel::IPort& port, pellard::CEvent& stop,
                          corvel::INoticeOverlapped& data, const std::function<bool()>& heard) {
  std::vector<char> buffer;
  while (pellard::WaitAny({&stop, &data}, pellard::INFINITE) == pellard::WAIT_OBJECT_0 + 1) {
    try {
      for (;;) {
        const unsigned waiting = port.Read(nullptr, 0);
        if (waiting == 0) break;
        buffer.resize(waiting);
        const unsigned got = port.Read(buffer.data(), waiting);
        if (got == 0) break;
        if (heard && !heard()) continue;
        receiver.OnBytes(from, std::string_view(buffer.data(), got));
      }
    } catch (const pellard::CStdException&) {
      // A closed or failed port has nothing to read; the next open brings new events.
    }
  }
}

void CSimPortLink::Run() {
  if (!m_power) return PumpPortIntoReceiver(m_receiver, *this, *m_link, m_stop, *m_data);
  PumpPortIntoReceiver(m_receiver, *this, *m_link, m_stop, *m_data, [this] { return Powered(); });
}

}  // namespace ferrox::sim
