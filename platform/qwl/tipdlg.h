// The wait tip (the wait cursor: waitcursor.h).
//
// CTipDlg shows a small text window over its parent. With a worker it runs the worker on a
// thread and stays modal until the worker returns, the time-out passes (0 and INFINITE mean none)
// or the tip is cancelled (Escape, a tap on its Cancel button, or CancelActive); GetExitCodeThread
// then gives the worker's result, or STILL_ACTIVE (259) when the wait ended first. Without a
// worker it has no button and stays up until the object is destroyed. A tip made on a worker thread is shown and removed by the UI thread.
//
// Thread safety: a CTipDlg without worker may be made and destroyed on any thread; one with a
// worker on the UI thread.
#pragma once

#include <qwl/services.h>
#include <qwl/waitcursor.h>
#include <qwl/wintypes.h>

#include <pellard/event.h>
#include <pellard/thread.h>
#include <pellard/ustring.h>

#include <QIcon>
#include <cstdint>
#include <functional>
#include <memory>

namespace qwl {

class Window;

// Told of every tip shown and removed (tests record them); null to stop.
using TipObserver = std::function<void(const pellard::ustring& text, bool shown)>;
void SetTipObserver(TipObserver observer);

}  // namespace qwl

namespace pellard {

class CTipDlg {
 public:
  using Worker = std::uint32_t (*)(void* argument);

  CTipDlg(qwl::Window* parent, std::wstring_view text, bool flag = false, const QIcon* icon = nullptr,
          Worker worker = nullptr, void* argument = nullptr, std::uint32_t timeoutMs = 0);
  ~CTipDlg();
  CTipDlg(const CTipDlg&) = delete;
  CTipDlg& operator=(const CTipDlg&) = delete;

  // The worker's exit code; STILL_ACTIVE while it runs; 0 without a worker.
  std::uint32_t GetExitCodeThread() const;
  bool IsShown() const;
  // Ends the wait of the innermost tip that waits for a worker (its Cancel).
  static bool CancelActive();

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace pellard
