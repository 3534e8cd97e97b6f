// Templates and helpers the window tests share.
//
// Thread safety: UI thread only.
#pragma once

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>

#include "qwl/dialogtemplate.h"
#include "qwl/resources.h"
#include "qwl/timers.h"
#include "qwl/window.h"

namespace qwl::testing {

// The tests' own resource module ("QwlTests"); templates are added once.
ResourceModule& TestModule();

// Template ids of the shared fixtures.
inline constexpr UINT kSimpleDialog = 5001;    // 120 x 80: OK 1, Cancel 2, list 1004, edit 1005, button 1006
inline constexpr UINT kExchangeDialog = 5002;  // edits 1001 (real), 1002 (integer), 1003 (text)
inline constexpr UINT kPageA = 5101;           // pages: edit 1101, button 1102
inline constexpr UINT kPageB = 5102;
inline constexpr UINT kEmbeddedChild = 5201;   // a child dialog with edit 1201
inline constexpr UINT kControlsDialog = 5301;  // combo 2001, list 2002, check 2003, radios 2004-2006,
                                               // edit 2008 with up-down 2007, list view 2009,
                                               // tree 2010
inline constexpr UINT kContextMenu = 7001;     // a pop-up: "Check" 7101, "Orphan" 7102

// A window timer's expiry, now (the timer must be set).
inline bool FireTimerForTest(Window& window, std::uintptr_t id) {
  return WindowTimers::Fire(window.m_hWnd, id);
}

// Runs posted work until done() or the bound of real time passes (a guard, not a pause: a
// sanitizer build on a machine running two suites at once took over 5 s for one round trip to the
// simulated receiver, so the bound is the program rig's settling bound).
template <class F>
bool RunUntil(F done, int boundMs = 20000) {
  return QTest::qWaitFor(done, boundMs);
}

}  // namespace qwl::testing
