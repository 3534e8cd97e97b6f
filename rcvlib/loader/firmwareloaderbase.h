// CFirmwareLoaderBase: what every firmware loader shares, of receivers and of modems alike: the
// progress pair, the stored error, the stop event, the thread and the events around it. Progress
// and failure notices go out with the lock released, so a subscriber may read the progress from
// its handler and no subscriber can hold up a caller of GetProgress.
//
// Thread safety: the object lock guards the progress pair and the stored error; Start, Stop and
// the getters may be called from any thread, the load itself runs on the loader thread.
#pragma once

#include <cstdint>

#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/lock.h"
#include "pellard/workerthread.h"
#include "rcvlib/notifier/notifier.h"
#include "corvel/IFirmwareLoader.h"

namespace corvel {

class CFirmwareLoaderBase : public IFirmwareLoader,
                            public pellard::CMultiThreadObject<pellard::CCriticalSection>,
                            public std::enable_shared_from_this<CFirmwareLoaderBase> {
 public:
  ~CFirmwareLoaderBase() override;

  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Unsubscribe(notice, event);
  }
  void Start() override;
  void Stop() override;
  bool IsRunning() override;
  void RethrowError() override;
  unsigned GetProgress(unsigned& percent) override;

 protected:
  explicit CFirmwareLoaderBase(int priority) : m_priority(priority) {}

  // The load, on the loader thread; raises on failure.
  virtual void Run() = 0;
  // Sends event 1 when the pair changes.
  void SetProgress(unsigned stage, unsigned percent);
  // 1223 when Stop was asked.
  void ThrowIfStopped() const;

  pellard::CEvent m_stopEvent{nullptr, true, false};
  CNotifier m_notifier;

 private:
  void Thread();

  const int m_priority;
  unsigned m_stage = 0;
  unsigned m_percent = 0;
  pellard::ExceptionPtr m_error;
  pellard::CWorkerThread m_thread{L"FirmwareLoader"};
};

}  // namespace corvel
