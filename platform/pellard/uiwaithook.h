// The UI thread's reply waits. A core part that has to wait on the UI thread for an answer (a
// receiver's reply) waits through UiWaitUntil; the window layer installs a hook that runs such a
// wait on a helper while the UI thread repaints under the wait cursor, so a slow or silent
// device never freezes the windows. Without a hook, and on any other thread, it is WaitUntil.
//
// A helper that waits on the UI thread's behalf marks itself with CUiWaitHelper: what it does for
// the UI thread counts as the UI thread's (see opening.h).
//
// Thread safety: SetUiWaitHook at start-up; UiWaitUntil on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "pellard/wait.h"

namespace pellard {

// Waits for the first of objects until deadlineMs (as WaitUntil) while the UI thread stays alive.
using UiWaitHook = std::function<std::uint32_t(std::span<Waitable* const> objects, std::uint64_t deadlineMs)>;
void SetUiWaitHook(UiWaitHook hook);

// WaitUntil, through the hook on the UI thread. A debug build refuses a wait without limit on the
// UI thread (WAIT_FAILED, last error 1359) whatever the objects' state; an object signalled
// already ends the wait at once without the hook.
std::uint32_t UiWaitUntil(std::span<Waitable* const> objects, std::uint64_t deadlineMs);

// For its lifetime the current thread works for the UI thread, which waits for it.
class CUiWaitHelper {
 public:
  CUiWaitHelper();
  ~CUiWaitHelper();
  CUiWaitHelper(const CUiWaitHelper&) = delete;
  CUiWaitHelper& operator=(const CUiWaitHelper&) = delete;

 private:
  bool m_was;
};

// The UI thread, or a helper working for it now.
bool ActsForUiThread();

}  // namespace pellard
