#include "rcvlib/mate/restorer.h"

#include <utility>

#include "pellard/exception.h"

namespace corvel {

namespace {

bool RestorerIsSerial(zqv::EDev port) {
  return port >= zqv::DEV_SER_A && port <= zqv::DEV_SER_D;
}

// Runs one restoring step; a destructor must not throw, and one failed setting must not keep the
// others from coming back.
template <class F>
void Try(F&& step) noexcept {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

using Restorer = CSettingsRestorer<CZqvReceiverMate>;

Restorer::CPortSettings::CPortSettings(MatePtr mate, zqv::EDev port) : m_mate(std::move(mate)), m_port(port) {
  if (!m_mate) throw pellard::CWinException(PELLARD_HERE, L"ZqvReceiverMate", 87, L"no receiver mate");
  m_model = m_mate->GetModel();
  m_echo = m_mate->GetPortEcho(m_port);
  m_dup = m_mate->GetPortDup(m_port);
  m_eoff = m_mate->GetPortEchoOff(m_port);
  m_imode = m_mate->GetPortInputMode(m_port);
  m_ewrap = m_mate->GetPortEchoWrap(m_port);
  m_mate->GetPortMessages(m_port, m_messages);
  if (pellard::CompareNoCase(m_model, L"ARVEX_Q4") == 0 || pellard::CompareNoCase(m_model, L"PLS3") == 0) {
    try {
      m_uhfPower = m_mate->GetUhfPower();
      m_cellPower = m_mate->GetCellPower();
    } catch (const pellard::CStdException&) {
      // A receiver without the switches: nothing of them to give back.
    }
  }
}

Restorer::CPortSettings::~CPortSettings() {
  if (m_restore) RestoreBase();
}

void Restorer::CPortSettings::RestoreBase() noexcept {
  CZqvReceiverMate& mate = *m_mate;
  Try([&] { mate.SetPortEcho(m_port, m_echo); });
  Try([&] { mate.SetPortDup(m_port, m_dup); });
  Try([&] { mate.SetPortEchoOff(m_port, m_eoff); });
  Try([&] { mate.SetPortInputMode(m_port, m_imode); });
  Try([&] { mate.SetPortEchoWrap(m_port, m_ewrap); });
  Try([&] { mate.SetPortMessages(m_port, m_messages); });
  if (m_uhfPower) Try([&] { mate.SetUhfPower(*m_uhfPower); });
  if (m_cellPower) Try([&] { mate.SetCellPower(*m_cellPower); });
}

Restorer::CSerialPortSettings::CSerialPortSettings(MatePtr mate, zqv::EDev port)
    : CPortSettings(std::move(mate), port) {
  try {
    m_rate = m_mate->GetPortRate(m_port);
    m_rtscts = m_mate->GetPortRtsCts(m_port);
    m_stops = m_mate->GetPortStops(m_port);
    m_parity = m_mate->GetPortParity(m_port);
    m_bits = m_mate->GetPortBits(m_port);
  } catch (const pellard::CStdException&) {
    // The serial part ends here; what was read comes back.
  }
}

Restorer::CSerialPortSettings::~CSerialPortSettings() {
  if (m_restore) RestoreSerial();
}

void Restorer::CSerialPortSettings::RestoreSerial() noexcept {
  Try([&] {
    if (m_rate) m_mate->SetPortRate(m_port, *m_rate);
    if (m_rtscts) m_mate->SetPortRtsCts(m_port, *m_rtscts);
    if (m_stops) m_mate->SetPortStops(m_port, *m_stops);
    if (m_parity) m_mate->SetPortParity(m_port, *m_parity);
    if (m_bits) m_mate->SetPortBits(m_port, *m_bits);
  });
}

Restorer::CSettingsRestorer(MatePtr mate, zqv::EDev first, zqv::EDev second) {
  for (zqv::EDev port : {first, second}) {
    try {
      if (RestorerIsSerial(port)) {
        m_entries.push_back(std::make_unique<CSerialPortSettings>(mate, port));
      } else {
        m_entries.push_back(std::make_unique<CPortSettings>(mate, port));
      }
    } catch (const pellard::CStdException&) {
      // The port cannot be read: it is left out, the other one is still saved.
    }
  }
}

Restorer::~CSettingsRestorer() {
  while (!m_entries.empty()) {
    m_entries.back()->SetRestore(m_restore && m_entries.back()->GetRestore());
    m_entries.pop_back();
  }
}

void Restorer::SetRestore(bool restore) {
  m_restore = restore;
}

std::vector<zqv::EDev> Restorer::GetSavedPorts() const {
  std::vector<zqv::EDev> ports;
  for (const auto& entry : m_entries) ports.push_back(entry->GetPort());
  return ports;
}

// --- a handheld port -------------------------------------------------------------------------------

CSettingsRestorer<IPort>::CSettingsRestorer(std::shared_ptr<IPort> port) : m_port(std::move(port)) {
  if (m_port) {
    // A port hands out a copy of its settings already: no one else holds this one.
    m_copy = m_port->GetSettings();
  }
}

CSettingsRestorer<IPort>::~CSettingsRestorer() {
  if (!m_restore || !m_copy || !m_port) return;
  try {
    m_port->SetSettings(m_copy);
  } catch (const pellard::CStdException&) {
    // The port went; nothing is left to put back.
  }
}

// --- a receiver's state -----------------------------------------------------------------------------

CSettingsRestorer<IReceiver>::CSettingsRestorer(std::shared_ptr<IReceiver> receiver, int)
    : m_receiver(std::move(receiver)) {
  if (!m_receiver) return;
  m_open = m_receiver->IsOpen();
  m_suspended = m_receiver->IsSuspended();
}

CSettingsRestorer<IReceiver>::~CSettingsRestorer() {
  if (!m_restore || !m_receiver) return;
  try {
    if (m_open && !m_receiver->IsOpen()) {
      m_receiver->Open(nullptr, IReceiver::INIT_PARAMETERS{});
    } else if (!m_open && m_receiver->IsOpen()) {
      m_receiver->Close();
    }
    if (m_open) {
      if (m_suspended && !m_receiver->IsSuspended()) {
        m_receiver->Suspend();
      } else if (!m_suspended && m_receiver->IsSuspended()) {
        m_receiver->Resume();
      }
    }
  } catch (const pellard::CStdException&) {
    // The receiver is left as it now is.
  }
}

}  // namespace corvel
