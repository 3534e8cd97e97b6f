// A modem model for the windows under test: created by the modem factory's test seam, it keeps
// the port, receiver and description it was made for, notes the clock at its creation, counts
// Open and Close, may fail to open (a pellard::CCommException of the modem) or wait in Open as a
// silent module does until Cancel, and confirms its
// command mode while it is open and answers. For the settings exchange it holds a parameter set,
// raises progress (event 1) through the steps given, may block a read until Cancel (then 1223, as
// the modem layer does) or fail an exchange with a code. For the modem sheet it has escape
// functions (a list in the order given, each with its argument template, result, reboot bits, an
// error, and responses that it hands out with event 1 while it runs, each taken before the next),
// may lose its command mode (its calls then raise 21), may have a secondary module with scripted
// switch and close results, and writes every call that changes the device into a journal that
// several modems may share.
//
// Thread safety: UI thread, except Open, which a window's worker runs while the UI thread waits
// for it, GetState and VerifyCommandMode, which a watchdog's thread
// may call at any time, and the exchange (ReadParameters, WriteParameters, Subscribe, GetProgress,
// Cancel, ResetCancel) and the escape functions (EscapeFunction, GetResponses, Respond, Release),
// which a worker and the UI thread share.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pellard/clock.h>
#include <pellard/exception.h>

