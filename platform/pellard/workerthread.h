// CWorkerThread: a worker thread that its owner starts, tells to stop and joins, in one place.
//
// The owner's stop event is set and the thread awaited. Off the UI thread the join waits for the
// end; on the UI thread, which must never block without bound, it waits at most
// Timeouts::kUiJoinMs and then reports the thread that did not end (CWinException 1460). Such a
// thread stays held: a later StopAndJoin waits for it again. Start hands the thread what it works
// on (keep), and the thread holds it until it ends, so an owner that goes away after a reported
// join leaves the thread nothing freed to touch. Called on the worker itself (its last owner let
// go there), StopAndJoin lets the handle go without waiting.
//
// Thread safety: as CThread: one object must not be started, joined or destroyed on two threads
// at once; IsRunning and the handle may be used from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "pellard/event.h"
#include "pellard/thread.h"

namespace pellard {

class CWorkerThread final : public Waitable {
 public:
  // category: the error category of the reports ("FileCopier").
  explicit CWorkerThread(const wchar_t* category) : m_category(category) {}

  // Runs fn on a new thread that holds keep until fn has returned. Throws as CThread::Start.
  void Start(std::shared_ptr<void> keep, std::function<std::uint32_t()> fn, int priority = THREAD_PRIORITY_NORMAL);
  // Sets stop and waits for the end (see above). 1460 when the UI thread's bound passed, the
  // system's code when the wait failed.
  void StopAndJoin(CEvent& stop);
  // The same with the bound the caller chooses (INFINITE: none, refused on the UI thread).
  void StopAndJoin(CEvent& stop, std::uint32_t timeoutMs);

  bool Exists() const { return m_thread.Exists(); }
  bool IsRunning() const { return m_thread.IsRunning(); }
  WaitHandle GetWaitHandle() const override { return m_thread.GetHandle(); }

 private:
  const wchar_t* m_category;
  CThread m_thread;
};

// The client's pointer to an object whose worker holds it (Start's keep): when the clients' last
// copy goes, stop runs (its errors cannot be reported there and are dropped) and the object is
// let go; a worker that did not end in time frees it when it ends. Without this the object would
// outlive its clients with its worker running.
template <class Face, class T>
std::shared_ptr<Face> ShareStoppable(std::shared_ptr<T> object, void (T::*stop)()) {
  Face* face = object.get();
  return std::shared_ptr<Face>(face, [object = std::move(object), stop](Face*) mutable {
    try {
      ((*object).*stop)();
    } catch (...) {
      // Reported to nobody: the last client has gone.
    }
    object.reset();
  });
}

}  // namespace pellard
