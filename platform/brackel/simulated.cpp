#include "internal/simulated.h"

#include <chrono>
#include <cmath>

#include "pellard/exception.h"

namespace brackel::detail {

namespace {
test::FakeHandheld::CompassReading DefaultReading(unsigned n) {
  const float heading = std::fmod(0.01f * static_cast<float>(n), 6.2831853f);
  return {heading, 0.05f * std::sin(heading), 0.05f * std::cos(heading)};
}

bool SamePort(std::wstring_view name, const pellard::ustring& configured) {
  return !configured.empty() && NormalizePortName(name) == NormalizePortName(configured);
}
}  // namespace

void CDesktopHardware::Unsupported() {
  throw pellard::CWinException(PELLARD_HERE, kCategory, 50, L"there is no handheld hardware on this machine");
}

// --- simulated hardware ----------------------------------------------------------------------

CSimulatedHardware::CSimulatedHardware(const HandheldProfile& profile)
    : m_model(profile.model),
      m_receiver(profile.receiverPowered),
      m_modemModel(profile.modemModel),
      m_generator(DefaultReading) {}

void CSimulatedHardware::Enter(const char* name) {
  m_calls.emplace_back(name);
  if (m_failure) {
    throw pellard::CWinException(PELLARD_HERE, kCategory, m_failure,
                                 pellard::ustring::fromUtf8(std::string(name) + " failed"));
  }
}

void CSimulatedHardware::RequireModem() const {
  if (m_model != EModel::LumoX) {
    throw pellard::CWinException(PELLARD_HERE, kCategory, 50, L"this handheld has no internal modem");
  }
}

bool CSimulatedHardware::Receiver_GetPowerState() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Receiver_GetPowerState");
  return m_receiver;
}

void CSimulatedHardware::Receiver_SetPowerState(bool on, bool wait) {
  (void)wait;
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Receiver_SetPowerState");
  m_receiver = on;
}

void CSimulatedHardware::Receiver_Reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Receiver_Reset");
}

void CSimulatedHardware::Receiver_ClearNVRAM() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Receiver_ClearNVRAM");
}

void CSimulatedHardware::Receiver_Restart() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Receiver_Restart");
  m_receiver = true;
}

bool CSimulatedHardware::Modem_GetPowerState() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Modem_GetPowerState");
  RequireModem();
  return m_modem;
}

void CSimulatedHardware::Modem_SetPowerState(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Modem_SetPowerState");
  RequireModem();
  m_modem = on;
}

CLumoBase::EModemModel CSimulatedHardware::Modem_GetModemModel() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Modem_GetModemModel");
  RequireModem();
  return m_modemModel;
}

bool CSimulatedHardware::Compass_GetPowerState() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Compass_GetPowerState");
  return m_compass;
}

void CSimulatedHardware::Compass_SetPowerState(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Compass_SetPowerState");
  m_compass = on;
}

test::FakeHandheld::CompassReading CSimulatedHardware::Reading() {
  if (!m_compass) throw pellard::CWinException(PELLARD_HERE, kCategory, 1167, L"the compass is switched off");
  return m_generator(m_readings++);
}

void CSimulatedHardware::Compass_GetHeading(float& radians) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Compass_GetHeading");
  radians = Reading().heading;
}

void CSimulatedHardware::Compass_GetTilt(float& x, float& y) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Enter("Compass_GetTilt");
  const auto r = Reading();
  x = r.tiltX;
  y = r.tiltY;
}

void CSimulatedHardware::Compass_Calibrate(bool start) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!start) {
    m_calls.emplace_back("Compass_Calibrate(false)");
    m_endCalibration = true;
    m_changed.notify_all();
    return;
  }
  Enter("Compass_Calibrate(true)");
  switch (m_calibration) {
    case test::FakeHandheld::Calibration::Succeed:
      return;
    case test::FakeHandheld::Calibration::Fail:
      throw pellard::CStdException(PELLARD_HERE, kCategory, L"The compass calibration failed.");
    case test::FakeHandheld::Calibration::BlockUntilEnded:
      m_calibrating = true;
      m_endCalibration = false;
      m_changed.notify_all();
      m_changed.wait(lock, [&] { return m_endCalibration; });
      m_calibrating = false;
      m_endCalibration = false;
      m_changed.notify_all();
      return;
  }
}

void CSimulatedHardware::SetModel(EModel model) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_model = model;
}

void CSimulatedHardware::SetModemModel(EModemModel model) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_modemModel = model;
}

void CSimulatedHardware::SetFailure(std::uint32_t code) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_failure = code;
}

void CSimulatedHardware::SetGenerator(std::function<test::FakeHandheld::CompassReading(unsigned)> generator) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_generator = generator ? std::move(generator) : DefaultReading;
  m_readings = 0;
}

void CSimulatedHardware::SetCalibration(test::FakeHandheld::Calibration outcome) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calibration = outcome;
}

bool CSimulatedHardware::IsCalibrating() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calibrating;
}

bool CSimulatedHardware::WaitForCalibration(unsigned guardMs) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::milliseconds(guardMs), [&] { return m_calibrating; });
}

bool CSimulatedHardware::ReceiverPowered() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_receiver;
}

bool CSimulatedHardware::ModemPowered() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_modem;
}

bool CSimulatedHardware::CompassPowered() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_compass;
}

std::vector<std::string> CSimulatedHardware::Calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

// --- profile backend ---------------------------------------------------------------------------

CProfileHandheld::CProfileHandheld(const HandheldProfile& profile)
    : m_profile(profile), m_simulated(profile) {}

EModel CProfileHandheld::GetModel() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_profile.model;
}

bool CProfileHandheld::IsInternalReceiverPort(std::wstring_view name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_profile.model != EModel::Desktop && SamePort(name, m_profile.receiverPort);
}

bool CProfileHandheld::IsInternalModemPort(std::wstring_view name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_profile.model != EModel::Desktop && SamePort(name, m_profile.modemPort);
}

bool CProfileHandheld::IsVirtualSerialPort(std::wstring_view name) const {
  const pellard::ustring normalized = NormalizePortName(name);
  if (normalized.compare(0, 11, L"/dev/rfcomm") == 0 && normalized.size() > 11) return true;
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& v : m_profile.virtualPorts) {
    if (SamePort(name, v)) return true;
  }
  return false;
}

CLumoBase& CProfileHandheld::Hardware() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_profile.model == EModel::Desktop) return m_desktop;
  return m_simulated;
}

}  // namespace brackel::detail
