#include "brackel/fake.h"

#include <mutex>

#include "internal/simulated.h"

namespace brackel::test {

namespace {

class CFakeHandheld final : public FakeHandheld {
 public:
  explicit CFakeHandheld(EModel model) : m_hardware(Profile(model)), m_model(model) {}

  EModel GetModel() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model;
  }
  bool IsInternalReceiverPort(std::wstring_view name) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_receiverPort.empty() && NormalizePortName(name) == NormalizePortName(m_receiverPort);
  }
  bool IsInternalModemPort(std::wstring_view name) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_modemPort.empty() && NormalizePortName(name) == NormalizePortName(m_modemPort);
  }
  bool IsVirtualSerialPort(std::wstring_view name) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    const pellard::ustring n = NormalizePortName(name);
    for (const auto& v : m_virtual) {
      if (n == NormalizePortName(v)) return true;
    }
    return false;
  }
  CLumoBase& Hardware() override { return m_hardware; }

  void SetModel(EModel model) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_model = model;
    }
    m_hardware.SetModel(model);
  }
  void SetInternalPorts(std::wstring_view receiver, std::wstring_view modem) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_receiverPort = receiver;
    m_modemPort = modem;
  }
  void SetVirtualPorts(std::vector<pellard::ustring> names) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_virtual = std::move(names);
  }
  void SetModemModel(CLumoBase::EModemModel model) override { m_hardware.SetModemModel(model); }
  void SetFailure(std::uint32_t code) override { m_hardware.SetFailure(code); }
  void SetCompassGenerator(std::function<CompassReading(unsigned)> generator) override {
    m_hardware.SetGenerator(std::move(generator));
  }
  void SetCalibration(Calibration outcome) override { m_hardware.SetCalibration(outcome); }
  bool IsCalibrating() const override { return m_hardware.IsCalibrating(); }
  bool WaitForCalibration(unsigned guardMs) const override { return m_hardware.WaitForCalibration(guardMs); }
  bool ReceiverPowered() const override { return m_hardware.ReceiverPowered(); }
  bool ModemPowered() const override { return m_hardware.ModemPowered(); }
  bool CompassPowered() const override { return m_hardware.CompassPowered(); }
  std::vector<std::string> Calls() const override { return m_hardware.Calls(); }

 private:
  static HandheldProfile Profile(EModel model) {
    HandheldProfile p;
    p.model = model;
    return p;
  }

  detail::CSimulatedHardware m_hardware;
  mutable std::mutex m_mutex;
  EModel m_model;
  pellard::ustring m_receiverPort;
  pellard::ustring m_modemPort;
  std::vector<pellard::ustring> m_virtual;
};

}  // namespace

std::shared_ptr<FakeHandheld> FakeHandheld::Create(EModel model) {
  return std::make_shared<CFakeHandheld>(model);
}

ScopedFakeHandheld::ScopedFakeHandheld(EModel model)
    : m_fake(FakeHandheld::Create(model)), m_previous(SetHandheld(m_fake)) {}

ScopedFakeHandheld::~ScopedFakeHandheld() {
  SetHandheld(m_previous);
}

}  // namespace brackel::test
