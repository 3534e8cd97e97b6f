// The two notices clients subscribe to sources: one posts a window message, one sets a waitable
// event.
//
// Thread safety: both accept Signal from any thread and never block in it; their getters may be
// called from any thread.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/INotifier.h"
#include "pellard/message.h"
#include "pellard/wait.h"

namespace corvel {

// Posts `message` to a window each time its source fires, with wParam = event | code << 16 (the
// event number in the low word, the notice's 16-bit code in the high word) and lParam = the value
// the source attached to the signal. One post per signal, except while the same post (event, code
// and value) still waits in the window's queue: the window takes all there is on the one it
// handles. The window handles it on its own thread. A post to a window that is gone is dropped.
class INoticeMsg : public INotice {
 public:
  virtual pellard::HWND GetWindow() const = 0;
  virtual pellard::UINT GetMessage() const = 0;
  virtual std::uint16_t GetCode() const = 0;

  static std::shared_ptr<INoticeMsg> CreateInstance(pellard::HWND window, pellard::UINT message,
                                                    std::uint16_t code = 0);
  // The wParam a signal of `event` posts.
  static constexpr pellard::WPARAM PackWParam(unsigned event, std::uint16_t code) {
    return static_cast<pellard::WPARAM>((event & 0xFFFFu) | (static_cast<std::uint32_t>(code) << 16));
  }
};

// Records the code of each signal and sets its event. The event is waitable in pellard::WaitAny
// (the notice itself is a Waitable), so a client waits for several sources in one call.
class INoticeOverlapped : public INotice, public pellard::Waitable {
 public:
  struct Options {
    bool manualReset = false;
    bool initialState = false;
  };
  // What the last signal left: the event number, the source's code and the event handle.
  struct Record {
    unsigned event = 0;
    std::uint32_t code = 0;
    pellard::WaitHandle handle;
  };

  virtual Record GetRecord() const = 0;
  // The code of the last signal (0 before any).
  virtual std::uint32_t GetCode() const = 0;
  virtual const pellard::WaitHandle& GetHandle() const = 0;
  // Clears the event (a manual-reset notice stays signalled until then).
  virtual void Reset() = 0;

  // Auto reset and not signalled unless the options say otherwise.
  static std::shared_ptr<INoticeOverlapped> CreateInstance(Options options);
  static std::shared_ptr<INoticeOverlapped> CreateInstance() { return CreateInstance(Options{}); }
  // The argument orders callers use, (security attributes, manual reset, initial state, name) and
  // (name, manual reset, initial state, window), share their middle pair; the outer arguments
  // (security attributes, names, windows) are accepted and ignored.
  static std::shared_ptr<INoticeOverlapped> CreateInstance(const void* first, bool manualReset,
                                                           bool initialState, const void* last = nullptr) {
    (void)first;
    (void)last;
    return CreateInstance(Options{manualReset, initialState});
  }
};

using INoticeMsgPtr = std::shared_ptr<INoticeMsg>;
using INoticeOverlappedPtr = std::shared_ptr<INoticeOverlapped>;

}  // namespace corvel
