// The notices of a detector's run, each event 1 with the rate of its try ("rate" behind a
// receiver, else "BaudRate"), 0 without one, and whether the result named a model then; and a run
// to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "corvel/IModemDetector.h"
#include "pellard/variant.h"
#include "pellard/wait.h"

namespace ferrox::test {

class RunLog : public corvel::INotice {
 public:
  struct Entry {
    unsigned event;
    std::uint32_t rate;
    bool hit;
  };
  void Bind(corvel::IModemDetector* detector) { m_detector = detector; }
  void Signal(unsigned event, std::uint32_t) override {
    Entry e{event, 0, false};
    if (event == 1) {
      const auto result = m_detector->GetResults();
      pellard::Variant v;
      const auto device = result->GetDevicePortSettings();
      const auto host = result->GetPortSettings();
      if (device && device->GetValueById(L"rate", &v)) {
        e.rate = v.ulVal();
      } else if (host && host->GetValueById(L"BaudRate", &v)) {
        e.rate = v.ulVal();
      }
      e.hit = result->GetDeviceInfo() && result->GetDeviceInfo()->GetItemById(L"UID");
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(e);
  }
  std::vector<Entry> Entries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
  }

 private:
  corvel::IModemDetector* m_detector = nullptr;
  std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

// Runs the detector to its end: waits for its event 8 at most guardMs (INFINITE on a test clock;
// a hang guard of real time for a program started as a process), then stops it inside idle (a
// test clock's Idle).
inline std::vector<RunLog::Entry> RunDetector(const std::shared_ptr<corvel::IModemDetector>& d, std::uint32_t guardMs,
                                              const std::function<void(const std::function<void()>&)>& idle) {
  auto log = std::make_shared<RunLog>();
  log->Bind(d.get());
  auto done = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  for (unsigned e : {1u, 8u, 9u}) d->Subscribe(log, e);
  d->Subscribe(done, 8);
  d->Start();
  pellard::WaitAny({done.get()}, guardMs);
  idle([&] { d->Stop(); });
  return log->Entries();
}

}  // namespace ferrox::test
