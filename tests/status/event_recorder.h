// A notice that records the events it is signalled with, for checking a listener's events.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "corvel/INotifier.h"

namespace ferrox::test {

class EventRecorder : public corvel::INotice {
 public:
  void Signal(unsigned event, std::uint32_t) override {
    std::lock_guard lock(m_mutex);
    m_events.push_back(event);
  }
  // The events so far; clears the record.
  std::vector<unsigned> Take() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_events, {});
  }

  // Subscribes a new notice for events 1, 2 and 3 of the source.
  static std::shared_ptr<EventRecorder> On(corvel::INotifier& source) {
    auto n = std::make_shared<EventRecorder>();
    for (unsigned e : {1u, 2u, 3u}) source.Subscribe(n, e);
    return n;
  }

 private:
  std::mutex m_mutex;
  std::vector<unsigned> m_events;
};

}  // namespace ferrox::test