#include "corvel/IModem.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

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
  int GetType() const override { return type; }
  pellard::ustring GetId() const override { return manufacturer + L"|" + model; }
  pellard::ustring GetManufacturer() const override { return manufacturer; }
  pellard::ustring GetModel() const override { return model; }
  pellard::ustring GetIdentification() const override { return identification; }
  bool IsDetectable() const override { return true; }
  bool HasSecondaryModem() const override { return hasSecondary; }
  std::shared_ptr<corvel::IPort> GetPort() const override { return port; }
  std::shared_ptr<corvel::IReceiver> GetReceiver() const override { return receiver; }
  int GetState() override { return open ? STATE_COMMAND : STATE_CLOSED; }
  void Open() override {
    ++opens;
    Note(L"Open");
    if (openFails)
      throw pellard::CCommException(PELLARD_HERE, L"Modem", L"", L"The modem does not answer.");
    if (openBlocks) WaitForCancel();
    open = true;
  }
  bool Close(bool abandon) override {
    closes.push_back(abandon);
    Note(L"Close");
    open = false;
    return closeResult;
  }
  bool SwitchToPrimary() override {
    Note(L"SwitchToPrimary");
    return switchToPrimaryResult;
  }
  bool SwitchToSecondary() override {
    Note(L"SwitchToSecondary");
    if (switchError) THROW_WIN(L"Modem", *switchError);
    return switchToSecondaryResult;
  }
  bool VerifyCommandMode() override {
    ++verifies;
    return open && answers && !commandModeLost;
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
  std::shared_ptr<corvel::IPropertySet> EscapeFunction(const wchar_t* name,
                                                       const std::shared_ptr<corvel::IPropertySet>& arguments,
                                                       int* reboot) override;
  pellard::ustring GetResponses() override {
    pellard::ustring taken;
    {
      std::lock_guard lock(m_mutex);
      taken.swap(m_responses);
    }
    m_cancel.notify_all();
    return taken;
  }
  // A response of the device, handed out with event 1 (on the calling thread).
  void Respond(const pellard::ustring& text) {
    {
      std::lock_guard lock(m_mutex);
      m_responses += text;
    }
    Signal(EVENT_PROGRESS, false);
  }
  // Lets a function that holds go on.
  void Release() {
    {
      std::lock_guard lock(m_mutex);
      released = true;
    }
    m_cancel.notify_all();
  }
  std::vector<std::wstring> Journal() const {
    std::lock_guard lock(m_mutex);
    return *journal;
  }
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
  int type = 0;  // 0 a radio; GSM and CDMA modems are other types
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
  bool openBlocks = false;  // Open waits for Cancel (a module that does not answer), then raises 1223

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

  // The escape functions, listed in this order.
  struct Function {
    Function(pellard::ustring name, std::shared_ptr<corvel::IPropertySet> arguments = nullptr,
             std::shared_ptr<corvel::IPropertySet> result = nullptr)
        : name(std::move(name)), arguments(std::move(arguments)), result(std::move(result)) {}
    pellard::ustring name;
    std::shared_ptr<corvel::IPropertySet> arguments;  // the template (null: none)
    std::shared_ptr<corvel::IPropertySet> result;
    int rebootBits = 0;                     // or-ed into the caller's reboot flag
    std::optional<std::uint32_t> error;     // the run raises CWinException of this code
    bool comError = false;                  // the run raises pellard::ComError E_FAIL instead
    std::vector<pellard::ustring> responses;
    bool holds = false;                     // after its responses the run waits for Release
  };
  std::vector<Function> functions;
  std::atomic<bool> commandModeLost{false};  // the device left its command mode: calls raise 21
  std::optional<std::uint32_t> templateError;  // asking for an argument template raises this
  // "name(arguments as text)" of every run.
  std::vector<pellard::ustring> runs;
  // The argument set of every run, as it was given.
  std::vector<std::shared_ptr<corvel::IPropertySet>> runArguments;
  std::atomic<bool> holding{false};  // a run waits for Release
  bool released = false;

  // The secondary module and the way back.
  pellard::ustring identification;
  bool hasSecondary = false;
  bool switchToSecondaryResult = true;
  std::optional<std::uint32_t> switchError;
  bool switchToPrimaryResult = true;
  bool closeResult = true;
  // Open, Close and the switches, each as "model.call"; share it to see the order across modems.
  std::shared_ptr<std::vector<std::wstring>> journal = std::make_shared<std::vector<std::wstring>>();

 private:
  void Note(const wchar_t* call) {
    std::lock_guard lock(m_mutex);
    journal->push_back(std::wstring(model) + L"." + call);
  }
  void Signal(int value) {
    progress = value;
    Signal(EVENT_PROGRESS, true);
  }
  void Signal(unsigned event, bool withProgress) {
    const auto value = static_cast<std::uint32_t>(withProgress ? progress.load() : 0);
    std::vector<corvel::INoticePtr> notices;
    {
      std::lock_guard lock(m_mutex);
      for (const auto& n : m_notices)
        if (n.second == event) notices.push_back(n.first);
    }
    for (const auto& n : notices) n->Signal(event, value);
  }
  // Waits (under the lock) until pred holds; the guard only keeps a broken test from hanging.
  template <class Pred>
  void AwaitLocked(std::unique_lock<std::mutex>& lock, Pred pred) {
    m_cancel.wait_for(lock, std::chrono::seconds(30), pred);
  }
  void Exchange(bool blocks) {
    auto cancelledNow = [this] {
      std::lock_guard lock(m_mutex);
      return cancelled;
    };
    if (cancelledNow()) THROW_WIN(L"Modem", 1223);
    const std::size_t half = blocks ? progressSteps.size() / 2 : progressSteps.size();
    for (std::size_t i = 0; i < half; ++i) Signal(progressSteps[i]);
    if (blocks) WaitForCancel();
    if (exchangeError) THROW_WIN(L"Modem", *exchangeError);
    for (std::size_t i = half; i < progressSteps.size(); ++i) Signal(progressSteps[i]);
  }

  // A silent device: waits for Cancel, then raises 1223.
  void WaitForCancel() {
    std::unique_lock lock(m_mutex);
    waitingForCancel = true;
    // The guard only keeps a broken test from hanging; the test ends the wait with Cancel.
    m_cancel.wait_for(lock, std::chrono::seconds(30), [this] { return cancelled; });
    waitingForCancel = false;
    if (cancelled) THROW_WIN(L"Modem", 1223);
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_cancel;
  std::vector<std::pair<corvel::INoticePtr, unsigned>> m_notices;
  pellard::ustring m_responses;  // collected, not yet taken
};

inline std::shared_ptr<corvel::IPropertySet> ScriptedModem::EscapeFunction(
    const wchar_t* name, const std::shared_ptr<corvel::IPropertySet>& arguments, int* reboot) {
  if (commandModeLost) THROW_WIN(L"Modem", 21);
  if (!name) {
    auto list = std::make_shared<corvel::CPropertySet>();
    for (const Function& f : functions) {
      list->Add(std::make_shared<corvel::CProperty>(f.name, corvel::CProperty::ACCESS_READ_ONLY, pellard::VT_EMPTY, 0, 0));
    }
    return list;
  }
  auto found = std::find_if(functions.begin(), functions.end(), [&](const Function& f) { return f.name == name; });
  if (found == functions.end()) THROW_WIN(L"Modem", 1);
  if (!arguments) {
    if (templateError) THROW_WIN(L"Modem", *templateError);
    return found->arguments ? found->arguments->Clone() : nullptr;
  }
  {
    std::lock_guard lock(m_mutex);
    pellard::ustring text;
    try {
      text = arguments->ToString();
    } catch (const pellard::CStdException&) {
      text = L"...";  // a value the text form has no type name for (a byte array)
    }
    runs.push_back(pellard::ustring(name) + L"(" + text + L")");
    runArguments.push_back(arguments->Clone());
  }
  for (const pellard::ustring& response : found->responses) {
    Respond(response);
    std::unique_lock lock(m_mutex);
    AwaitLocked(lock, [this] { return m_responses.empty(); });
  }
  if (found->holds) {
    std::unique_lock lock(m_mutex);
    holding = true;
    AwaitLocked(lock, [this] { return released; });
    holding = false;
    released = false;
  }
  if (found->comError) throw pellard::ComError(PELLARD_HERE, static_cast<pellard::HRESULT>(0x80004005u), L"Unspecified error");
  if (found->error) THROW_WIN(L"Modem", *found->error);
  if (reboot) *reboot |= found->rebootBits;
  return found->result;
}

}  // namespace ferrox::test
