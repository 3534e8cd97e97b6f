// A receiver detector that plays a script: Start signals the script's events in order, each after
// taking its step's result or error as the detector's state, so GetResult answers as a real
// detector's would once those events were signalled. Stop records the call and may fail as a
// bounded wait does (1460).
//
// Thread safety: UI thread only (the dialog under test calls it there; notices post messages).
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <pellard/exception.h>

#include "corvel/IPropertySet.h"
#include "corvel/IReceiverDetector.h"

namespace corvelui::testing {

struct DetectorStep {
  unsigned event;
  std::shared_ptr<const corvel::IDeviceDescription> result;  // taken when error is empty
  pellard::ExceptionPtr error;
  bool foreignError = false;  // GetResult throws something that is no CStdException
};

inline std::shared_ptr<const corvel::IDeviceDescription> Description(const wchar_t* info, const wchar_t* port,
                                                                     const wchar_t* devicePort = L"",
                                                                     corvel::IDeviceDescription::EClassOfDevice deviceClass =
                                                                         corvel::IDeviceDescription::CLASS_RECEIVER) {
  return corvel::IDeviceDescription::CreateInstance(deviceClass,
                                                    corvel::IPropertySet::CreateInstance(info),
                                                    corvel::IPropertySet::CreateInstance(port),
                                                    corvel::IPropertySet::CreateInstance(devicePort));
}

inline pellard::ExceptionPtr NotDetected() {
  return pellard::CCommException(PELLARD_HERE, L"Receiver", L"", L"The receiver cannot be detected.").Clone();
}

// The script and the state it leaves, shared by the receiver and the modem detector.
class DetectorScript {
 public:
  explicit DetectorScript(std::vector<DetectorStep> script) : m_script(std::move(script)) {}

  void Subscribe(const corvel::INoticePtr& notice, unsigned event) { m_notices[event].push_back(notice); }
  void Play() {
    for (const auto& step : m_script) {
      m_foreign = step.foreignError;
      if (step.error) {
        m_error = step.error;
      } else if (step.result) {
        m_result = step.result;
      }
      for (const auto& notice : m_notices[step.event]) notice->Signal(step.event, 0);
    }
  }
  std::shared_ptr<const corvel::IDeviceDescription> Result() const {
    if (m_foreign) throw std::runtime_error("outside the detector's errors");
    if (m_error) m_error->Throw();
    return m_result;
  }

 private:
  std::vector<DetectorStep> m_script;
  std::map<unsigned, std::vector<corvel::INoticePtr>> m_notices;
  std::shared_ptr<const corvel::IDeviceDescription> m_result;
  pellard::ExceptionPtr m_error;
  bool m_foreign = false;
};

class ScriptedDetector : public corvel::IReceiverDetector {
 public:
  explicit ScriptedDetector(std::vector<DetectorStep> script) : m_script(std::move(script)) {}

  bool Subscribe(const corvel::INoticePtr& notice, unsigned event) override {
    m_script.Subscribe(notice, event);
    return true;
  }
  bool Unsubscribe(const corvel::INoticePtr&, unsigned) override { return true; }
  void Start(bool, bool, unsigned) override {
    ++starts;
    m_script.Play();
  }
  void Stop() override {
    ++stops;
    if (stopFails) THROW_WIN(L"ReceiverDetector", 1460);
  }
  void SetPassThroughEscape(const wchar_t*) override {}
  bool IsRunning() const override { return starts > stops; }
  std::shared_ptr<const corvel::IDeviceDescription> GetResult() const override { return m_script.Result(); }

  int starts = 0;
  int stops = 0;
  bool stopFails = false;

 private:
  DetectorScript m_script;
};

}  // namespace corvelui::testing
