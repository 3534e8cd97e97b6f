// A modem model for the windows under test: created by the modem factory's test seam, it keeps
// the port, receiver and description it was made for, notes the clock at its creation, counts
// Open and Close, may fail to open (a pellard::CCommException of the modem), and confirms its
// command mode while it is open and answers.
//
// Thread safety: UI thread, except GetState and VerifyCommandMode, which a watchdog's thread
// may call at any time.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <pellard/clock.h>
#include <pellard/exception.h>

#include "corvel/IModem.h"

namespace ferrox::test {

class ScriptedModem : public corvel::IModem {
 public:
  ScriptedModem(pellard::ustring manufacturer, pellard::ustring model, std::shared_ptr<corvel::IPort> port = nullptr,
                std::shared_ptr<corvel::IReceiver> receiver = nullptr,
                std::shared_ptr<const corvel::IDeviceDescription> description = nullptr)
      : manufacturer(std::move(manufacturer)),
        model(std::move(model)),
        port(std::move(port)),
        receiver(std::move(receiver)),
        description(std::move(description)),
        createdAtMs(pellard::GetClock()->NowMs()) {}

  bool Subscribe(const corvel::INoticePtr&, unsigned) override { return true; }
  bool Unsubscribe(const corvel::INoticePtr&, unsigned) override { return true; }
  std::shared_ptr<const corvel::IDeviceDescription> GetDeviceDescription() const override { return description; }
  int GetType() const override { return 0; }
  pellard::ustring GetId() const override { return manufacturer + L"|" + model; }
  pellard::ustring GetManufacturer() const override { return manufacturer; }
  pellard::ustring GetModel() const override { return model; }
  pellard::ustring GetIdentification() const override { return {}; }
  bool IsDetectable() const override { return true; }
  bool HasSecondaryModem() const override { return false; }
  std::shared_ptr<corvel::IPort> GetPort() const override { return port; }
  std::shared_ptr<corvel::IReceiver> GetReceiver() const override { return receiver; }
  int GetState() override { return open ? STATE_COMMAND : STATE_CLOSED; }
  void Open() override {
    ++opens;
    if (openFails)
      throw pellard::CCommException(PELLARD_HERE, L"Modem", L"", L"The modem does not answer.");
    open = true;
  }
  bool Close(bool abandon) override {
    closes.push_back(abandon);
    open = false;
    return true;
  }
  bool SwitchToPrimary() override { return true; }
  bool SwitchToSecondary() override { return true; }
  bool VerifyCommandMode() override {
    ++verifies;
    return open && answers;
  }
  std::shared_ptr<corvel::IPropertySet> ReadParameters() override { return nullptr; }
  void WriteParameters(const std::shared_ptr<corvel::IPropertySet>&) override {}
  std::shared_ptr<corvel::IPropertySet> EscapeFunction(const wchar_t*, const std::shared_ptr<corvel::IPropertySet>&,
                                                       int*) override {
    return nullptr;
  }
  pellard::ustring GetResponses() override { return {}; }
  int GetProgress() const override { return 0; }
  void Cancel() override {}
  void ResetCancel() override {}

  pellard::ustring manufacturer, model;
  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<const corvel::IDeviceDescription> description;
  std::uint64_t createdAtMs;
  int opens = 0;
  std::vector<bool> closes;
  std::atomic<bool> open{false};
  std::atomic<bool> answers{true};  // false: the device stopped answering in command mode
  std::atomic<int> verifies{0};
  bool openFails = false;
};

}  // namespace ferrox::test
