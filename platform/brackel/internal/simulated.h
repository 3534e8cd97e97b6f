// The hardware object of the desktop (every operation raises 50) and the simulated hardware of a
// handheld profile and of the fake, and the backend class both use.
//
// Thread safety: all classes here are safe for concurrent use.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "brackel/fake.h"
#include "brackel/handheld.h"

namespace brackel::detail {

inline constexpr const wchar_t* kCategory = L"Brackel";

class CDesktopHardware final : public CLumoBase {
 public:
  bool Receiver_GetPowerState() override { Unsupported(); }
  void Receiver_SetPowerState(bool, bool) override { Unsupported(); }
  void Receiver_Reset() override { Unsupported(); }
  void Receiver_ClearNVRAM() override { Unsupported(); }
  void Receiver_Restart() override { Unsupported(); }
  bool Modem_GetPowerState() override { Unsupported(); }
  void Modem_SetPowerState(bool) override { Unsupported(); }
  EModemModel Modem_GetModemModel() override { Unsupported(); }
  bool Compass_GetPowerState() override { Unsupported(); }
  void Compass_SetPowerState(bool) override { Unsupported(); }
  void Compass_GetHeading(float&) override { Unsupported(); }
  void Compass_GetTilt(float&, float&) override { Unsupported(); }
  void Compass_Calibrate(bool) override { Unsupported(); }

 private:
  [[noreturn]] static void Unsupported();
};

// Hardware that keeps the states it is given.
class CSimulatedHardware final : public CLumoBase {
 public:
  explicit CSimulatedHardware(const HandheldProfile& profile);

  bool Receiver_GetPowerState() override;
  void Receiver_SetPowerState(bool on, bool wait) override;
  void Receiver_Reset() override;
  void Receiver_ClearNVRAM() override;
  void Receiver_Restart() override;
  bool Modem_GetPowerState() override;
  void Modem_SetPowerState(bool on) override;
  EModemModel Modem_GetModemModel() override;
  bool Compass_GetPowerState() override;
  void Compass_SetPowerState(bool on) override;
  void Compass_GetHeading(float& radians) override;
  void Compass_GetTilt(float& x, float& y) override;
  void Compass_Calibrate(bool start) override;

  // The scripting of the fake.
  void SetModel(EModel model);
  void SetModemModel(EModemModel model);
  void SetFailure(std::uint32_t code);
  void SetGenerator(std::function<test::FakeHandheld::CompassReading(unsigned)> generator);
  void SetCalibration(test::FakeHandheld::Calibration outcome);
  bool IsCalibrating() const;
  bool WaitForCalibration(unsigned guardMs) const;
  bool ReceiverPowered() const;
  bool ModemPowered() const;
  bool CompassPowered() const;
  std::vector<std::string> Calls() const;

 private:
  // Logs the call and raises the scripted failure; with the lock held.
  void Enter(const char* name);
  void RequireModem() const;
  test::FakeHandheld::CompassReading Reading();

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  EModel m_model;
  bool m_receiver;
  bool m_modem = false;
  bool m_compass = false;
  EModemModel m_modemModel;
  std::uint32_t m_failure = 0;
  std::function<test::FakeHandheld::CompassReading(unsigned)> m_generator;
  unsigned m_readings = 0;
  test::FakeHandheld::Calibration m_calibration = test::FakeHandheld::Calibration::Succeed;
  bool m_calibrating = false;
  bool m_endCalibration = false;
  std::vector<std::string> m_calls;
};

// A backend from a profile: its model and ports, and desktop or simulated hardware.
class CProfileHandheld : public IHandheld {
 public:
  explicit CProfileHandheld(const HandheldProfile& profile);

  EModel GetModel() const override;
  bool IsInternalReceiverPort(std::wstring_view name) const override;
  bool IsInternalModemPort(std::wstring_view name) const override;
  bool IsVirtualSerialPort(std::wstring_view name) const override;
  CLumoBase& Hardware() override;

 protected:
  mutable std::mutex m_mutex;
  HandheldProfile m_profile;
  CDesktopHardware m_desktop;
  CSimulatedHardware m_simulated;
};

}  // namespace brackel::detail
