// ReportedStates: the states a simulated NTRIP client or server reported, in order, with the last
// error text, and a guarded wait for the one a test expects.
//
// Thread safety: the reporter may be called from any thread; the readers lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "pellard/ustring.h"

namespace ferrox::test {

class ReportedStates {
 public:
  std::function<void(const std::wstring& state, const std::wstring& error)> Reporter() {
    return [this](const std::wstring& state, const std::wstring& error) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_states.push_back(pellard::ustring(state).toUtf8());
      m_error = pellard::ustring(error).toUtf8();
      m_changed.notify_all();
    };
  }
  bool WaitFor(const std::string& state) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(10),
                              [&] { return !m_states.empty() && m_states.back() == state; });
  }
  std::vector<std::string> All() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_states;
  }
  std::string Error() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::string> m_states;
  std::string m_error;
};

}  // namespace ferrox::test
