// The common part of the locators: the subscriber list, the queue of found addresses and the
// worker that runs one search at a time (events 1 per address, 8 at the end of every search).
//
// A locator derives from CLocatorBase and implements Search, which reports each address with
// Found and returns when it is done, when Stopping() turns true, or when the deadline passes
// (Pause waits on pellard's clock and ends early on Stop).
//
// Thread safety: as IPortLocator. Search runs on the worker thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "corvel/IPortLocator.h"
#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/workerthread.h"
#include "rcvlib/notifier/notifier.h"

namespace corvel::detail {

class CLocatorBase : public IPortLocator {
 public:
  ~CLocatorBase() override;

  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Unsubscribe(notice, event);
  }
  int GetType() const override { return m_type; }
  void Start(int timeoutMs, unsigned options) override;
  void Stop() override;
  bool IsRunning() const override;
  bool GetNext(std::shared_ptr<const IPortAddr>& out) override;

 protected:
  explicit CLocatorBase(int type) : m_type(type) {}

  // One search. deadlineMs is on pellard's clock (kNeverMs: none).
  virtual void Search(std::uint64_t deadlineMs, unsigned options) = 0;
  std::uint32_t Run() override;

  void Found(std::shared_ptr<const IPortAddr> address);
  bool Stopping() const { return m_stop.IsSet(); }
  // Waits ms on pellard's clock; false when Stop ended the wait.
  bool Pause(std::uint32_t ms);
  // Destructors of derived classes call this first, so no search runs on a half-destroyed object:
  // unlike Stop it waits for the end however long the search takes to see the stop.
  void StopAndJoin();

 private:
  const int m_type;
  CNotifier m_notifier;
  mutable std::mutex m_mutex;
  std::deque<std::shared_ptr<const IPortAddr>> m_queue;
  std::mutex m_runMutex;  // serialises Start and Stop
  pellard::CWorkerThread m_worker{L"PortLocator"};
  bool m_running = false;
  pellard::CEvent m_stop{nullptr, true, false};
  std::uint64_t m_deadline = pellard::kNeverMs;
  unsigned m_options = 0;
};

}  // namespace corvel::detail
