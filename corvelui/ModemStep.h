// A step of a modem that may wait long (an Open, a switch to the secondary modem or back, a Close:
// up to a quarter minute on a radio whose module is silent), run so that the window never freezes.
//
// RunModemStep runs the step on a worker under a wait tip with the given text: the UI thread goes
// on painting and handling its messages, and the tip's Cancel (a tap or Escape) cancels what the
// modem waits for (its Cancel). The step's end is always waited for, so it may use what the caller
// holds. A cancelled step raises CWinException 1223 once the modem's cancel has been reset.
//
// Thread safety: UI thread; the step runs on the worker (the modem is as IModem).
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "corvel/IModem.h"
#include "pellard/event.h"
#include "pellard/ustring.h"
#include "pellard/wait.h"

namespace qwl {
class Window;
}

namespace corvelui {

inline constexpr std::uint32_t kModemStepCancelled = 1223;

namespace detail {

struct ModemStepRun {
  std::function<void()> body;
  pellard::CEvent ended;
  std::exception_ptr error;
};

// Runs run.body on a worker under the tip until it has ended; cancels the modem on the tip's
// Cancel, then raises 1223.
void RunModemStep(qwl::Window* owner, const pellard::ustring& text, corvel::IModem& modem, ModemStepRun& run);

}  // namespace detail

template <class Step>
auto RunModemStep(qwl::Window* owner, const pellard::ustring& text, corvel::IModem& modem, Step&& step)
    -> decltype(step()) {
  using R = decltype(step());
  detail::ModemStepRun run;
  if constexpr (std::is_void_v<R>) {
    run.body = [&] { step(); };
    detail::RunModemStep(owner, text, modem, run);
  } else {
    std::optional<R> result;
    run.body = [&] { result.emplace(step()); };
    detail::RunModemStep(owner, text, modem, run);
    return std::move(*result);
  }
}

}  // namespace corvelui
