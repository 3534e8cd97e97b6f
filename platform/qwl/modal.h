// Modal loops and exceptions that leave handlers run by the event loop.
//
// Every DoModal runs one ModalLoop; loops nest (a dialog opens a box that opens a file dialog).
// An exception thrown by a handler that the event loop called (an event, a posted message, a
// timer, a control's notification) is caught at that entry point, stored in the innermost loop
// and ends it; the DoModal that ran the loop destroys its window and raises the exception again,
// so it travels outwards through every enclosing DoModal like an ordinary C++ exception. With no
// modal loop running, the error is reported (ReportError) and dropped.
//
// Thread safety: UI thread only, except ModalStackText, which may be read from a watchdog thread.
#pragma once

#include <qwl/wintypes.h>

#include <QEventLoop>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace qwl {

class Window;

class ModalLoop {
 public:
  // owner: the window the loop runs for; describe names it in diagnostics, asked when the loop is
  // made and again when it starts running (the window has its title by then). Either may be null.
  explicit ModalLoop(Window* owner, std::function<std::string()> describe = {});
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  // Runs until End (returns at once when End came first). Returns the end code.
  int Run();
  void End(int code);
  bool Ended() const { return m_ended; }
  bool Running() const { return m_running; }
  int Code() const { return m_code; }
  Window* Owner() const { return m_owner; }

  // The first exception stored while the loop ran (null when none).
  std::exception_ptr Exception() const { return m_exception; }
  void StoreException(std::exception_ptr e);
  // Raises the stored exception, if any.
  void RethrowIfAny() const;

  static ModalLoop* Innermost();
  static std::vector<ModalLoop*> Stack();

 private:
  Window* m_owner;
  std::function<std::string()> m_describe;
  QEventLoop m_loop;
  bool m_ended = false;
  bool m_running = false;
  int m_code = 0;
  std::exception_ptr m_exception;
  std::string m_name;
  friend std::string ModalStackText();
};

// Called when a modal window is about to run its loop (shown, initialised). Tests script the
// dialog from here; null removes the hook.
using ModalHook = std::function<void(Window& window)>;
ModalHook SetModalHook(ModalHook hook);
void RunModalHook(Window& window);

// Handles an exception caught at an event-loop entry point (see above).
void HandleLoopException(std::exception_ptr e);

// Runs f, routing any exception as above. Every entry point from Qt into window code uses it.
template <class F>
void RunGuarded(F&& f) noexcept {
  try {
    f();
  } catch (...) {
    HandleLoopException(std::current_exception());
  }
}

// The running modal windows, innermost last, one per line (for hang reports).
std::string ModalStackText();

}  // namespace qwl
