// FakeHandheld: a scriptable handheld for the tests of the handheld paths.
//
// Install it with ScopedFakeHandheld (or SetHandheld). It answers the model and port tests as set,
// keeps receiver, modem and compass power, logs every hardware operation, raises a scripted error
// on demand, and has a compass whose readings come from a generator (by default the heading turns
// by 0.01 rad per reading and the tilt follows it) and whose calibration succeeds, fails, or blocks
// until Compass_Calibrate(false) ends it.
//
// Thread safety: every member may be called from any thread (the hardware operations as well).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brackel/handheld.h"

namespace brackel::test {

class FakeHandheld : public IHandheld {
 public:
  struct CompassReading {
    float heading;
    float tiltX;
    float tiltY;
  };
  enum class Calibration { Succeed, Fail, BlockUntilEnded };

  static std::shared_ptr<FakeHandheld> Create(EModel model = EModel::Lumo);

  virtual void SetModel(EModel model) = 0;
  virtual void SetInternalPorts(std::wstring_view receiver, std::wstring_view modem) = 0;
  virtual void SetVirtualPorts(std::vector<pellard::ustring> names) = 0;
  virtual void SetModemModel(CLumoBase::EModemModel model) = 0;
  // Every hardware operation raises CWinException `code` while it is not 0.
  virtual void SetFailure(std::uint32_t code) = 0;
  // Readings: the generator gets the number of the reading (0, 1, ...).
  virtual void SetCompassGenerator(std::function<CompassReading(unsigned)> generator) = 0;
  virtual void SetCalibration(Calibration outcome) = 0;
  // True while a Compass_Calibrate(true) is running.
  virtual bool IsCalibrating() const = 0;
  // Waits until a calibration runs; false when none starts within guardMs of real time (a hang
  // guard only).
  virtual bool WaitForCalibration(unsigned guardMs = 10000) const = 0;

  virtual bool ReceiverPowered() const = 0;
  virtual bool ModemPowered() const = 0;
  virtual bool CompassPowered() const = 0;
  // The hardware operations called, by name ("Receiver_Reset", ...), in order.
  virtual std::vector<std::string> Calls() const = 0;
};

// Installs a fake for its lifetime and restores the previous backend after.
class ScopedFakeHandheld {
 public:
  explicit ScopedFakeHandheld(EModel model = EModel::Lumo);
  ~ScopedFakeHandheld();
  ScopedFakeHandheld(const ScopedFakeHandheld&) = delete;
  ScopedFakeHandheld& operator=(const ScopedFakeHandheld&) = delete;

  FakeHandheld& operator*() const { return *m_fake; }
  FakeHandheld* operator->() const { return m_fake.get(); }
  const std::shared_ptr<FakeHandheld>& Get() const { return m_fake; }

 private:
  std::shared_ptr<FakeHandheld> m_fake;
  std::shared_ptr<IHandheld> m_previous;
};

}  // namespace brackel::test
