// CEvent: a manual-reset or auto-reset event.
//
// Manual-reset events (stop and cancel events) stay signalled until Reset; auto-reset events
// (notices) release exactly one wait and clear themselves. Names are accepted and ignored: no
// event is shared between processes.
//
// Thread safety: Set, Reset and waits may run on any threads at once. The CEvent object itself
// must outlive calls made on it; hand out GetHandle() to code that may outlive it.
#pragma once

#include "pellard/wait.h"

namespace pellard {

class CEvent final : public Waitable {
 public:
  // A manual-reset event, not signalled.
  CEvent() : CEvent(nullptr, true, false) {}
  CEvent(const void* securityAttributes, bool manualReset, bool initialState, const wchar_t* name = nullptr);
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  void Set() { m_handle.Set(); }
  void Reset() { m_handle.Reset(); }
  // Signalled now? (Does not consume an auto-reset signal; use WaitFor(event, 0) to take it.)
  bool IsSet() const { return m_handle.IsSignalled(); }
  bool IsManualReset() const { return m_manual; }

  const WaitHandle& GetHandle() const { return m_handle; }
  WaitHandle GetWaitHandle() const override { return m_handle; }

 private:
  WaitHandle m_handle;
  bool m_manual;
};

}  // namespace pellard
