/*
 * Runs the step's body on a worker while a tip is shown, and passes its exception back to the UI
 * thread. The event, set last by the worker, tells a finished step from a cancelled one.
 */
#include "corvelui/ModemStep.h"

#include <qwl/tipdlg.h>
#include <qwl/uiwait.h>

#include "pellard/exception.h"

namespace corvelui::detail {

namespace {

std::uint32_t StepThread(void* argument) {
  auto& run = *static_cast<ModemStepRun*>(argument);
  try {
    run.body();
  } catch (...) {
    // An exception must not leave the thread function; it is kept and rethrown on the UI thread.
    run.error = std::current_exception();
  }
  run.ended.Set();
  return 0;
}

}  // namespace

void RunModemStep(qwl::Window* owner, const pellard::ustring& text, corvel::IModem& modem,
                  ModemStepRun& run) {
  { pellard::CTipDlg tip(owner, text, false, nullptr, &StepThread, &run, 0); }
  // A step that ended just as Cancel was pressed counts as finished.
  const bool cancelled = !run.ended.IsSet();
  if (cancelled) {
    try {
      modem.Cancel();
    } catch (const pellard::CStdException&) {
      // the step ends by its own bound then
    }
    // The worker still uses run, which is on the caller's stack, so this wait has no time limit.
    qwl::UiWait::WaitFor(qwl::UiWait::Mode::PaintOnly, run.ended, pellard::INFINITE);
    try {
      modem.ResetCancel();
    } catch (const pellard::CStdException&) {
      // the modem's next operation reports what is wrong with it
    }
    // Raised even if the step succeeded or failed meanwhile; its own error is dropped.
    throw pellard::CWinException(PELLARD_HERE, L"ModemStep", kModemStepCancelled, text);
  }
  if (run.error) std::rethrow_exception(run.error);
}

}  // namespace corvelui::detail
