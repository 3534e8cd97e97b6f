// A modem model for the windows under test: created by the modem factory's test seam, it keeps
// the port, receiver and description it was made for, notes the clock at its creation, counts
// Open and Close, may fail to open (a pellard::CCommException of the modem), and confirms its
// command mode while it is open and answers. For the settings exchange it holds a parameter set,
// raises progress (event 1) through the steps given, may block a read until Cancel (then 1223, as
// the modem layer does) or fail an exchange with a code.
//
// Thread safety: UI thread, except GetState and VerifyCommandMode, which a watchdog's thread
// may call at any time, and the exchange (ReadParameters, WriteParameters, Subscribe, GetProgress,
// Cancel, ResetCancel), which a worker and the UI thread share.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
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

  bool Subscribe(const corvel::INoticePtr& notice, unsigned event) override {
    std::lock_guard lock(m_mutex);
    m_notices.emplace_back(notice, event);
    return true;
  }
  bool Unsubscribe(const corvel::INoticePtr& notice, unsigned event) override {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_notices, [&](const auto& n) { return n.first == notice && (event == 0 || n.second == event); });
    return true;
  }
  std::size_t Subscribers() const {
    std::lock_guard lock(m_mutex);
    return m_notices.size();
  }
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
  std::shared_ptr<corvel::IPropertySet> ReadParameters() override {
    ++reads;
    Exchange(readBlocks);
    return parameters;
  }
  void WriteParameters(const std::shared_ptr<corvel::IPropertySet>& set) override {
    ++writes;
    Exchange(false);
    std::lock_guard lock(m_mutex);
    written.push_back(set ? set->ToString() : pellard::ustring());
  }
  std::shared_ptr<corvel::IPropertySet> EscapeFunction(const wchar_t*, const std::shared_ptr<corvel::IPropertySet>&,
                                                       int*) override {
    return nullptr;
  }
  pellard::ustring GetResponses() override { return {}; }
  int GetProgress() const override { return progress; }
  void Cancel() override {
    {
      std::lock_guard lock(m_mutex);
      cancelled = true;
      ++cancels;
    }
    m_cancel.notify_all();
  }
  void ResetCancel() override {
    std::lock_guard lock(m_mutex);
    cancelled = false;
    ++resetCancels;
  }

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

  // The settings exchange.
  std::shared_ptr<corvel::IPropertySet> parameters;
  std::vector<int> progressSteps{0, 25, 50, 75, 100};
  bool readBlocks = false;                     // a read waits for Cancel, then raises 1223
  std::optional<std::uint32_t> exchangeError;  // an exchange raises CWinException of this code
  std::atomic<int> reads{0}, writes{0}, progress{0};
  int cancels = 0, resetCancels = 0;           // under the lock while a worker runs
  bool cancelled = false;
  std::vector<pellard::ustring> written;       // the text form of each set written
  // Set once a blocked read waits for Cancel, so a test presses Cancel only then.
  std::atomic<bool> waitingForCancel{false};

 private:
  void Signal(int value) {
    progress = value;
    std::vector<corvel::INoticePtr> notices;
    {
      std::lock_guard lock(m_mutex);
      for (const auto& n : m_notices)
        if (n.second == EVENT_PROGRESS) notices.push_back(n.first);
    }
    for (const auto& n : notices) n->Signal(EVENT_PROGRESS, static_cast<std::uint32_t>(value));
  }
  void Exchange(bool blocks) {
    auto cancelledNow = [this] {
      std::lock_guard lock(m_mutex);
      return cancelled;
    };
    if (cancelledNow()) THROW_WIN(L"Modem", 1223);
    const std::size_t half = blocks ? progressSteps.size() / 2 : progressSteps.size();
    for (std::size_t i = 0; i < half; ++i) Signal(progressSteps[i]);
    if (blocks) {
      std::unique_lock lock(m_mutex);
      waitingForCancel = true;
      // The guard only keeps a broken test from hanging; the test ends the wait with Cancel.
      m_cancel.wait_for(lock, std::chrono::seconds(30), [this] { return cancelled; });
      waitingForCancel = false;
      if (cancelled) THROW_WIN(L"Modem", 1223);
    }
    if (exchangeError) THROW_WIN(L"Modem", *exchangeError);
    for (std::size_t i = half; i < progressSteps.size(); ++i) Signal(progressSteps[i]);
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_cancel;
  std::vector<std::pair<corvel::INoticePtr, unsigned>> m_notices;
};

}  // namespace ferrox::test
