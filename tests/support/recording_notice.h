// A notice that records every signal, in order, from any thread: a test can take what came, or
// wait for a count of signals with a real-time hang guard (the manual clock does not move on its
// own). Overlapped, so it also serves where a command's completion is waited on by handle.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/INotifier.h"
#include "pellard/wait.h"

namespace ferrox::test {

// How long a test waits for something that must happen before it calls the code broken. A passing
// test never waits this long.
inline constexpr unsigned kGuardMs = 10000;

class RecordingNotice : public corvel::INoticeOverlapped {
 public:
  RecordingNotice() : m_handle(pellard::WaitHandle::Create(false, false)) {}

  // A new notice subscribed to the given events of the source.
  static std::shared_ptr<RecordingNotice> On(corvel::INotifier& source,
                                             std::initializer_list<unsigned> events = {1u, 2u, 3u}) {
    auto n = std::make_shared<RecordingNotice>();
    for (unsigned e : events) source.Subscribe(n, e);
    return n;
  }

  void Signal(unsigned event, std::uint32_t code) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_events.push_back(event);
      m_codes.push_back(code);
    }
    m_handle.Set();
    m_changed.notify_all();
  }
  Record GetRecord() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Record{m_events.empty() ? 0u : m_events.back(), m_codes.empty() ? 0u : m_codes.back(), m_handle};
  }
  std::uint32_t GetCode() const override { return GetRecord().code; }
  const pellard::WaitHandle& GetHandle() const override { return m_handle; }
  void Reset() override { m_handle.Reset(); }
  pellard::WaitHandle GetWaitHandle() const override { return m_handle; }

  // Blocks until at least count signals arrived; false when the guard ran out.
  bool WaitFor(std::size_t count, unsigned guardMs = kGuardMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(guardMs),
                              [&] { return m_events.size() >= count; });
  }
  std::vector<unsigned> Events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }
  std::vector<std::uint32_t> Codes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codes;
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events.size();
  }
  // The events so far; clears the record (events and codes).
  std::vector<unsigned> Take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codes.clear();
    return std::exchange(m_events, {});
  }

 private:
  pellard::WaitHandle m_handle;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  std::vector<unsigned> m_events;
  std::vector<std::uint32_t> m_codes;
};

}  // namespace ferrox::test
