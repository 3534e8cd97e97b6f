// CPortNotices: the port's notices one operation waits on, subscribed for the operation's life and
// unsubscribed in every case.
//
// Thread safety: one thread owns the object; the port signals the notices from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <memory>

#include "corvel/INotice.h"
#include "corvel/IPort.h"

namespace corvel {

template <std::size_t N>
class CPortNotices {
 public:
  // One auto-reset notice per event, in that order.
  CPortNotices(IPort& port, const std::array<unsigned, N>& events) : m_port(port) {
    for (std::size_t i = 0; i < N; ++i) {
      m_notices[i] = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
      m_port.Subscribe(m_notices[i], events[i]);
    }
  }
  ~CPortNotices() {
    for (const auto& notice : m_notices) {
      try {
        m_port.Unsubscribe(notice, 0);
      } catch (const std::exception&) {
        // A port that fails to drop a notice leaves it signalled in vain; nothing waits on it.
      }
    }
  }
  CPortNotices(const CPortNotices&) = delete;
  CPortNotices& operator=(const CPortNotices&) = delete;

  pellard::Waitable* Notice(std::size_t i) const { return m_notices[i].get(); }

 private:
  IPort& m_port;
  std::array<std::shared_ptr<INoticeOverlapped>, N> m_notices;
};

}  // namespace corvel
