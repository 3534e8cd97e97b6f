// Running a firmware loader to its end on virtual time, and the record of its progress.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "corvel/IFirmwareLoader.h"
#include "corvel/INotice.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "support/auto_clock.h"

namespace ferrox::test {

// Every progress change of a loader, with the virtual time it came at.
class ProgressLog final : public corvel::INotice {
 public:
  struct Entry {
    unsigned stage;
    unsigned percent;
    std::uint64_t at;
  };
  ProgressLog(corvel::IFirmwareLoader& loader, AutoClock& clock) : m_loader(loader), m_clock(clock) {}
  void Signal(unsigned event, std::uint32_t) override {
    if (event != corvel::IFirmwareLoader::EVENT_PROGRESS) return;
    unsigned percent = 0;
    const unsigned stage = m_loader.GetProgress(percent);
    std::lock_guard<std::mutex> g(m_mutex);
    m_entries.push_back({stage, percent, m_clock.NowMs()});
  }
  std::vector<Entry> Entries() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_entries;
  }
  // The (stage, percent) pairs in order.
  std::vector<std::pair<unsigned, unsigned>> Pairs() const {
    std::vector<std::pair<unsigned, unsigned>> pairs;
    for (const Entry& e : Entries()) pairs.emplace_back(e.stage, e.percent);
    return pairs;
  }
  // The stages in the order they first appeared.
  std::vector<unsigned> Stages() const {
    std::vector<unsigned> stages;
    for (const Entry& e : Entries()) {
      if (stages.empty() || stages.back() != e.stage) stages.push_back(e.stage);
    }
    return stages;
  }
  // True when the stage never goes back and the percentage never falls within a stage.
  bool Monotone() const {
    const std::vector<Entry> entries = Entries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (entries[i].stage < entries[i - 1].stage) return false;
      if (entries[i].stage == entries[i - 1].stage && entries[i].percent < entries[i - 1].percent) return false;
    }
    return true;
  }

 private:
  corvel::IFirmwareLoader& m_loader;
  AutoClock& m_clock;
  mutable std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

// Runs the loader to its end; returns the error code it stored (0 when it succeeded; the loader
// exception's code, or a CWinException's); pyrelo tells which of the two it was.
template <class LoaderException>
std::uint32_t RunLoaderAs(corvel::IFirmwareLoader& loader, AutoClock& clock, bool* pyrelo = nullptr) {
  auto ended = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  loader.Subscribe(ended, corvel::IFirmwareLoader::EVENT_THREAD_ENDED);
  clock.RegisterThisThread();
  loader.Start();
  pellard::WaitFor(*ended, pellard::INFINITE);
  loader.Unsubscribe(ended, 0);
  clock.Idle([&] { loader.Stop(); });
  if (pyrelo) *pyrelo = false;
  try {
    loader.RethrowError();
  } catch (const LoaderException& e) {
    if (pyrelo) *pyrelo = true;
    return e.GetCode();
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

}  // namespace ferrox::test
