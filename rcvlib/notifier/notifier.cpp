#include "rcvlib/notifier/notifier.h"

#include <algorithm>
#include <array>
#include <exception>

namespace corvel {

bool CNotifier::Subscribe(const INoticePtr& notice, unsigned event) {
  if (!notice || event == 0) return false;
  std::lock_guard<std::mutex> lock(m_listMutex);
  for (const auto& s : m_subscriptions) {
    if (s.first == notice && s.second == event) return false;
  }
  m_subscriptions.emplace_back(notice, event);
  return true;
}

bool CNotifier::Unsubscribe(const INoticePtr& notice, unsigned event) {
  std::vector<std::pair<INoticePtr, unsigned>> removed;  // released after the mutex
  std::lock_guard<std::mutex> lock(m_listMutex);
  auto matches = [&](const std::pair<INoticePtr, unsigned>& s) {
    if (!notice) return event == 0;
    return s.first == notice && (event == 0 || s.second == event);
  };
  auto it = std::stable_partition(m_subscriptions.begin(), m_subscriptions.end(),
                                  [&](const auto& s) { return !matches(s); });
  if (it == m_subscriptions.end()) return false;
  removed.assign(std::make_move_iterator(it), std::make_move_iterator(m_subscriptions.end()));
  m_subscriptions.erase(it, m_subscriptions.end());
  return true;
}

unsigned CNotifier::Notify(unsigned event, std::uint32_t code) const {
  // An event has a few subscribers as a rule: those are copied in place, more go to the heap, so
  // the many events of a link do not allocate each time.
  constexpr std::size_t kInPlace = 8;
  std::array<INoticePtr, kInPlace> few;
  std::vector<INoticePtr> many;
  std::size_t count = 0;
  {
    std::lock_guard<std::mutex> lock(m_listMutex);
    for (const auto& s : m_subscriptions) {
      if (s.second != event) continue;
      if (count < kInPlace) {
        few[count] = s.first;
      } else {
        if (many.empty()) many.assign(few.begin(), few.end());
        many.push_back(s.first);
      }
      ++count;
    }
  }
  const INoticePtr* const targets = count > kInPlace ? many.data() : few.data();
  unsigned delivered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const INoticePtr& notice = targets[i];
    try {
      notice->Signal(event, code);
      ++delivered;
    } catch (const std::exception&) {
      // One failing subscriber must not keep the event from the others.
    }
  }
  return delivered;
}

bool CNotifier::HasSubscribers(unsigned event) const {
  std::lock_guard<std::mutex> lock(m_listMutex);
  return std::any_of(m_subscriptions.begin(), m_subscriptions.end(),
                     [event](const auto& s) { return s.second == event; });
}

}  // namespace corvel
