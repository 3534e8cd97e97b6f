// A modem detector that plays a script as ScriptedDetector does, and notes the clock when it is
// stopped (the detecting window stops it as it goes).
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>

#include <pellard/clock.h>

#include "corvel/IModemDetector.h"
#include "support_windows/scripted_detector.h"

namespace corvelui::testing {

class ScriptedModemDetector : public corvel::IModemDetector {
 public:
  explicit ScriptedModemDetector(std::vector<DetectorStep> script) : m_script(std::move(script)) {}

  bool Subscribe(const corvel::INoticePtr& notice, unsigned event) override {
    m_script.Subscribe(notice, event);
    return true;
  }
  bool Unsubscribe(const corvel::INoticePtr&, unsigned) override { return true; }
  bool Start() override {
    ++starts;
    m_script.Play();
    return true;
  }
  void Stop() override {
    ++stops;
    stoppedAtMs = pellard::GetClock()->NowMs();
  }
  bool IsRunning() const override { return starts > stops; }
  std::shared_ptr<const corvel::IDeviceDescription> GetResults() const override { return m_script.Result(); }

  int starts = 0;
  int stops = 0;
  std::uint64_t stoppedAtMs = 0;

 private:
  DetectorScript m_script;
};

}  // namespace corvelui::testing
